/*
 * Renders the demo scene into a window and checks the resulting pixels. SetUp opens the window,
 * builds the scene, steps it and keeps one picture in shot; the tests turn world points or HUD
 * rects into screen positions and look up colours there. A test that changes the scene has to step
 * the world and read the pixels again, because the helpers look only at shot. Colours are compared
 * with wide margins or by channel order, not exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/game/art/RenderDemo.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// The weights add up to 1, so white gives 1 and the thresholds can be read as fractions of white.
float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Drawn offscreen (SDL_VIDEODRIVER=offscreen renders through EGL with no display).
class ScreenshotTest : public ::testing::Test {
protected:
    // The order matters: the window supplies the OpenGL context, so it is opened before the
    // renderer is added. Without a context the skip returns from here and the test body does not
    // run, but TearDown still does.
    void SetUp() override {
        window = hw.world().AddSubsystem<Window>();
        if (!window->Open("test", 1280, 720, false)) GTEST_SKIP() << "no OpenGL context here";
        renderer = hw.world().AddSubsystem<RenderSystem>();
        // The name before :: is looked up only among namespaces and types, so it finds the
        // namespace although a member is also called demo.
        demo = demo::BuildRenderDemo();
        hw.Step(2);
        shot = renderer->ReadPixels();
        WritePng("render_demo_test.png", shot);
    }
    // Screen is reset because its state is static and would otherwise carry this window's values
    // into later tests.
    void TearDown() override {
        if (window) window->Close();
        Screen::ResetToDefault();
    }
    // A pixel at a screen point (bottom-left origin).
    Color Pixel(Vector2 s) const { return shot.Get(static_cast<int>(s.x), shot.height - 1 - static_cast<int>(s.y)); }
    // Projects through the table camera, so it only suits things that camera draws. Looking
    // straight down without perspective, the height of the point does not move it on the screen.
    Color WorldPixel(Vector3 w) const {
        return Pixel(Vector2(demo.tableCamera->GetComponent<Camera>()->WorldToScreenPoint(w)));
    }
    Rect UiRect(GameObject* go) const {
        return RectTransformUtility::ScreenRect(go->GetComponent<RectTransform>(), demo.uiCamera->GetComponent<Camera>());
    }
    // Counts pixels brighter than 0.8 in a screen rect. The rect's edges are cut to whole pixels,
    // and the added 0.5 aims at the pixel's centre, which Pixel cuts back to the same column and
    // row.
    int CountBright(const Rect& r) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                if (Luma(Pixel({x + 0.5f, y + 0.5f})) > 0.8f) ++n;
        return n;
    }

    testsupport::HeadlessWorld hw;
    Window* window = nullptr;
    RenderSystem* renderer = nullptr;
    demo::RenderDemoObjects demo;
    Pixmap shot;
};

TEST_F(ScreenshotTest, TableBallsAndRailsShowTheirColours) {
    ASSERT_EQ(shot.width, 1280);
    const Color cloth = WorldPixel({-1.0f, 0, 1.0f});
    EXPECT_GT(cloth.g, cloth.r + 0.15f) << ColorToHex(cloth);
    EXPECT_GT(cloth.g, cloth.b) << ColorToHex(cloth);
    // The middle of the bottom rail: 0.21 is half its width of 0.42.
    const Color rail = WorldPixel({2.5f, 0.16f, -2.65f - 0.21f});
    EXPECT_GT(rail.r, rail.g) << ColorToHex(rail);
    EXPECT_GT(rail.g, rail.b) << ColorToHex(rail);
    const Vector3 eight = demo.eightBall->transform()->position();
    // 0.09 off the centre, still inside the ball's radius of 0.12.
    const Color black = WorldPixel(eight + Vector3(0.09f, 0, 0));
    EXPECT_LT(Luma(black), 0.2f) << ColorToHex(black);
    const Color white = WorldPixel(demo.cueBall->transform()->position());
    EXPECT_GT(Luma(white), 0.7f) << ColorToHex(white);
    // A pocket is a dark hole.
    EXPECT_LT(Luma(WorldPixel({5.3f, 0.2f, -2.65f})), 0.1f);
}

TEST_F(ScreenshotTest, RadialRingIsFilledClockwiseFromTheTopUpToItsAmount) {
    const Rect r = UiRect(demo.ring);
    const Vector2 c = r.center();
    // The band takes 0.14 of the radius, so its middle is at 1 - 0.07 = 0.93.
    const float radius = r.width * 0.5f * 0.93f;  // the middle of the ring's band
    auto at = [&](float degreesClockwiseFromTop) {
        // Sine goes to x and cosine to y, so 0 degrees points up and 90 to the right, which is
        // clockwise on a screen whose y grows upwards.
        const float a = glm::radians(degreesClockwiseFromTop);
        return Pixel(c + Vector2(std::sin(a), std::cos(a)) * radius);
    };
    const float fill = demo.ring->GetComponent<Image>()->fillAmount;
    // Guards the angle lists below: 0.7 ends the fill at 252 degrees, between the samples at 240
    // and 270.
    ASSERT_NEAR(fill, 0.7f, 1e-6f);
    for (float deg : {20.0f, 90.0f, 180.0f, 240.0f}) {
        const Color g = at(deg);
        EXPECT_GT(g.r, 0.8f) << deg << " " << ColorToHex(g);
        EXPECT_GT(g.g, 0.6f) << deg;
        EXPECT_LT(g.b, 0.5f) << deg;
    }
    for (float deg : {270.0f, 300.0f, 340.0f}) {
        const Color g = at(deg);
        // Only gold is ruled out, since whatever lies behind the empty part of the ring may show
        // there.
        EXPECT_FALSE(g.r > 0.8f && g.g > 0.6f && g.b < 0.5f) << deg << " " << ColorToHex(g);
    }
}

TEST_F(ScreenshotTest, ChineseTextIsDrawnOnTheDarkPanels) {
    // The message line and the top menu carry white glyphs on navy.
    const Rect msg = UiRect(demo.title);
    EXPECT_GT(CountBright(msg), 300);
    const Rect top = UiRect(demo.panel);
    EXPECT_GT(CountBright(top), 500);
    const Color chrome = Pixel({top.x + top.width * 0.5f - 200, top.y + 6});
    EXPECT_LT(Luma(chrome), 0.2f) << ColorToHex(chrome);
    EXPECT_GT(chrome.b, chrome.r) << ColorToHex(chrome);
    // An empty stretch of cloth has no bright pixels at all.
    const Camera* cam = demo.tableCamera->GetComponent<Camera>();
    // The camera shows 7.68 units over 720 pixels, so this stretch is about 94 by 75 pixels.
    const Vector3 a = cam->WorldToScreenPoint({0.5f, 0, 0.4f}), b = cam->WorldToScreenPoint({1.5f, 0, 1.2f});
    EXPECT_EQ(CountBright({a.x, a.y, b.x - a.x, b.y - a.y}), 0);
}

TEST_F(ScreenshotTest, DisabledRenderersCulledLayersAndFadedGroupsAreNotDrawn) {
    // Positions are taken before anything is hidden, so the same points are sampled in all three
    // pictures.
    const Vector3 cue = demo.cueBall->transform()->position();
    const Vector3 eight = demo.eightBall->transform()->position() + Vector3(0.09f, 0, 0);
    ASSERT_GT(Luma(WorldPixel(cue)), 0.7f);
    ASSERT_LT(Luma(WorldPixel(eight)), 0.2f);
    demo.cueBall->GetComponent<MeshRenderer>()->SetEnabled(false);
    demo.eightBall->SetLayer(5);  // the UI layer, which the table camera does not draw
    // A faded group hides the whole panel with its children, while the panel's rect can still be
    // measured.
    demo.panel->AddComponent<CanvasGroup>()->alpha = 0.0f;
    hw.Step();
    shot = renderer->ReadPixels();
    // Cloth shows where the balls were (the balls' shadows stay, so only the colour is checked).
    for (Vector3 w : {cue, eight}) {
        const Color c = WorldPixel(w);
        EXPECT_GT(c.g, c.r + 0.1f) << ColorToHex(c);
    }
    // Well below the more than 500 bright pixels the visible panel must have.
    EXPECT_LT(CountBright(UiRect(demo.panel)), 50);
    // And back on.
    demo.cueBall->GetComponent<MeshRenderer>()->SetEnabled(true);
    hw.Step();
    shot = renderer->ReadPixels();
    EXPECT_GT(Luma(WorldPixel(cue)), 0.7f);
}

}  // namespace
