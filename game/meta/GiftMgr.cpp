/*
 * Picks the gift for a game and hands it to the reward window. The two tables filled by Load are
 * tried in order: a row matching the game's kind and key wins, and only without one is a weighted
 * pick drawn. With neither, ChooseGift returns nothing and GiveGift opens no window.
 */
#include "game/meta/GiftMgr.h"

#include "game/config/Utils.h"
#include "game/meta/ItemMgr.h"
#include "game/meta/UIGetItemWnd.h"

namespace game {

void GiftMgr::Load() {
    s_gifts = Utils::LoadXML<LevelGift>(LEVEL_GIFT_PATH);
    s_giftItemCfg.emplace(GIFT_ITEM);
}

void GiftMgr::SetForTests(std::vector<LevelGift> gifts, std::vector<ProbInfo> giftItems) {
    s_gifts = std::move(gifts);
    s_giftItemCfg.emplace(std::move(giftItems));
}

// The pointer leads into s_gifts and goes stale once Load or SetForTests replaces the table, so
// ChooseGift copies the id and count out at once.
const LevelGift* GiftMgr::GetLevel(int type, const std::string& name) {
    for (const LevelGift& g : s_gifts)
        if (g.levelType == type && g.levelName == name) return &g;
    return nullptr;
}

std::optional<ProbInfo> GiftMgr::GetItem() {
    if (!s_giftItemCfg) return std::nullopt;
    return s_giftItemCfg->GetItem();
}

std::optional<PrizeItem> GiftMgr::ChooseGift(GameType type, int opponentId) {
    const LevelGift* gift = nullptr;
    switch (type) {
        case GameType::AI:
            // Opponent 7 looks for a Battle row named "7".
            gift = GetLevel(static_cast<int>(LevelType::Battle), std::to_string(opponentId));
            break;
        case GameType::Mission:
            gift = GetLevel(static_cast<int>(LevelType::Mission), "-1");
            break;
        case GameType::QuickFire:
            gift = GetLevel(static_cast<int>(LevelType::Battle), "1");
            break;
        default:
            break;
    }
    if (gift) return PrizeItem{gift->itemId, gift->itemCount};
    if (auto row = GetItem()) return PrizeItem{row->itemId, row->count};
    return std::nullopt;
}

bool GiftMgr::GiveGift(engine::Transform* parent, GameType type, int opponentId) {
    const std::optional<PrizeItem> gift = ChooseGift(type, opponentId);
    if (!gift) return false;
    const PrizeItem g = *gift;
    // g is captured by copy because the callback may run after this call has returned.
    UIGetItemWnd::Open(parent, g.itemId, g.count, [g] { ItemMgr::instance().AddItem(g.itemId, g.count); }, nullptr, true);
    return true;
}

}  // namespace game
