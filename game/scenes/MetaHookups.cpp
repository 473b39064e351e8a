/*
 * Fills the callback slots through which the start-up, the home screen, the wheel, the persistent
 * node and the battle reach the managers, panels and videos. ConnectMetaGame runs every hookup
 * here except ConnectBattleVideos, which is called on its own. Nothing is loaded or opened while
 * connecting: the stored lambdas look up their screen, node or host when they are called, so those
 * may come and go between calls. Plain slots are simply assigned again, while events that take
 * subscribers are cleared of the earlier subscription by key before a new one is added.
 */
#include "game/scenes/MetaHookups.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ads/AdCallback.h"
#include "game/ads/AndroidTool.h"
#include "game/ads/SDKTools.h"
#include "game/ads/UIADViewWnd.h"
#include "game/core/ConstantData.h"
#include "game/core/LadderHooks.h"
#include "game/core/StoredSettings.h"
#include "game/meta/AchieveRecords.h"
#include "game/meta/AchieveSubject.h"
#include "game/meta/ActivityManager.h"
#include "game/meta/BattleInfoMgr.h"
#include "game/meta/CommonConfig.h"
#include "game/meta/DayRecord.h"
#include "game/meta/EternalNode.h"
#include "game/meta/GiftMgr.h"
#include "game/meta/ItemInfoMgr.h"
#include "game/meta/ItemMgr.h"
#include "game/meta/LuckyConfig.h"
#include "game/meta/RankConfig.h"
#include "game/meta/RankMgr.h"
#include "game/meta/ShopInfoMgr.h"
#include "game/meta/UIActivity.h"
#include "game/meta/UIGetItemWnd.h"
#include "game/meta/UILucky.h"
#include "game/meta/UIRankPanel.h"
#include "game/meta/UIShopPanel.h"
#include "game/rules/BattleHooks.h"
#include "game/rules/QuickFirePlayer.h"
#include "game/scenes/GlobalInitialization.h"
#include "game/table/GameManager.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/LaunchUIController.h"

namespace game {

namespace {

// The item rows a reward window pictures for stamina and chips paid out by a video.
constexpr int kStaminaItem = 1;
constexpr int kChipsItem = 5;

// Where a panel or a reward window goes: the home screen while it is up, else the battle's HUD.
engine::Transform* WindowParent() {
    if (LaunchUIController* launch = LaunchUIController::instance()) return launch->transform();
    if (BaseUIController* hud = BaseUIController::Instance()) return hud->transform();
    return nullptr;
}

// Wraps an opener so that its parent is looked up at each press and not at hookup time, when no
// screen need exist yet. With neither the home screen nor a HUD up, the press does nothing.
template <class Open>
std::function<void()> Panel(Open open) {
    return [open] {
        if (engine::Transform* parent = WindowParent()) open(parent);
    };
}

// While the home screen is up the request goes through its controller. In the other branch
// WindowParent can only give the battle's HUD or null, since the controller has just been found
// missing.
void OpenLucky() {
    if (LaunchUIController* launch = LaunchUIController::instance()) launch->OpenLucklyPanel();
    else if (engine::Transform* parent = WindowParent()) OpenLuckyPanel(parent);
}

// Only stores the loaders; the start-up decides when each one runs. GI::ItemInfoMgr and its like
// are slot indices, while the same name inside a lambda is the manager class, so the order of
// these lines does not matter.
void ConnectStartup() {
    using GI = GlobalInitialization;
    GI::steps.loadAchieveRecords = [] { AchieveRecords::Load(); };
    GI::steps.managers[GI::ItemInfoMgr] = [] { ItemInfoMgr::Load(); };
    GI::steps.managers[GI::BattleInfoMgr] = [] { BattleInfoMgr::Load(); };
    GI::steps.managers[GI::ShopInfoMgr] = [] { ShopInfoMgr::Load(); };
    GI::steps.managers[GI::LuckyConfig] = [] { LuckyConfig::Load(); };
    GI::steps.managers[GI::RankConfig] = [] { RankConfig::Load(); };
    GI::steps.managers[GI::CommonConfig] = [] { CommonConfig::Load(); };
    GI::steps.managers[GI::DayRecord] = [] { DayRecord::instance().Load(); };
    GI::steps.managers[GI::GiftMgr] = [] { GiftMgr::Load(); };
}

void ConnectHomeScreen() {
    auto& s = LaunchUIController::slots;
    s.openShop = Panel([](engine::Transform* p) { UIShopPanel::OpenShopPanel(p); });
    s.openAchieve = Panel([](engine::Transform* p) { OpenAchievePanel(p); });
    s.openRank = Panel([](engine::Transform* p) { OpenRankPanel(p); });
    // Opens the panel directly, not through OpenLucky, which would hand the request back to the
    // home screen's controller.
    s.openLucky = Panel([](engine::Transform* p) { OpenLuckyPanel(p); });
    s.openActivity = Panel([](engine::Transform* p) { OpenActivityPanel(p); });
    s.opponentLocked = [](const BattleInfo& b) { return BattleInfoMgr::IsLock(b.id); };
    // Interval minus the time already counted: with an interval of 300 and a count of 120, 180
    // seconds remain. The live node's count is preferred; the stored one stands in when there is
    // no node.
    s.secondsToNextPhysical = [] {
        const float interval = static_cast<float>(ConstantData::PhysicalRecoverInterval);
        EternalNode* node = EternalNode::Instance();
        return interval - (node ? node->m_PhysicalRecoverTime() : StoredSettings::Get(StoredKeys::PhysicalTime));
    };
    s.achieveTip = [] { return AchieveRecords::Shared().HasRewardToTake(); };
    // Lit while a free draw is left: with one free draw a day, 0 < 1 shows the badge and 1 < 1
    // hides it.
    s.luckyTip = [] { return LuckyConfig::FreeDrawsUsedToday() < LuckyConfig::dayFreeDrawCount(); };
    s.activityTip = [] { return ActivityManager::instance().HavePrize(); };
    // Past the first day of play, a day's first visit opens the wheel on its free draw.
    s.luckyDueAtStart = [] { return !EternalNode::IsTheSameDay() && LuckyConfig::FreeDrawsUsedToday() == 0; };
    UIShopPanel::openLucklyPanel = OpenLucky;
    UIADViewWnd::openLuckyPanel = OpenLucky;
}

// The two free-draw slots must keep using the same FREE_DRAW key, or the draws counted would not
// be the draws reported.
void ConnectMetaClocks() {
    LuckyConfig::freeDrawsUsedSlot = [] { return DayRecord::instance().TodayGet(DayRecordKey::FREE_DRAW); };
    LuckyConfig::countFreeDrawSlot = [] { DayRecord::instance().TodayAdd(DayRecordKey::FREE_DRAW, 1); };
    EternalNode::loadRanking = [] { RankMgr::Load(); };
    EternalNode::saveRanking = [] { RankMgr::Save(); };
    // Power is pictured by row 1 and every other kind by row 5, so a new kind would appear as
    // chips until it gets a case here. Without a parent no window opens.
    EternalNode::showRewardWindow = [](ItemType kind, int amount) {
        if (engine::Transform* parent = WindowParent())
            UIGetItemWnd::Open(parent, kind == ItemType::Power ? kStaminaItem : kChipsItem, amount, nullptr, nullptr, true);
    };
    EternalNode::openGameGift = [](int, const std::string& key) {
        int opponent = -1;
        // Reads the opponent's number from the front of the key. from_chars does not throw and
        // leaves the value alone on failure: "12" gives 12, "7x" gives 7, and an empty or
        // non-numeric key keeps -1.
        std::from_chars(key.data(), key.data() + key.size(), opponent);
        if (engine::Transform* parent = WindowParent()) GiftMgr::GiveGift(parent, GameManager::BattleType(), opponent);
    };
}

// The videos: the stand-in host can always play one; its reward reaches the persistent node,
// which pays it out (the draw video through the wheel, which also spins an open wheel).
void ConnectVideos() {
    LuckyConfig::videoReadySlot = [] { return AndroidTool::host() != nullptr; };
    // The reward comes back as the draw video's event below, not through `watched`: one grant.
    LuckyConfig::playDrawVideoSlot = [](std::function<void()>) { SDKTools::Instance().PlayVideoByDraw(); };
}

}  // namespace

void ConnectVideoRewards() {
    // Only the address matters, as the subscriber's identity. Being static it is the same on every
    // call, which lets the Remove lines find what an earlier call added.
    static int key;
    AdCallback::Rewards& r = AdCallback::rewards();
    // Once per world: a scene loaded again must not pay twice.
    r.VedioPlayedCallback_Launch.Remove(&key);
    r.VedioPlayedCallback_GetChips.Remove(&key);
    r.VedioPlayedCallback_Draw.Remove(&key);
    r.VedioPlayedCallback_Gift.Remove(&key);
    r.RateRewardCue.Remove(&key);
    // The node is looked up when the reward is raised, so a node replaced since the hookup is
    // still found. For the launch, chips and gift videos a missing node means nothing is paid.
    r.VedioPlayedCallback_Launch.Add(&key, [] {
        if (EternalNode* node = EternalNode::Instance()) node->VedioPlayedCallback_Launch();
    });
    r.VedioPlayedCallback_GetChips.Add(&key, [] {
        if (EternalNode* node = EternalNode::Instance()) node->VedioPlayedCallback_GetChips();
    });
    // Unlike the other videos, the draw has a second way: without a node the wheel's own handler
    // is told directly. It must stay an either-or, so that one video is not handled twice.
    r.VedioPlayedCallback_Draw.Add(&key, [] {
        if (EternalNode* node = EternalNode::Instance()) node->VedioPlayedCallback_Draw();
        else LuckyConfig::OnDrawVideoWatched();
    });
    r.VedioPlayedCallback_Gift.Add(&key, [] {
        if (EternalNode* node = EternalNode::Instance()) node->VedioPlayedCallback_Gift();
    });
    // Goes straight to ItemMgr, so this reward does not depend on the persistent node.
    r.RateRewardCue.Add(&key, [](int cue) { ItemMgr::instance().AddItem(cue, 1); });
}

// The hooks are reached through a dereference because each world has its own; connecting one
// battle does not serve the next world.
void ConnectBattleVideos() {
    // The continue offers: quick fire's extra time (custom 3) and a mission's extra shots.
    *BattleHooks::rewardedVideoReady = [] { return AndroidTool::host() != nullptr; };
    *BattleHooks::playRewardedVideo = [](int custom, std::function<void(bool)> done) {
        // Any custom value other than quick fire's is taken as the mission offer. `done` is moved
        // into exactly one of the two calls and must not be used after that.
        if (custom == QuickFirePlayer::kVideoCustom) SDKTools::Instance().PlayVedioRecoverQuickFireTime(std::move(done));
        else SDKTools::Instance().PlayVedioRecoverMissionShots(std::move(done));
    };
}

// Can be called repeatedly. It also subscribes the video rewards for the current world, but leaves
// the battle's continue offers to ConnectBattleVideos.
void ConnectMetaGame() {
    static int ladderKey;
    // This event is added to, not assigned, so the earlier subscription goes first; otherwise a
    // repeated call could unlock more than once for one win. Beating opponent 3 calls
    // UnlockNextLevel(3).
    LadderHooks::opponentBeaten.Remove(&ladderKey);
    LadderHooks::opponentBeaten.Add(&ladderKey, 0, [](int id) { BattleInfoMgr::UnlockNextLevel(id); });
    ConnectStartup();
    ConnectHomeScreen();
    ConnectMetaClocks();
    ConnectVideos();
    ConnectVideoRewards();
}

}  // namespace game
