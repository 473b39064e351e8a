// The renderer draws whatever overlay drawers hand it, with no UI involved.
#include <gtest/gtest.h>

#include "engine/render/OverlayDrawer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// One flat quad in screen pixels (bottom-left origin), optionally clipped.
class SolidQuad : public OverlayDrawer {
public:
    SolidQuad(Rect r, Color c) : rect(r), color(c) {}
    Rect rect;
    Color color;
    // The clip rectangle is passed along on every emit; this flag tells the receiver whether to
    // apply it.
    bool clipped = false;
    Rect clip;

    Camera* overlayCamera() const override { return nullptr; }
    void CollectOverlay(const Emit& emit) const override {
        // The mesh lives only for this call, so the receiver of emit has to use or copy it before
        // returning.
        UIMesh mesh;
        auto& quads = mesh.For(nullptr);
        const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // bottom-left, top-left, top-right, bottom-right
        for (const Vector2& k : corners) {
            UIVertex v;
            v.position = Vector3(rect.x + k.x * rect.width, rect.y + k.y * rect.height, 0);
            v.uv = k;
            v.color = color;
            // Offsets from the quad's centre: a 100 by 80 quad runs from (-50, -40) to (50, 40).
            v.local = (k - Vector2(0.5f)) * Vector2(rect.width, rect.height);
            v.shape = Vector4(0, rect.width * 0.5f, rect.height * 0.5f, 0);
            v.fill = Vector4(0);
            quads.push_back(v);
        }
        emit(mesh, clipped, clip);
    }
};

// Opens a small window with no camera in the world, so pixels no drawer covers show the renderer's
// fallback clear colour. A test fills drawers, calls Draw and then reads pixels from the stored
// shot.
class OverlayDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = hw.world().AddSubsystem<Window>();
        if (!window->Open("test", 320, 240, false)) GTEST_SKIP() << "no OpenGL context here";
        renderer = hw.world().AddSubsystem<RenderSystem>();
        // Returns a copy of the list as it is at that moment, so assigning to drawers changes the
        // next frame without a new source.
        previous = OverlayDrawer::SetSource([this] { return drawers; });
    }
    void TearDown() override {
        // The listed drawers are locals of a test body that has already ended, so the source
        // reading that list is taken out first.
        OverlayDrawer::SetSource(previous);
        if (window) window->Close();
        Screen::ResetToDefault();
    }
    // Flips y, as the quads count from the bottom and the pixmap from the top. It reads the last
    // shot, so a bare hw.Step() does not change what it returns.
    Color Pixel(int x, int y) const { return shot.Get(x, shot.height - 1 - y); }
    void Draw() {
        hw.Step();
        shot = renderer->ReadPixels();
    }
    // Allows about 5 steps of 255 in each channel and leaves alpha out.
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    }

    testsupport::HeadlessWorld hw;
    Window* window = nullptr;
    RenderSystem* renderer = nullptr;
    OverlayDrawer::Source previous;
    std::vector<OverlayDrawer*> drawers;
    Pixmap shot;
};

TEST_F(OverlayDrawerTest, DrawsTheListedDrawersInOrderWithTheirClips) {
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), background = renderer->fallbackClearColor;
    // The first covers x 40 to 140 and y 40 to 120, the second x 100 to 200 and y 60 to 140, so
    // they overlap from x 100 to 140.
    SolidQuad a({40, 40, 100, 80}, red), b({100, 60, 100, 80}, green);
    b.clipped = true;
    b.clip = {100, 60, 50, 80};
    drawers = {&a, &b};
    Draw();
    EXPECT_TRUE(Near(Pixel(60, 60), red));
    EXPECT_TRUE(Near(Pixel(120, 80), green)) << "the later drawer is on top";
    // x 170 is inside the second quad, but its clip ends at 100 + 50 = 150 and the first quad ends
    // at 140.
    EXPECT_TRUE(Near(Pixel(170, 80), background)) << "outside its clip";
    EXPECT_TRUE(Near(Pixel(20, 20), background));

    // An unchanged overlay skips the frame; a changed one is drawn again.
    hw.Step();
    EXPECT_FALSE(renderer->lastFrameDrawn());
    a.color = Color(0, 0, 1, 1);
    Draw();
    EXPECT_TRUE(renderer->lastFrameDrawn());
    EXPECT_TRUE(Near(Pixel(60, 60), Color(0, 0, 1, 1)));

    // Gone from the list, gone from the screen.
    drawers = {&b};
    Draw();
    // Taking a drawer off the list counts as a change as well: its pixels go back to the
    // background while the other quad stays.
    EXPECT_TRUE(Near(Pixel(60, 60), background));
    EXPECT_TRUE(Near(Pixel(120, 80), green));
}

}  // namespace
