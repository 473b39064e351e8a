#include "game/config/TableCacheCodec.h"

namespace game {

namespace {
constexpr const char* kNotAvailable = "not available: the binary object format has no writer yet";
}

std::optional<std::vector<unsigned char>> TableCacheCodec::Encode(const OrvConfigurationReader::RowTable&,
                                                                  std::string& failure) {
    failure = kNotAvailable;
    return std::nullopt;
}

std::optional<OrvConfigurationReader::RowTable> TableCacheCodec::Decode(const std::vector<unsigned char>&,
                                                                        std::string& failure) {
    failure = kNotAvailable;
    return std::nullopt;
}

}  // namespace game
