#pragma once
#include <optional>
#include <string>
#include <utility>
#include <unordered_map>

#include "game/config/LayoutInfo.h"
#include "game/config/LayoutInfoKey.h"
#include "game/config/SingleTableReader.h"

namespace game {

// The level layout table: star thresholds, chapter unlock stars and stamina cost per level.
class LayoutConfiguration : public SingleTableReader<LayoutConfiguration> {
public:
    static constexpr const char* TABLE_PATH = "Tables/Layout";
    static constexpr const char* TABLE_LABEL = "layout table";
    using CardDictionary = std::unordered_map<LayoutInfoKey, LayoutInfo, LayoutInfoKey::Hash>;

    LayoutConfiguration() = default;
    explicit LayoutConfiguration(std::string text) : SingleTableReader(std::move(text)) {}

    // Empty without a live instance.
    static const CardDictionary& cardDictionary();

    // The row of a level named "chapter-level", or nothing.
    const LayoutInfo* Item(const std::string& name) const;
    // "3-12" -> (3, 12); any text that is not two integers joined by "-" gives nothing.
    static std::optional<LayoutInfoKey> GetKeyFromString(const std::string& name);

    void Read();
    void ClearTable() { mCardDictionary.clear(); }

private:
    CardDictionary mCardDictionary;
};

}  // namespace game
