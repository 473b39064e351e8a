#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/KeyValueStore.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/control/CueAndGuidelines.h"
#include "game/core/ConstantData.h"
#include "game/rules/PoolRulesBase.h"
#include "game/sim/BattleDriver.h"
#include "game/storage/GameStatistics.h"
#include "game/storage/JsonRecord.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/TextTips.h"
#include "game/ui/Theme.h"
#include "tests/support/BattleWorld.h"

namespace {

using engine::Input;
using engine::RectTransform;
using engine::Vector3;
using namespace game;

class BattleHud : public ::testing::Test {
protected:
    testsupport::BattleWorld bw;
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
    BaseUIController* hud() { return BaseUIController::Instance(); }
};

// Escape opens the pause menu and stops the game clock (a rolling ball stays put), and closes it again.
TEST_F(BattleHud, EscapeTogglesThePauseMenu) {
    ASSERT_NE(hud(), nullptr);
    bw.rules()->SetTurn(2);
    bw.rules()->SetState(GlobalState::IDLE);
    WhiteBall* ball = bw.pools()->CueBall();
    ball->body()->SetVelocity(Vector3(1.0f, 0, 0));
    bw.hw().Step();
    ASSERT_FALSE(hud()->pauseMenu->activeSelf());

    Input::QueueKeyPress(engine::KeyCode::Escape);
    bw.hw().Step();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(hud()->menuHide());
    EXPECT_TRUE(hud()->pauseMenu->activeSelf());
    const Vector3 frozen = ball->GetPosition();
    bw.hw().Step(30);
    EXPECT_EQ(ball->GetPosition(), frozen);

    Input::QueueKeyPress(engine::KeyCode::Escape);
    bw.hw().Step();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(hud()->menuHide());
    EXPECT_FALSE(hud()->pauseMenu->activeSelf());
    bw.hw().Step(5);
    EXPECT_NE(ball->GetPosition(), frozen);
}

// The pause button and the menu's buttons are built from definitions: real taps on them pause and
// resume, and the menu's backdrop fades in on real time although the game clock stands still.
TEST_F(BattleHud, TapsOnThePauseButtonAndResumeOpenAndCloseTheMenu) {
    auto tap = [this](const char* path) {
        engine::Transform* t = hud()->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        const engine::Rect r =
            engine::RectTransformUtility::ScreenRect(t->gameObject()->GetComponent<RectTransform>(), BaseUIController::GetUICamera());
        Input::QueueTap(r.center());
        bw.hw().Step();
    };
    tap("PauseButton");
    EXPECT_FALSE(hud()->menuHide());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(hud()->pauseMenu->activeSelf());
    auto* backdrop = hud()->pauseMenu->transform()->Find("BlackMask")->gameObject()->GetComponent<engine::CanvasGroup>();
    bw.hw().RunSeconds(Theme::Get().motion.show + 0.05f);
    EXPECT_EQ(backdrop->alpha, 1.0f);
    EXPECT_TRUE(backdrop->blocksRaycasts);

    tap("PauseMenu/Window/Resume");
    EXPECT_TRUE(hud()->menuHide());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(hud()->pauseMenu->activeSelf());
}

// Tips generated at one spot stack downwards without overlapping; finished tips are reused.
TEST_F(BattleHud, TipsAtOneSpotStackAndAreReused) {
    std::vector<TextTips*> tips;
    for (const char* s : {"一", "二", "三"}) tips.push_back(BaseUIController::GenerateTipsAt(s, engine::Colors::white, true));
    for (TextTips* t : tips) ASSERT_NE(t, nullptr);
    auto box = [](TextTips* t) {
        const auto c = t->rect()->GetWorldCorners();
        return std::pair<Vector3, Vector3>(c[0], c[2]);
    };
    for (size_t i = 1; i < tips.size(); ++i) {
        const auto upper = box(tips[i - 1]), lower = box(tips[i]);
        EXPECT_LE(lower.second.y, upper.first.y);                  // wholly below the previous one
        EXPECT_NEAR(upper.first.y - lower.second.y, 1.0f, 0.5f);   // and only just
        EXPECT_NEAR(lower.first.x, upper.first.x, 1e-3f);
    }
    EXPECT_EQ(tips[2]->text(), "三");
    EXPECT_EQ(hud()->tipsCache().size(), 3u);

    bw.hw().RunSeconds(3.0f);
    for (TextTips* t : tips) EXPECT_FALSE(t->gameObject()->activeSelf());
    TextTips* again = BaseUIController::GenerateTipsAt("四");
    EXPECT_EQ(again, tips[0]);
    EXPECT_EQ(hud()->tipsCache().size(), 3u);
}

// A rising tip born at the top of the screen (a ball potted in a top pocket) stays in sight.
TEST_F(BattleHud, ATipNearTheTopRisesNoFurtherThanTheScreen) {
    auto* canvas = hud()->gameObject()->GetComponent<engine::RectTransform>();
    ASSERT_NE(canvas, nullptr);
    const auto screen = canvas->GetWorldCorners();
    const Vector3 nearTop{(screen[0].x + screen[2].x) * 0.5f, screen[2].y - 30.0f, 0};
    TextTips* tip = hud()->GenerateTips("杆数 -1", engine::Colors::white, nearTop, false);
    ASSERT_NE(tip, nullptr);
    bw.hw().RunSeconds(0.5f);
    EXPECT_LE(tip->rect()->GetWorldCorners()[2].y, screen[2].y) << "its top edge on the screen";
    TextTips* low = hud()->GenerateTips("+1", engine::Colors::white, {nearTop.x, (screen[0].y + screen[2].y) * 0.5f, 0}, false);
    const float start = low->transform()->position().y;
    bw.hw().RunSeconds(0.5f);
    EXPECT_GT(low->transform()->position().y, start + 20.0f) << "one in the middle still rises";
}

// While the balls roll the guide art is dimmed to half of what it is, so a translucent piece
// (the ghost ball's fill) stays translucent instead of jumping to 0.5 or 1.
TEST_F(BattleHud, TheMaskHalvesTheGuideArtsOwnAlpha) {
    CueAndGuidelines* lines = BaseUIController::cueAndLines();
    ASSERT_NE(lines, nullptr);
    engine::Image* fill = lines->m_CueBall.outline2Image.Get();
    engine::Image* cue = lines->m_Cue->gameObject()->GetComponent<engine::Image>();
    ASSERT_TRUE(fill && cue);
    // What the canvas draws with: the colour's alpha through the groups above.
    auto drawn = [](engine::Image* img) { return img->color.a * engine::CanvasGroup::EffectiveAlpha(img->gameObject()); };
    const float ownFill = fill->color.a, ownCue = cue->color.a;
    ASSERT_LT(ownFill, 0.5f) << "the ghost fill is translucent art";
    const float before = drawn(fill) / ownFill;  // whatever the HUD's own groups give
    BaseUIController::SetGlobalMask(true);
    EXPECT_NEAR(drawn(fill), 0.5f * ownFill * before, 1e-5f);
    EXPECT_NEAR(drawn(cue) / drawn(fill), ownCue / ownFill, 1e-4f);
    BaseUIController::SetGlobalMask(false);
    EXPECT_NEAR(drawn(fill), ownFill * before, 1e-5f);
    EXPECT_EQ(fill->color.a, ownFill) << "the art's own colour is left alone";
}

// The play counters are written when the HUD goes (a restart, the way back, quitting).
TEST_F(BattleHud, TheStatisticsAreWrittenWhenTheHudIsDestroyed) {
    ConstantData::ResetForTests();
    ConstantData::SetGameStatisticsData(std::make_shared<GameStatistics>());
    GameStatistics::MarkShot(3);
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    ASSERT_FALSE(store.HasKey("GameStatistics"));
    engine::Destroy(hud()->gameObject());
    bw.hw().Step();
    ASSERT_TRUE(store.HasKey("GameStatistics"));
    const auto stored = JsonRecord::FromJson<GameStatistics>(store.GetString("GameStatistics"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->shots, 3);
    ConstantData::ResetForTests();
}

// A video watched in the last battle does not carry over into a new one.
TEST(BattleHudCreation, ClearsTheWatchedAdFlag) {
    testsupport::TempDataDir data;
    BattleDriver::Options o;
    o.type = GameType::Standard;
    o.beforeBuild = [] { ConstantData::watchedAdAtThisBattle = true; };
    BattleDriver driver(o);
    ASSERT_NE(driver.In([] { return BaseUIController::Instance(); }), nullptr);
    EXPECT_FALSE(driver.In([] { return ConstantData::watchedAdAtThisBattle.Get(); }));
}

}  // namespace
