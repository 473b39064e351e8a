// The finished eight-ball table: what it offers is pressed with real taps, as a player does, over
// the dimmed controls of the last shot.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/rules/TableReport.h"
#include "game/table/WhiteBall.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/TopMenuStandard.h"
#include "tests/game/rules/EightBallTable.h"

namespace {

using engine::Vector2;
using game::BallType;
using game::GlobalState;
using testsupport::EightBallTable;

// Player 0 pots the black with the group cleared: the game is over, player 0 has won.
void FinishTheGame(EightBallTable& t) {
    t.Layout({{8, 1.0f, 0.5f}, {9, -1.0f, 1.5f}});
    t.Position(5, BallType::BLACK, BallType::STRIPE);
    using game::TableReport;
    TableReport::Raise(TableReport::Type::BallFired, t.pools()->CueBall());
    TableReport::Raise(TableReport::Type::WhiteBallHitBall, t.pools()->Ball(8));
    TableReport::Raise(TableReport::Type::PotBall, t.pools()->Ball(8), game::TopLeft);
    ASSERT_TRUE(t.hw.RunUntil([&] { return t.rules()->State() == GlobalState::GAMEOVER; }, 60 * 5));
    t.hw.Step(2);
}

game::TopMenuStandard* Menu(EightBallTable& t) {
    return t.player(0)->gameObject()->GetComponentInParent<game::TopMenuStandard>();
}

// The buttons a player sees on the end state.
std::vector<engine::Button*> EndStateButtons(EightBallTable& t) {
    std::vector<engine::Button*> out;
    game::TopMenuStandard* menu = Menu(t);
    if (!menu || !menu->m_EndState) return out;
    for (engine::Button* b : menu->m_EndState->GetComponentsInChildren<engine::Button>())
        if (b->gameObject()->activeInHierarchy()) out.push_back(b);
    return out;
}

void Tap(EightBallTable& t, engine::Button* b) {
    const engine::Rect r = engine::RectTransformUtility::ScreenRect(b->gameObject()->GetComponent<engine::RectTransform>(),
                                                                     game::BaseUIController::GetUICamera());
    engine::Input::QueueTap(r.center());
    t.hw.Step(3);
}

struct Mode {
    const char* name;
    game::GameType type;
};

class EndState : public ::testing::TestWithParam<Mode> {};

// Every button of the end state takes a real tap; the test knows each one by name, so a button
// added later needs its own expectation here.
TEST_P(EndState, EveryButtonTakesARealTap) {
    const std::set<std::string> known = {"Restart"};
    std::set<std::string> seen;
    EightBallTable first(GetParam().type);
    FinishTheGame(first);
    ASSERT_TRUE(game::BaseUIController::GlobalMask()) << "the last shot's mask is still over the controls";
    const auto buttons = EndStateButtons(first);
    ASSERT_FALSE(buttons.empty());
    for (engine::Button* b : buttons) seen.insert(b->gameObject()->name());
    EXPECT_EQ(seen, known);
    // Over the mask, under the pause menu (which may still be opened over it).
    game::BaseUIController* hud = game::BaseUIController::Instance();
    const int at = Menu(first)->m_EndState->transform()->GetSiblingIndex();
    EXPECT_GT(at, hud->m_GlobalMask->transform()->GetSiblingIndex());
    EXPECT_LT(at, hud->pauseMenu->transform()->GetSiblingIndex());

    // Restart: a fresh game in a new scene, the break with ball in hand and a full rack.
    EightBallTable t(GetParam().type);
    FinishTheGame(t);
    game::PoolRulesBase* before = t.rules();
    engine::Button* restart = nullptr;
    for (engine::Button* b : EndStateButtons(t))
        if (b->gameObject()->name() == "Restart") restart = b;
    ASSERT_NE(restart, nullptr);
    Tap(t, restart);
    t.hw.Step(30);  // the curtain rises, then the scene loads
    game::PoolRulesStandard* rules = t.rules();
    ASSERT_NE(rules, nullptr);
    EXPECT_NE(static_cast<game::PoolRulesBase*>(rules), before);
    EXPECT_EQ(rules->turn(), 1);
    EXPECT_EQ(rules->State(), GlobalState::DRAG_WHITEBALL);
    int onTable = 0;
    for (game::PoolBall* b : t.pools()->BallsArray())
        if (b && b->BallState() == game::PoolBall::State::IDLE) ++onTable;
    EXPECT_EQ(onTable, 16);
    EXPECT_TRUE(EndStateButtons(t).empty()) << "the new game has no end state up";
}

INSTANTIATE_TEST_SUITE_P(Modes, EndState,
                         ::testing::Values(Mode{"two_people", game::GameType::Standard}, Mode{"against_the_computer", game::GameType::AI}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
