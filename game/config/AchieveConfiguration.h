#pragma once
#include <string>

#include "game/config/AchieveInfo.h"
#include "game/config/OrderedMap.h"
#include "game/config/OrvConfigurationReader.h"

namespace game {

// The achievement table, read once per run by the live instance.
class AchieveConfiguration : public OrvConfigurationReader {
public:
    static constexpr const char* TABLE_PATH = "Tables/Achieve";
    // Achievements by id, in table order.
    using AchieveDictionary = OrderedMap<int, AchieveInfo>;

    AchieveConfiguration();
    explicit AchieveConfiguration(std::string table);

    static AchieveConfiguration* instance() { return s_instance; }
    // Empty without a live instance.
    static const AchieveDictionary& achieveDictionary();

    void Read();
    void Reload(const std::string& text);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    std::string table;

private:
    bool m_loadShipped = false;
    AchieveDictionary mAchieveDictionary;
    static inline AchieveConfiguration* s_instance = nullptr;
};

}  // namespace game
