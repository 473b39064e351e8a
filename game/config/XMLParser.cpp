/*
 * Parses XML with pugixml, copies the tree into plain XmlElement values and folds such a tree into
 * ordered row tables. Text comes from the resources or from a file on disk, passes through LoadXML
 * and Convert, and then the tree overloads of LoadIntMap or LoadMap build the rows. The path
 * overloads wrap these steps and turn a missing document into an empty result or false. In both
 * table kinds a key or field met twice keeps its first value. No state is shared between calls.
 */
#include "game/config/XMLParser.h"

#include <pugixml.hpp>

#include "engine/core/LoggerHelper.h"
#include "engine/io/Resources.h"
#include "game/config/Utils.h"

namespace game {

namespace {

// Appends in document order and goes down into child elements: text x, a child holding y, then
// text z gives "xyz".
void CollectText(const pugi::xml_node& node, std::string& out) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
        else if (c.type() == pugi::node_element) CollectText(c, out);
    }
}

XmlElement Convert(const pugi::xml_node& node) {
    XmlElement e;
    e.tag = node.name();
    // Each level gathers its text afresh from the pugi node, so a row's text also holds that of
    // its fields.
    CollectText(node, e.text);
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) e.children.push_back(Convert(c));
    return e;
}

// Quotes stay as they are: they need escaping only inside attributes, and Write puts out none.
void Escape(const std::string& s, std::string& out) {
    for (char c : s) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            default: out += c;
        }
    }
}

void Write(const XmlElement& e, std::string& out) {
    out += "<" + e.tag + ">";
    // A parent's text already includes its children's, so writing it here as well would print it
    // twice. Text standing beside child elements is left out of the output for the same reason.
    if (e.children.empty()) Escape(e.text, out);
    for (const XmlElement& c : e.children) Write(c, out);
    out += "</" + e.tag + ">";
}

}  // namespace

std::string XmlElement::ToXmlText() const {
    std::string out;
    Write(*this, out);
    return out;
}

std::optional<XmlElement> XMLParser::LoadXML(const std::string& text) {
    pugi::xml_document doc;
    // The default flags drop whitespace-only text, so the indentation between rows never reaches
    // CollectText.
    const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r || !doc.document_element()) {
        engine::LoggerHelper::Except(std::runtime_error(std::string("XML parse failure: ") + r.description() +
                                                        " at offset " + std::to_string(r.offset)));
        return std::nullopt;
    }
    // Copied out because the pugi nodes belong to doc, which is gone on return.
    return Convert(doc.document_element());
}

std::string XMLParser::LoadText(const std::string& path) {
    std::string text = Utils::LoadResource(path);
    if (text.empty()) engine::LoggerHelper::Error("XMLParser.LoadText: no text at " + path, false);
    return text;
}

std::optional<XmlElement> XMLParser::Load(const std::string& path) {
    const std::string text = LoadText(path);
    // A resource that exists but is empty counts as missing; LoadText has already logged it.
    if (text.empty()) return std::nullopt;
    return LoadXML(text);
}

std::optional<XmlElement> XMLParser::LoadOutter(const std::string& filePath) {
    std::string p = filePath;
    for (char& c : p)
        if (c == '\\') c = '/';
    const std::string text = Utils::LoadFile(p);
    if (text.empty()) return std::nullopt;
    return LoadXML(text);
}

std::string XMLParser::StripTypeMark(const std::string& tag) {
    static const char* marks[] = {"_i", "_s", "_f", "_l", "_k", "_m"};
    if (tag.size() < 3) return tag;
    // At most one mark comes off: "a_i_s" becomes "a_i".
    for (const char* m : marks)
        if (tag.compare(tag.size() - 2, 2, m) == 0) return tag.substr(0, tag.size() - 2);
    return tag;
}

// A row with the children id_i "7" and level_i " 3 " becomes key 7 with level mapped to "3". Field
// values stay strings; only the id is parsed. Empty rows and repeated ids are skipped with a
// warning, but a bad id throws and loses the rows already read.
IntMap XMLParser::LoadIntMap(const XmlElement& tree, const std::string& source) {
    IntMap map;
    int rowNo = 0;
    for (const XmlElement& row : tree.children) {
        // Counted before the empty check, so messages give the row's 1-based place with skipped
        // rows included.
        ++rowNo;
        if (row.children.empty()) {
            engine::LoggerHelper::Warning("empty row in row NO." + std::to_string(rowNo) + " of " + source, false);
            continue;
        }
        int id = 0;
        if (!Utils::TryParseInt(row.children[0].text, id))
            throw XmlTableError("row id \"" + row.children[0].text + "\" of row NO." + std::to_string(rowNo) +
                                " is not an integer");
        if (map.Contains(id)) {
            engine::LoggerHelper::Warning(Utils::Format("Key {0} already exist, in {1}.", {std::to_string(id), source}),
                                          false);
            continue;
        }
        FieldMap fields;
        for (size_t i = 1; i < row.children.size(); ++i) {
            const XmlElement& f = row.children[i];
            const std::string name = StripTypeMark(f.tag);
            // Compared after the mark is stripped, so level_i and level_s collide and the first
            // one stays.
            if (fields.count(name)) {
                engine::LoggerHelper::Warning(
                    Utils::Format("Key {0} already exist, index {1} of {2}.", {f.tag, std::to_string(i), f.ToXmlText()}),
                    false);
                continue;
            }
            fields.emplace(name, Utils::Trim(f.text));
        }
        map.Add(id, std::move(fields));
    }
    return map;
}

bool XMLParser::LoadIntMap(const std::string& path, bool fromFile, std::optional<IntMap>& map) {
    map.reset();
    try {
        std::optional<XmlElement> tree = fromFile ? LoadOutter(path) : Load(path);
        if (!tree) {
            engine::LoggerHelper::Error("File not exist: " + path, false);
            return false;
        }
        // Assigned only once the whole table is built; a bad row id throws past this line and map
        // stays empty.
        map = LoadIntMap(*tree, path);
        return true;
    } catch (const std::exception& failure) {
        engine::LoggerHelper::Error("Load Int Map Error: " + path + "  " + failure.what(), false);
        map.reset();
        return false;
    }
}

StringMap XMLParser::LoadMap(const XmlElement& tree) {
    StringMap map;
    int rowNo = 0;
    for (const XmlElement& row : tree.children) {
        ++rowNo;
        if (row.children.empty()) {
            engine::LoggerHelper::Warning("empty row in row NO." + std::to_string(rowNo), false);
            continue;
        }
        // Any text is accepted as a key, so a first child without text gives a row with an empty
        // key.
        const std::string key = Utils::Trim(row.children[0].text);
        if (map.Contains(key)) {
            engine::LoggerHelper::Warning("Key " + key + " already exist, in " + tree.ToXmlText() + ".", false);
            continue;
        }
        FieldMap fields;
        // emplace leaves an existing field alone, so a repeated tag keeps its first value without
        // a warning.
        for (size_t i = 1; i < row.children.size(); ++i) fields.emplace(row.children[i].tag, Utils::Trim(row.children[i].text));
        map.Add(key, std::move(fields));
    }
    return map;
}

std::optional<StringMap> XMLParser::LoadMap(const std::string& path, std::string& key) {
    // Set before loading, so the caller gets the key even when no table comes back.
    key = Utils::GetFileNameWithoutExtention(path);
    std::optional<XmlElement> tree = Load(path);
    if (!tree) return std::nullopt;
    return LoadMap(*tree);
}

bool XMLParser::LoadMap(const std::string& path, std::optional<StringMap>& map) {
    map.reset();
    std::optional<XmlElement> tree = Load(path);
    if (!tree) {
        engine::LoggerHelper::Error("File not exist: " + path, false);
        return false;
    }
    map = LoadMap(*tree);
    return true;
}

bool XMLParser::SaveBytes(const std::string& file, const std::vector<unsigned char>& bytes) {
    // The string serves as a byte container with its own length, so zero bytes are kept.
    return engine::WriteFileAtomic(file, std::string(bytes.begin(), bytes.end()));
}

bool XMLParser::SaveText(const std::string& file, const std::string& text) { return engine::WriteFileAtomic(file, text); }

}  // namespace game
