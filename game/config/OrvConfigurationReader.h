#pragma once
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/OrderedMap.h"
#include "game/config/SpreadsheetDocument.h"

namespace game {

// Base of the spreadsheet table readers: turns an XML Spreadsheet document into rows of
// column name -> text. Row 0 names the columns, row 1 is ignored, rows 2 on are data; missing and
// empty cells read "0"; a row whose "ID" is "0" is skipped.
class OrvConfigurationReader : public engine::Component {
public:
    using RowMap = std::unordered_map<std::string, std::string>;
    // Rows by their "ID" text, in document order.
    using RowTable = OrderedMap<std::string, RowMap>;

    // Parses the document and hands every data row to ProcessData. Throws ConfigTableError for a
    // malformed document, a header cell without data or a duplicate id.
    virtual RowTable& ParseData(const std::string& textAsset, RowTable& table);
    // Adds the row under its "ID" text; an "ID" of "0" is skipped with a warning.
    virtual void ProcessData(RowTable& bigTable, RowMap& row);

    // A second column of the same name joins its value to the first with "&&".
    static void ParseRepeatKey(RowMap& row, const std::string& name, const std::string& value);

    // Cell converters; the numeric ones throw ConfigTableError for text that is not a number.
    static std::string ParseTableValueToString(const std::string& value);
    static int ParseTableValueToInt(const std::string& value);
    static float ParseTableValueToFloat(const std::string& value);
    static bool ParseTableValueToBoolean(const std::string& value);

    // A binary cache of a parsed table at <data folder>/Data/Bin/<name>.bytes, in the binary
    // object format; false and an error line when it cannot be written. No game step uses it.
    static bool SerializeTable(const RowTable& table, const std::string& name);
    // Nothing (and an error line) when the bytes do not hold a cached table.
    static std::optional<RowTable> DeSerializeTable(const std::vector<unsigned char>& bytes);

    static constexpr const char* CELL_OVERSTEP_WARNING = "--Vesk-- OrvConfigurationReader->ParseData: Cell index overstep.";
    static constexpr const char* ID_ZERO_WARNING = "--Vesk-- OrvConfigurationReader->ProcessData: subTable id is 0.";

protected:
    OrvConfigurationReader() = default;

    // The text of a table resource; empty (and logged) when it is missing.
    static std::string LoadTableAsset(const std::string& path);
    // Runs `read`; a failure goes to the platform's error log and stops only that table.
    static bool ReadGuarded(const std::string& tableName, const std::function<void()>& read);
    // The cell of `column`; throws ConfigTableError when the table has no such column.
    static const std::string& Column(const RowMap& row, const std::string& column);
};

}  // namespace game
