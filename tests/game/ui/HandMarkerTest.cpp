#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/control/BallInHand.h"
#include "game/ui/BaseUIController.h"
#include "tests/support/BattleWorld.h"

namespace {

// The ball-in-hand marker draws the baked hand picture inside its ring, not a font glyph (the CJK
// face has none for it and drew a box).
TEST(HandMarker, ShowsTheBakedHandPicture) {
    testsupport::BattleWorld bw;
    game::BaseUIController* hud = game::BaseUIController::Instance();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->m_Hand);
    engine::Transform* hand = hud->m_Hand->transform()->Find("Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->gameObject()->GetComponent<engine::Text>(), nullptr);
    auto* image = hand->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->name(), "UI/HandMarker");
    ASSERT_NE(image->sprite->texture(), nullptr);
    EXPECT_EQ(image->sprite->texture()->width(), 128);
    // Inside the 64-unit ring, centred on it.
    const engine::Rect r = hand->gameObject()->GetComponent<engine::RectTransform>()->rect();
    EXPECT_EQ(r.size(), engine::Vector2(32, 32));
    EXPECT_EQ(r.center(), engine::Vector2(0, 0));
}

}  // namespace
