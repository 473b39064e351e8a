#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/config/LevelGift.h"
#include "game/core/GameTypes.h"
#include "game/meta/ActivityManager.h"
#include "game/meta/ProbConfig.h"

namespace engine {
class Transform;
}

namespace game {

// Gifts handed out after a gift video: the one configured for the level or opponent
// ("Cfg/LevelGift"), else a weighted pick of "Cfg/GiftItem".
class GiftMgr {
public:
    static constexpr const char* LEVEL_GIFT_PATH = "Cfg/LevelGift";
    static constexpr const char* GIFT_ITEM = "Cfg/GiftItem";

    static void Load();
    static void SetForTests(std::vector<LevelGift> gifts, std::vector<ProbInfo> giftItems);
    static const std::vector<LevelGift>& gifts() { return s_gifts; }

    // The first gift (table order) of that kind and key, or nothing.
    static const LevelGift* GetLevel(int type, const std::string& name);
    // A weighted pick of the gift items, or nothing when that table is not loaded or empty.
    static std::optional<ProbInfo> GetItem();

    // The gift of a game: by the game type (and the opponent's id in a game against the
    // computer), the configured one or else a weighted pick; nothing when there is neither.
    static std::optional<PrizeItem> ChooseGift(GameType type, int opponentId);

    // The gift video's reward: chooses the gift of the current game and shows it in the reward
    // window under `parent`, which grants it by itself. False when there was nothing to give.
    static bool GiveGift(engine::Transform* parent, GameType type, int opponentId);

private:
    static inline std::vector<LevelGift> s_gifts;
    static inline std::optional<ProbConfig> s_giftItemCfg;
};

}  // namespace game
