#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/config/OrvConfigurationReader.h"

namespace game {

// The binary form of a cached row table. The binary object format has no reader or writer in
// the engine yet: until it has, both directions answer "not available" in `failure`.
class TableCacheCodec {
public:
    static std::optional<std::vector<unsigned char>> Encode(const OrvConfigurationReader::RowTable& table,
                                                            std::string& failure);
    static std::optional<OrvConfigurationReader::RowTable> Decode(const std::vector<unsigned char>& bytes,
                                                                  std::string& failure);
};

}  // namespace game
