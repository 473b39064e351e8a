/*
 * Turns a row table into bytes and back by way of three plain structs that mirror it: a table of
 * rows, each with an id and its column/text cells. Encode copies the table into them and
 * serializes the result; Decode deserializes into the same structs and rebuilds the table through
 * Add. Nothing is kept between calls, and both report failure as an empty optional with the reason
 * in `failure`.
 */
#include "game/config/TableCacheCodec.h"

#include <algorithm>

#include "engine/io/Nrbf.h"

namespace game {

namespace {

constexpr const char* kLibrary = "Pool.Config";

struct TableCacheCell {
    static constexpr const char* NrbfTypeName = "TableCacheCell";
    std::string column;
    std::string text;
    template <class V>
    void Describe(V& v) {
        v.Field("column", column);
        v.Field("text", text);
    }
};

struct TableCacheRow {
    static constexpr const char* NrbfTypeName = "TableCacheRow";
    std::string id;
    std::vector<TableCacheCell> cells;
    template <class V>
    void Describe(V& v) {
        v.Field("id", id);
        v.Field("cells", cells);
    }
};

struct TableCache {
    static constexpr const char* NrbfTypeName = "TableCache";
    std::vector<TableCacheRow> rows;
    template <class V>
    void Describe(V& v) {
        v.Field("rows", rows);
    }
};

}  // namespace

std::optional<std::vector<unsigned char>> TableCacheCodec::Encode(const OrvConfigurationReader::RowTable& table,
                                                                  std::string& failure) {
    TableCache cache;
    cache.rows.reserve(table.size());
    for (const auto& [id, row] : table) {
        TableCacheRow r;
        r.id = id;
        for (const auto& [column, text] : row) r.cells.push_back({column, text});
        // The columns within one row differ, so sorting by name alone settles the order and an
        // unstable sort is enough: "name", "id" is stored as "id", "name".
        std::sort(r.cells.begin(), r.cells.end(), [](const auto& a, const auto& b) { return a.column < b.column; });
        cache.rows.push_back(std::move(r));
    }
    std::string error;
    std::vector<uint8_t> bytes = engine::Nrbf::Serialize(cache, kLibrary, &error);
    // Getting no bytes counts as a failure even without an error text, and `failure` then still
    // receives a reason.
    if (!error.empty() || bytes.empty()) {
        failure = error.empty() ? "the table gave no bytes" : error;
        return std::nullopt;
    }
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::optional<OrvConfigurationReader::RowTable> TableCacheCodec::Decode(const std::vector<unsigned char>& bytes,
                                                                        std::string& failure) {
    std::string error;
    std::optional<TableCache> cache =
        engine::Nrbf::Deserialize<TableCache>(std::span<const uint8_t>(bytes.data(), bytes.size()), &error);
    if (!cache) {
        failure = error.empty() ? "not a cached table" : error;
        return std::nullopt;
    }
    OrvConfigurationReader::RowTable table;
    for (TableCacheRow& r : cache->rows) {
        OrvConfigurationReader::RowMap row;
        for (TableCacheCell& c : r.cells) row[c.column] = std::move(c.text);
        // Only the row is moved in, because the message below still needs r.id. A repeated id
        // rejects the whole cache, whereas a repeated column just overwrites the earlier text.
        if (!table.Add(r.id, std::move(row))) {
            failure = "the cached table lists the id \"" + r.id + "\" twice";
            return std::nullopt;
        }
    }
    return table;
}

}  // namespace game
