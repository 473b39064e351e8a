#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/OrderedMap.h"
#include "game/config/XmlElement.h"

namespace game {

// A row's fields: field name -> trimmed text.
using FieldMap = std::unordered_map<std::string, std::string>;
// Rows by id, in document order.
using IntMap = OrderedMap<int, FieldMap>;
using StringMap = OrderedMap<std::string, FieldMap>;

// Raised by LoadIntMap when a row id is not an integer; it ends the whole table.
class XmlTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The small XML row-table parser behind the "Cfg/" tables: a root, one child per row, the row's
// first child its id and every further child a field named by its tag.
class XMLParser {
public:
    // The document's root element, or nothing (logged) when the text does not parse.
    static std::optional<XmlElement> LoadXML(const std::string& text);
    // The text resource at `path` (no extension); empty when there is none.
    static std::string LoadText(const std::string& path);
    static std::optional<XmlElement> Load(const std::string& path);
    // The same for a file on disk; backslashes in the path are taken as "/".
    static std::optional<XmlElement> LoadOutter(const std::string& filePath);

    // Throws XmlTableError for a row id that is not an integer. `source` only names the table in
    // messages.
    static IntMap LoadIntMap(const XmlElement& tree, const std::string& source);
    // Never throws: false (and a log line) when the document is missing or fails.
    static bool LoadIntMap(const std::string& path, bool fromFile, std::optional<IntMap>& map);

    // Rows keyed by the first child's trimmed text; field tags taken whole.
    static StringMap LoadMap(const XmlElement& tree);
    // `key` becomes the file name of `path` without extension.
    static std::optional<StringMap> LoadMap(const std::string& path, std::string& key);
    static bool LoadMap(const std::string& path, std::optional<StringMap>& map);

    // Write a new file in place of any old one, creating its folder when missing.
    static bool SaveBytes(const std::string& file, const std::vector<unsigned char>& bytes);
    static bool SaveText(const std::string& file, const std::string& text);

    // "level_i" -> "level"; tags shorter than 3 characters are kept whole.
    static std::string StripTypeMark(const std::string& tag);
};

}  // namespace game
