#pragma once
#include <optional>
#include <string>
#include <unordered_map>

#include "game/config/LayoutInfo.h"
#include "game/config/LayoutInfoKey.h"
#include "game/config/OrvConfigurationReader.h"

namespace game {

// The level layout table: star thresholds, chapter unlock stars and stamina cost per level.
class LayoutConfiguration : public OrvConfigurationReader {
public:
    static constexpr const char* TABLE_PATH = "Tables/Layout";
    using CardDictionary = std::unordered_map<LayoutInfoKey, LayoutInfo, LayoutInfoKey::Hash>;

    LayoutConfiguration();
    explicit LayoutConfiguration(std::string table);

    static LayoutConfiguration* instance() { return s_instance; }
    // Empty without a live instance.
    static const CardDictionary& cardDictionary();

    // The row of a level named "chapter-level", or nothing.
    const LayoutInfo* Item(const std::string& name) const;
    // "3-12" -> (3, 12); any text that is not two integers joined by "-" gives nothing.
    static std::optional<LayoutInfoKey> GetKeyFromString(const std::string& name);

    void Read();
    void Reload(const std::string& text);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    std::string table;

private:
    bool m_loadShipped = false;
    CardDictionary mCardDictionary;
    static inline LayoutConfiguration* s_instance = nullptr;
};

}  // namespace game
