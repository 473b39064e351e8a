/*
 * Turns spreadsheet rows into maps from column name to text, and converts, caches and looks up
 * such cells. ParseData takes the rows from SpreadsheetDocument, lines their cells up with the
 * header names and passes each finished row to the virtual ProcessData, which files it by id.
 * Problems in the table's content are thrown as ConfigTableError, and ReadGuarded is where a
 * reader turns them into a log line. Rows filed before a throw stay in the table.
 */
#include "game/config/OrvConfigurationReader.h"

#include "engine/core/LoggerHelper.h"
#include "engine/core/PlatformLog.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "game/config/TableCacheCodec.h"
#include "game/config/Utils.h"

namespace game {

OrvConfigurationReader::RowTable& OrvConfigurationReader::ParseData(const std::string& textAsset, RowTable& table) {
    const std::vector<SpreadsheetDocument::Row> rows = SpreadsheetDocument::ReadRows(textAsset);
    if (rows.size() < 3) return table;

    std::vector<std::string> names;
    names.reserve(rows[0].size());
    for (size_t i = 0; i < rows[0].size(); ++i) {
        if (!rows[0][i].hasData) throw ConfigTableError("header cell " + std::to_string(i + 1) + " has no data");
        names.push_back(Utils::Trim(rows[0][i].data));
    }
    const int columns = static_cast<int>(names.size());
    // Gaps go through ParseRepeatKey as well, so a repeated column still contributes its "0" to
    // the joined value and the parts keep their positions.
    auto fillZeros = [&](RowMap& row, int from, int to) {
        for (int k = from; k < to; ++k) ParseRepeatKey(row, names[k], "0");
    };

    for (size_t r = 2; r < rows.size(); ++r) {
        const SpreadsheetDocument::Row& cells = rows[r];
        RowMap row;
        size_t next = 0;
        // c is the next column to fill and next the next stored cell; they drift apart because a
        // document may leave out empty cells and give the following one a 1-based index. With
        // columns ID, Name, Count and the cells "7" and "5" (index 3), the first fills ID and
        // moves c to 1; the second has p = 2, so Name becomes "0", Count becomes "5", and c = 3
        // ends the row.
        for (int c = 0; c < columns;) {
            if (next >= cells.size()) {
                fillZeros(row, c, columns);
                break;
            }
            const SpreadsheetDocument::Cell& cell = cells[next++];
            const int p = cell.index ? *cell.index - 1 : c;
            // An index below 1 is as far out of the table as one past its end.
            if (p < 0 || p >= columns) {
                fillZeros(row, c, columns);
                engine::LoggerHelper::Warning(CELL_OVERSTEP_WARNING, false);
                break;
            }
            fillZeros(row, c, p);
            ParseRepeatKey(row, names[p], cell.hasData && !cell.data.empty() ? cell.data : "0");
            c = p + 1;
        }
        ProcessData(table, row);
    }
    return table;
}

void OrvConfigurationReader::ProcessData(RowTable& bigTable, RowMap& row) {
    auto it = row.find("ID");
    if (it == row.end()) throw ConfigTableError("the table has no \"ID\" column");
    if (it->second == "0") {
        engine::LoggerHelper::Warning(ID_ZERO_WARNING, false);
        return;
    }
    // The id is copied out first because the iterator points into the row that is moved away on
    // the next line, and the error message needs it too.
    const std::string id = it->second;
    if (!bigTable.Add(id, std::move(row))) throw ConfigTableError("the id \"" + id + "\" is listed twice");
}

void OrvConfigurationReader::ParseRepeatKey(RowMap& row, const std::string& name, const std::string& value) {
    // emplace leaves an existing entry alone and returns it, so two columns of one name holding
    // "5" and "7" end up as "5&&7".
    auto [it, added] = row.emplace(name, value);
    if (!added) it->second += "&&" + value;
}

std::string OrvConfigurationReader::ParseTableValueToString(const std::string& value) {
    // "0" is also what an empty cell was filled with, so a text cell that really holds "0" reads
    // as empty too.
    return value == "0" ? std::string() : value;
}

int OrvConfigurationReader::ParseTableValueToInt(const std::string& value) {
    int v = 0;
    if (!Utils::TryParseInt(value, v)) throw ConfigTableError("\"" + value + "\" is not an integer");
    return v;
}

float OrvConfigurationReader::ParseTableValueToFloat(const std::string& value) {
    double v = 0;
    if (!Utils::TryParseDouble(value, v)) throw ConfigTableError("\"" + value + "\" is not a number");
    return static_cast<float>(v);
}

bool OrvConfigurationReader::ParseTableValueToBoolean(const std::string& value) { return ParseTableValueToInt(value) != 0; }

bool OrvConfigurationReader::SerializeTable(const RowTable& table, const std::string& name) {
    std::string failure;
    std::optional<std::vector<unsigned char>> bytes = TableCacheCodec::Encode(table, failure);
    if (!bytes) {
        engine::LoggerHelper::Error(
            "serialize exception : message = " + failure + ", tostring = TableCacheCodec.Encode(" + name + "): " + failure,
            false);
        return false;
    }
    const std::string file = engine::Paths::PersistentDataPath() + "/Data/Bin/" + name + ".bytes";
    if (!engine::WriteFileAtomic(file, std::string(bytes->begin(), bytes->end()))) {
        engine::LoggerHelper::Error("serialize exception : message = cannot write " + file + ", tostring = " + file,
                                    false);
        return false;
    }
    return true;
}

std::optional<OrvConfigurationReader::RowTable> OrvConfigurationReader::DeSerializeTable(
    const std::vector<unsigned char>& bytes) {
    std::string failure;
    std::optional<RowTable> table = TableCacheCodec::Decode(bytes, failure);
    if (!table) engine::LoggerHelper::Error("deserialize exception : message = " + failure, false);
    return table;
}

std::string OrvConfigurationReader::LoadTableAsset(const std::string& path) {
    return engine::Resources::LoadText(path).value_or("");
}

bool OrvConfigurationReader::ReadGuarded(const std::string& tableName, const std::function<void()>& read) {
    // Only exceptions derived from std::exception stop here; whatever `read` stored before failing
    // is not undone.
    try {
        read();
        return true;
    } catch (const std::exception& failure) {
        engine::PlatformLog::LogError(tableName + ": " + failure.what());
        return false;
    }
}

// The returned reference points into `row`, so it must not outlive the row.
const std::string& OrvConfigurationReader::Column(const RowMap& row, const std::string& column) {
    auto it = row.find(column);
    if (it == row.end()) throw ConfigTableError("the table has no \"" + column + "\" column");
    return it->second;
}

}  // namespace game
