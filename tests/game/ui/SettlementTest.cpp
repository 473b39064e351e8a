// The end-of-game windows: the eight-ball result with its ladder prize, the quick-fire and mission
// figures, the buttons pressed with real taps over the dimmed controls of the last shot, and the
// back key.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/config/LevelDataIndex.h"
#include "game/core/ConstantData.h"
#include "game/core/LadderHooks.h"
#include "game/core/Wallet.h"
#include "game/rules/PoolRulesMission.h"
#include "game/rules/TableReport.h"
#include "game/table/WhiteBall.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/NumericalEffect.h"
#include "game/ui/SettlementWindows.h"
#include "tests/game/rules/EightBallTable.h"
#include "tests/support/BattleWorld.h"

namespace {

using engine::Vector2;
using game::BallType;
using game::GlobalState;
using game::SettlementUIManager;
using testsupport::EightBallTable;

constexpr int kLadderRow = 2;

void UseLadderRow() {
    if (auto row = game::AIPlayer::FindOpponent(kLadderRow)) game::AIPlayer::UseOpponent(*row);
}

// Player 0 (the person) pots the black: with the group cleared a win, with it still up a loss.
void EndTheGame(EightBallTable& t, bool personWins) {
    if (personWins) t.Layout({{8, 1.0f, 0.5f}, {9, -1.0f, 1.5f}});
    else t.Layout({{8, 1.0f, 0.5f}, {1, -1.0f, 1.5f}, {9, -1.0f, -1.5f}});
    t.Position(5, personWins ? BallType::BLACK : BallType::SOLID, BallType::STRIPE);
    using game::TableReport;
    TableReport::Raise(TableReport::Type::BallFired, t.pools()->CueBall());
    TableReport::Raise(TableReport::Type::WhiteBallHitBall, t.pools()->Ball(8));
    TableReport::Raise(TableReport::Type::PotBall, t.pools()->Ball(8), game::TopLeft);
    ASSERT_TRUE(t.hw.RunUntil([&] { return t.rules()->State() == GlobalState::GAMEOVER; }, 60 * 5));
    t.hw.Step(2);
}

SettlementUIManager* Results() { return SettlementUIManager::Instance(); }

std::vector<engine::Button*> WindowButtons(game::SettlementWindow* w) {
    std::vector<engine::Button*> out;
    if (!w) return out;
    for (engine::Button* b : w->gameObject()->GetComponentsInChildren<engine::Button>())
        if (b->gameObject()->activeInHierarchy()) out.push_back(b);
    return out;
}

void Tap(testsupport::HeadlessWorld& hw, engine::Button* b) {
    const engine::Rect r = engine::RectTransformUtility::ScreenRect(b->gameObject()->GetComponent<engine::RectTransform>(),
                                                                     game::BaseUIController::GetUICamera());
    engine::Input::QueueTap(r.center());
    hw.Step(3);
}

engine::Button* Named(game::SettlementWindow* w, const std::string& name) {
    for (engine::Button* b : WindowButtons(w))
        if (b->gameObject()->name() == name) return b;
    return nullptr;
}

struct PrizeCase {
    const char* name;
    game::GameType type;
    bool personWins;
    bool paid;
};

class EightBallResult : public ::testing::TestWithParam<PrizeCase> {};

// The ladder's prize is paid once, on a win against its opponent, and the ladder hears of it;
// a loss shows the same figure and pays nothing; two people on one device play for no prize.
TEST_P(EightBallResult, PaysTheLadderPrizeOnceOnAWinOnly) {
    const PrizeCase c = GetParam();
    EightBallTable t(c.type, 7, UseLadderRow);
    const auto row = game::AIPlayer::FindOpponent(kLadderRow);
    ASSERT_TRUE(row.has_value());
    ASSERT_GT(row->chips, 0);
    game::Wallet::Instance().Reset();
    const int before = game::Wallet::Instance().chips();
    std::vector<int> beaten;
    int key = 0;
    game::LadderHooks::opponentBeaten.Add(&key, 0, [&](int id) { beaten.push_back(id); });

    EndTheGame(t, c.personWins);
    SettlementUIManager* results = Results();
    ASSERT_NE(results, nullptr);
    auto* w = results->m_StandardGameoverUI.Get();
    ASSERT_TRUE(results->WindowOpen());
    EXPECT_EQ(results->focused(), static_cast<game::SettlementWindow*>(w));
    EXPECT_EQ(w->humanWon(), c.personWins);
    EXPECT_EQ(w->m_WinPanel->activeSelf(), c.personWins);
    EXPECT_EQ(w->m_LostPaenl->activeSelf(), !c.personWins);
    const int shown = c.type == game::GameType::AI ? row->chips : 0;
    EXPECT_EQ(w->m_chips->value(), shown);
    if (c.type == game::GameType::AI) EXPECT_EQ(w->m_opponentName->text(), row->name);

    // A second report of the same end pays nothing more.
    game::IPlayer* human = t.player(0);
    results->StandardGameOver(c.personWins ? human : t.player(1), c.personWins ? t.player(1) : human);
    game::LadderHooks::opponentBeaten.Remove(&key);
    EXPECT_EQ(game::Wallet::Instance().chips() - before, c.paid ? row->chips : 0);
    EXPECT_EQ(beaten, c.paid ? std::vector<int>{row->id} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, EightBallResult,
                         ::testing::Values(PrizeCase{"ladder_win", game::GameType::AI, true, true},
                                           PrizeCase{"ladder_loss", game::GameType::AI, false, false},
                                           PrizeCase{"two_people", game::GameType::Standard, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window lies over the last shot's mask and under the pause menu; its buttons take real
// taps (the test knows each by name), the retry starts a fresh game, and the back key does what
// the back button does.
TEST(EightBallResultWindow, ButtonsTakeRealTapsAndTheBackKeyIsTheBackButton) {
    for (bool useKey : {false, true}) {
        EightBallTable t(game::GameType::AI, 7, UseLadderRow);
        EndTheGame(t, true);
        ASSERT_TRUE(game::BaseUIController::GlobalMask()) << "the last shot's mask is still over the controls";
        auto* w = Results()->m_StandardGameoverUI.Get();
        std::set<std::string> seen;
        for (engine::Button* b : WindowButtons(w)) seen.insert(b->gameObject()->name());
        EXPECT_EQ(seen, (std::set<std::string>{"Back", "TryAgain"}));
        game::BaseUIController* hud = game::BaseUIController::Instance();
        const int at = Results()->transform()->GetSiblingIndex();
        EXPECT_GT(at, hud->m_GlobalMask->transform()->GetSiblingIndex());
        EXPECT_LT(at, hud->pauseMenu->transform()->GetSiblingIndex());

        game::PoolRulesBase* before = t.rules();
        // Either way the battle is left (the scene changes behind the curtain).
        auto left = [&] { return static_cast<game::PoolRulesBase*>(t.rules()) != before; };
        if (useKey) {
            engine::Input::QueueKeyPress(engine::KeyCode::Escape);
            t.hw.Step(3);
            ASSERT_TRUE(hud->menuHide()) << "the back key is the window's back, not the pause menu";
            EXPECT_TRUE(t.hw.RunUntil(left, 120)) << "back leaves the battle";
            continue;
        }
        ASSERT_NE(Named(w, "TryAgain"), nullptr);
        Tap(t.hw, Named(w, "TryAgain"));
        ASSERT_TRUE(t.hw.RunUntil([&] { return left() && t.rules(); }, 120));
        t.hw.Step(2);
        game::PoolRulesStandard* rules = t.rules();
        ASSERT_NE(rules, nullptr);
        EXPECT_NE(static_cast<game::PoolRulesBase*>(rules), before);
        EXPECT_EQ(rules->turn(), 1);
        EXPECT_EQ(rules->State(), GlobalState::DRAG_WHITEBALL);
        ASSERT_NE(Results(), nullptr);
        EXPECT_FALSE(Results()->WindowOpen()) << "the new game has no result up";
    }
}

// ---- the figures ----

void Settle(testsupport::BattleWorld& w) { w.hw().Step(90); }

TEST(QuickFireResultWindow, ShowsTheRecordWithTheAccuracyAndPlayTimeTruncated) {
    testsupport::BattleWorld w;
    struct Case {
        int shots, potted;
        float playTime;
        int accuracy, seconds;
    };
    // 1/3 and 2/3 truncate, 7/10 is 70 although 0.7 is a hair below it, no shot is 0.
    for (const Case c : {Case{3, 1, 59.9f, 33, 59}, Case{3, 2, 120.0f, 66, 120}, Case{10, 7, 0.4f, 70, 0}, Case{0, 0, 5.0f, 0, 5}}) {
        game::QuickFirePlayerData r;
        r.ShotCount = c.shots;
        r.PottedCount = c.potted;
        r.HitRate = c.shots > 0 ? static_cast<float>(c.potted) / static_cast<float>(c.shots) : 0.0f;
        r.combo = 12;
        r.PlayTime = c.playTime;
        r.Score = 4350;
        r.HighScore = 5000;
        r.MaxRank = 2;
        Results()->GameOver(r);
        auto* win = Results()->m_GameOverUI.Get();
        Settle(w);
        EXPECT_EQ(win->m_Accuracy->text(), std::to_string(c.accuracy) + "%") << c.potted << "/" << c.shots;
        EXPECT_EQ(win->m_PlayTime->text(), std::to_string(c.seconds) + "秒");
        EXPECT_EQ(win->m_Score->text(), "4350");
        EXPECT_EQ(win->m_HighScore->text(), "5000");
        EXPECT_EQ(win->m_Round->text(), "2");
        EXPECT_EQ(win->m_Combo->text(), "12");
        EXPECT_FALSE(win->m_NewRecord->activeSelf()) << "4350 is not a new best";
    }
    EXPECT_EQ(Results()->focused(), static_cast<game::SettlementWindow*>(Results()->m_GameOverUI.Get()));
}

TEST(MissionResultWindow, TheLastLevelHasNoNextAndACentredBack) {
    testsupport::BattleWorld w;
    auto index = game::LevelDataIndex::Shipped();
    ASSERT_NE(index, nullptr);
    auto keep = game::LevelDataIndex::CurrentLevel;
    game::MissionPlayer::PlayerData d;
    d.Score = 1200;
    d.Star = 3;
    d.ShotsRemain = 4;
    d.HitRate = 0.5f;
    d.MaxCombo = 3;
    struct Case {
        const char* level;
        bool won, next;
        float backX;
    };
    for (const Case c : {Case{"1-3", true, true, -140}, Case{"3-20", true, false, 0}, Case{"3-20", false, false, -140}}) {
        game::LevelDataIndex::CurrentLevel = index->Item(c.level);
        ASSERT_NE(game::LevelDataIndex::CurrentLevel, nullptr) << c.level;
        // A fresh window each time, as every result comes in a new battle scene.
        Results()->m_MissionCompleteUI->gameObject()->SetActive(false);
        if (c.won) Results()->MissionComplete(d);
        else Results()->MissionFail(d);
        Settle(w);
        auto* win = Results()->m_MissionCompleteUI.Get();
        EXPECT_EQ(win->m_NextButtonGO->gameObject()->activeSelf(), c.next) << c.level;
        EXPECT_EQ(win->m_retryBtnGO->activeSelf(), !c.won);
        EXPECT_FLOAT_EQ(win->m_BackButtonGO->anchoredPosition().x, c.backX) << c.level << (c.won ? " won" : " lost");
        EXPECT_EQ(win->m_HitRate->text(), "50%");
        EXPECT_EQ(win->m_Score->text(), "1200");
        // The stars land one after another, all of them by now.
        int lit = 0;
        for (auto& s : win->m_stars) lit += s->activeSelf() ? 1 : 0;
        EXPECT_EQ(lit, c.won ? 3 : 0);
        EXPECT_EQ(win->starAnimationFinishTimes, c.won ? 3 : 0);
    }
    game::LevelDataIndex::CurrentLevel = keep;
}

// The next level: the index's next becomes the current level, its chapter the loaded one, and the
// battle is built again for it; a second press does not skip a level.
TEST(MissionResultWindow, NextPlaysTheFollowingLevel) {
    auto index = game::LevelDataIndex::Shipped();
    ASSERT_NE(index, nullptr);
    auto keep = game::LevelDataIndex::CurrentLevel;
    game::LevelDataIndex::CurrentLevel = index->Item("1-20");
    testsupport::TempDataDir data;
    game::BattleDriver::Options o;
    o.type = game::GameType::Mission;
    game::BattleDriver driver(o);
    testsupport::HeadlessWorld hw(driver.world(), driver.dt());
    auto* mission = dynamic_cast<game::PoolRulesMission*>(driver.rules());
    ASSERT_NE(mission, nullptr);
    ASSERT_EQ(game::PoolRulesMission::Level()->FileName, "1-20");
    game::MissionPlayer::PlayerData d;
    d.Star = 1;
    Results()->MissionComplete(d);
    hw.Step(60);
    auto* win = Results()->m_MissionCompleteUI.Get();
    ASSERT_TRUE(win->m_NextButtonGO->gameObject()->activeInHierarchy());
    // Pressed twice before the scene changes: still the one level after.
    win->OnNext();
    win->OnNext();
    ASSERT_TRUE(hw.RunUntil([&] { return driver.rules() && driver.rules() != mission; }, 120)) << "a new battle";
    hw.Step(2);
    ASSERT_NE(game::LevelDataIndex::CurrentLevel, nullptr);
    EXPECT_EQ(game::LevelDataIndex::CurrentLevel->FileName, "2-1");
    EXPECT_EQ(game::ConstantData::LoadedChapter, 2);
    EXPECT_EQ(index->GetLevelTraceInt(2), 1);
    auto* again = dynamic_cast<game::PoolRulesMission*>(driver.rules());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, mission) << "a new battle";
    EXPECT_EQ(game::PoolRulesMission::Level()->FileName, "2-1");
    EXPECT_EQ(again->turn(), 1);
    EXPECT_FALSE(Results()->WindowOpen());
    game::LevelDataIndex::CurrentLevel = keep;
    game::ConstantData::LoadedChapter = 1;
}

}  // namespace
