/*
 * Checks that the cue chosen in the shop is the one a game draws. Each choice is stored, a battle
 * is started on it, and the name of the sprite on the cue's image is compared with the name
 * CueLooks gives for that id.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/control/CueAndGuidelines.h"
#include "game/core/ConstantData.h"
#include "game/core/StoredSettings.h"
#include "game/meta/CueLooks.h"
#include "game/meta/UIShopPanel.h"
#include "game/sim/BattleDriver.h"
#include "game/ui/BaseUIController.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;

namespace {

// The cue a game draws: the picture of the cue in use, or the starter's own when none (or the
// starter) was chosen.
std::string DrawnCue(int useCue) {
    // A new directory for each call keeps one choice from reaching the next. It must come before
    // the reset and the battle, which then start on an empty store.
    testsupport::TempDataDir dir;
    ConstantData::ResetForTests();
    if (useCue != -1) UIShopPanel::SetUseCue(useCue);
    BattleDriver battle;
    return battle.In([] {
        auto* image = BaseUIController::cueAndLines()->m_Cue->gameObject()->GetComponent<engine::Image>();
        // A missing image or sprite gives an empty name instead of a crash.
        return image && image->sprite ? image->sprite->name() : std::string();
    });
}

TEST(CueLooksTest, AGameDrawsTheCueInUse) {
    const std::string starter = DrawnCue(-1);
    EXPECT_EQ(DrawnCue(CueLooks::kStarterCue), starter);
    const std::string bought = DrawnCue(10);
    EXPECT_EQ(bought, CueLooks::SpriteNameOf(10));
    EXPECT_NE(bought, starter);
    EXPECT_EQ(DrawnCue(11), CueLooks::SpriteNameOf(11));
    EXPECT_EQ(CueLooks::SpriteNameOf(2), "") << "not a cue";
}

}  // namespace
