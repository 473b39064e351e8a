#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/config/OrvConfigurationReader.h"

namespace game {

// The binary object form of a cached row table: rows in table order, each row's cells sorted by
// column name so that one table always gives the same bytes.
class TableCacheCodec {
public:
    // Nothing, with the reason in `failure`, when the table cannot be written.
    static std::optional<std::vector<unsigned char>> Encode(const OrvConfigurationReader::RowTable& table,
                                                            std::string& failure);
    // Nothing, with the reason, for bytes that do not hold a cached table.
    static std::optional<OrvConfigurationReader::RowTable> Decode(const std::vector<unsigned char>& bytes,
                                                                  std::string& failure);
};

}  // namespace game
