/*
 * Checks how anchors, pivots, offsets and the transform's own rotation and scale decide where a UI
 * rect ends up. Elements are placed under the fixture's canvas root, then read back as screen
 * pixels, as local rects or as world corners. Expected numbers follow from the 1280x720 canvas,
 * whose origin is its centre, so its edges lie at 640 and 360 units. The window size test also
 * changes the screen and must step the world before reading anything.
 */
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class RectTransformTest : public uitest::UiFixture {
protected:
    // No camera is passed, so the rect comes back in window pixels with y growing upwards from the
    // bottom edge.
    Rect ScreenRectOf(GameObject* go) {
        return RectTransformUtility::ScreenRect(go->GetComponent<RectTransform>(), nullptr);
    }
};

TEST_F(RectTransformTest, AnchoredElementsKeepTheirPlaceAtTwoWindowSizes) {
    // A pause button 16 units in from the top-left, a slider bar stretched down the left edge, a
    // panel centred at the top.
    GameObject* pause = GameObject::Create("Pause", root);
    // Both anchors and the pivot sit in the top-left corner, so the offset (16, -16) is the gap to
    // that corner and the size is literal.
    pause->AddComponent<RectTransform>()->Set({0, 1}, {0, 1}, {0, 1}, {16, -16}, {80, 80});
    GameObject* bar = GameObject::Create("Bar", root);
    // With the anchors at the bottom and top of the left edge, the height -200 is relative to the
    // parent: the bar is 200 units shorter than the canvas, and its middle pivot splits that into
    // 100 at each end.
    bar->AddComponent<RectTransform>()->Set({0, 0}, {0, 1}, {0, 0.5f}, {20, 0}, {64, -200});
    GameObject* top = GameObject::Create("Top", root);
    top->AddComponent<RectTransform>()->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 100});

    // A scale of -1 means that no exact factor is expected; that size is bounded after the loop,
    // which relies on it being the last entry.
    struct Size {
        int w, h;
        float scale;
    } sizes[] = {{1280, 720, 1.0f}, {1920, 1080, 1.5f}, {1024, 768, -1}};
    for (const Size& s : sizes) {
        Screen::SetSize(s.w, s.h);
        // Gives the canvas a frame to take up the new window size before its scale factor is read.
        hw.Step();
        const float k = canvas->scaleFactor();
        if (s.scale > 0) {
            EXPECT_NEAR(k, s.scale, 1e-4f);
        }
        // Gaps and sizes given in units scale by k, while positions tied to the window edges use
        // its real pixel size.
        const Rect p = ScreenRectOf(pause);
        EXPECT_NEAR(p.x, 16 * k, 0.01f) << s.w;
        EXPECT_NEAR(p.y + p.height, s.h - 16 * k, 0.01f) << s.w;
        EXPECT_NEAR(p.width, 80 * k, 0.01f);
        const Rect b = ScreenRectOf(bar);
        EXPECT_NEAR(b.x, 20 * k, 0.01f);
        EXPECT_NEAR(b.y, 100 * k, 0.01f);
        EXPECT_NEAR(b.height, s.h - 200 * k, 0.01f);
        const Rect t = ScreenRectOf(top);
        EXPECT_NEAR(t.x + t.width * 0.5f, s.w * 0.5f, 0.01f);
        EXPECT_NEAR(t.y + t.height, static_cast<float>(s.h), 0.01f);
    }
    // 4:3 blends width and height matching: between 0.8 (width) and 1.0667 (height).
    EXPECT_GT(canvas->scaleFactor(), 0.8f);
    EXPECT_LT(canvas->scaleFactor(), 1.0667f);
}

TEST_F(RectTransformTest, AnchoredPositionFollowsTheTransformAndBack) {
    GameObject* go = GameObject::Create("E", root);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Set({1, 0}, {1, 0}, {1, 0}, {-10, 20}, {50, 30});
    // The parent is the 1280x720 canvas with its pivot in the middle.
    EXPECT_EQ(go->transform()->localPosition(), Vector3(630, -340, 0));
    // The anchor is the bottom-right corner (640, -360), so moving the transform to (600, -300)
    // must read back as (-40, 60).
    go->transform()->SetLocalPosition({600, -300, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-40, 60));
    rt->SetPivot({0.5f, 0.5f});  // keeps the anchored position: the rect moves around it
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-40, 60));
    // Rect coordinates are relative to the pivot: a centred pivot puts the minimum of a 50x30 rect
    // at (-25, -15).
    EXPECT_EQ(rt->rect().min(), Vector2(-25, -15));
}

TEST_F(RectTransformTest, StretchAndOffsetsResizeWithTheParent) {
    GameObject* panel = GameObject::Create("Panel", root);
    auto* prt = panel->AddComponent<RectTransform>();
    prt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    GameObject* child = GameObject::Create("Child", panel->transform());
    auto* crt = child->AddComponent<RectTransform>();
    crt->Stretch(10);
    EXPECT_EQ(crt->rect().size(), Vector2(380, 180));
    // Offsets are measured from the parent's lower-left and upper-right corners, so insets at the
    // upper right are negative. The size becomes 400 - 20 - 30 = 350 by 200 - 5 - 15 = 180.
    crt->SetOffsetMin({20, 5});
    crt->SetOffsetMax({-30, -15});
    EXPECT_EQ(crt->offsetMin(), Vector2(20, 5));
    EXPECT_EQ(crt->offsetMax(), Vector2(-30, -15));
    EXPECT_EQ(crt->rect().size(), Vector2(350, 180));
    prt->SetSizeDelta({600, 300});
    // Offsets from the parent's edges hold when it grows.
    EXPECT_EQ(crt->offsetMin(), Vector2(20, 5));
    EXPECT_EQ(crt->offsetMax(), Vector2(-30, -15));
    EXPECT_EQ(crt->rect().size(), Vector2(550, 280));
    auto corners = crt->GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right. The panel is centred at (640, 360),
    // so its left edge is at 340 and its top at 510 before the child's insets.
    EXPECT_NEAR(corners[0].x, 640 - 300 + 20, 1e-3f);
    EXPECT_NEAR(corners[2].y, 360 + 150 - 15, 1e-3f);
}

TEST_F(RectTransformTest, RotationAndScaleOfTheTransformApplyToTheRect) {
    GameObject* go = Box("Needle", nullptr, {0, 0}, {100, 20});
    go->transform()->SetLocalEulerAngles({0, 0, 90});
    go->transform()->SetLocalScale({2, 2, 1});
    // Scaling gives 200x40 and the quarter turn swaps the sides, so the bounds are 40 wide and 200
    // high. The two hit points below would give opposite answers if the rotation were ignored.
    const Rect r = ScreenRectOf(go);
    EXPECT_NEAR(r.width, 40, 1e-3f);
    EXPECT_NEAR(r.height, 200, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(go->GetComponent<RectTransform>(), At({0, 90}), nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(go->GetComponent<RectTransform>(), At({90, 0}), nullptr));
}

}  // namespace
