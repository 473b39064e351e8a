// The renderer keeps a camera's still renderers in a cached layer and redraws only the part of the
// frame that changed: whatever changes, the picture must be the one a full redraw gives.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// An overlay made of one quad, built afresh from rect and color at each collection, so a test
// changes the picture just by assigning to these fields between steps.
class Panel : public OverlayDrawer {
public:
    Rect rect{10, 10, 40, 30};
    Color color{1, 1, 1, 1};
    // With no camera the corners are screen pixels, which is why a rect of {0, 0, 200, 150} covers
    // the whole test window.
    Camera* overlayCamera() const override { return nullptr; }
    void CollectOverlay(const Emit& emit) const override {
        UIMesh mesh;
        auto& quads = mesh.For(nullptr);
        const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (const Vector2& k : corners) {
            UIVertex v;
            v.position = Vector3(rect.x + k.x * rect.width, rect.y + k.y * rect.height, 0);
            v.uv = k;
            v.color = color;
            // Measured from the quad's centre: a 40 by 30 panel runs from (-20, -15) to (20, 15),
            // in line with the half sizes put in shape.
            v.local = (k - Vector2(0.5f)) * Vector2(rect.width, rect.height);
            v.shape = Vector4(0, rect.width * 0.5f, rect.height * 0.5f, 0);
            v.fill = Vector4(0);
            quads.push_back(v);
        }
        emit(mesh, false, {});
    }
};

class LayerCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = hw.world().AddSubsystem<Window>();
        // The skip returns from SetUp at once and the test body does not run, but TearDown still
        // does, with renderer left null.
        if (!window->Open("test", 200, 150, false)) GTEST_SKIP() << "no OpenGL context here";
        renderer = hw.world().AddSubsystem<RenderSystem>();
        renderer->stillSamples = 1;  // smoothing has a test of its own; here it would come at random
        // The list is rebuilt at each call, so switching coverOn takes effect the next time the
        // drawers are asked for. The cover comes after the panel and so lies on top of it.
        previous = OverlayDrawer::SetSource([this] {
            std::vector<OverlayDrawer*> list{&panel};
            if (coverOn) list.push_back(&cover);
            return list;
        });
        cover.rect = {0, 0, 200, 150};
        cover.color = Color(0.1f, 0.1f, 0.1f, 1);
        GameObject* camGo = GameObject::Create("Cam");
        camGo->transform()->SetPosition({0, 0, -10});
        auto* cam = camGo->AddComponent<Camera>();
        cam->orthographic = true;
        // Half the view height: 10 units over 150 pixels is 15 pixels a unit. The table, 8 units
        // wide, covers 120 by 120 pixels about the centre (100, 75).
        cam->orthographicSize = 5;
        cam->backgroundColor = Color(0, 0, 0.3f, 1);
        still = Quad("Table", {0, 0, 0}, 8, Color(0, 0.6f, 0, 1), true);
        // At z -1 the ball lies between the camera at z -10 and the table at z 0. Its centre is 45
        // pixels left of the middle, at x 55, so it leaves the centre pixel to the table.
        ball = Quad("Ball", {-3, 0, -1}, 1.5f, Color(0.9f, 0.1f, 0.1f, 1), false);
    }
    void TearDown() override {
        // The installed source captures this fixture, so it has to be replaced before the fixture
        // is destroyed.
        OverlayDrawer::SetSource(previous);
        if (window) window->Close();
        Screen::ResetToDefault();
    }
    // The cached flag decides where a quad is kept: true puts it in the still layer, as for the
    // table, and false has it drawn over that layer, as for the ball.
    GameObject* Quad(const char* name, Vector3 at, float size, Color c, bool cached) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Quad(size, size);
        r->material = Material::Create(c);
        // Unlit, so a pixel read back can be compared with the material's own colour, such as 0.6
        // green for the table.
        r->material->lit = false;
        r->cached = cached;
        return go;
    }
    // The frame as drawn, then the same frame drawn whole: they must match pixel for pixel.
    void ExpectSameAsFullRedraw(const char* what) {
        hw.Step();
        const Pixmap partial = renderer->ReadPixels();
        // Copied before the second step, because the forced full redraw has stats of its own and
        // the tests want those of the partial frame.
        const RenderSystem::Stats stats = renderer->stats();
        RenderSystem::RequestRedraw();
        hw.Step();
        const Pixmap whole = renderer->ReadPixels();
        ASSERT_EQ(partial.rgba.size(), whole.rgba.size());
        // Counts channel values, not pixels, so one wrong pixel can add several. A difference of
        // up to 2 is let through as rounding.
        int differing = 0;
        for (size_t i = 0; i < whole.rgba.size(); ++i)
            if (std::abs(partial.rgba[i] - whole.rgba[i]) > 2) ++differing;
        EXPECT_EQ(differing, 0) << what;
        last = stats;
    }
    // Takes y from the bottom, while the pixmap's rows start at the top: with a height of 150, y
    // 75 reads row 74.
    Color At(int x, int y) {
        const Pixmap p = renderer->ReadPixels();
        return p.Get(x, p.height - 1 - y);
    }

    testsupport::HeadlessWorld hw;
    Window* window = nullptr;
    RenderSystem* renderer = nullptr;
    OverlayDrawer::Source previous;
    Panel panel, cover;
    bool coverOn = false;
    GameObject* still = nullptr;
    GameObject* ball = nullptr;
    RenderSystem::Stats last;
};

TEST_F(LayerCacheTest, PartialFramesMatchFullRedrawsWhateverChanges) {
    // Draws the first frame, so that the checks below have an earlier picture to reuse.
    hw.Step();
    ExpectSameAsFullRedraw("nothing changed");

    ball->transform()->SetPosition({2.5f, 1, -1});
    ExpectSameAsFullRedraw("a moving renderer went across");
    EXPECT_EQ(last.layerRedraws, 1) << "only the picture over the cached layer is drawn again";
    EXPECT_GT(last.dirtyPixels, 0);
    EXPECT_LT(last.dirtyPixels, 200 * 150) << "the part of the screen the ball left and reached";

    panel.color = Color(1, 0.8f, 0, 1);
    ExpectSameAsFullRedraw("an overlay changed colour");
    EXPECT_EQ(last.layerRedraws, 0) << "the camera's picture is reused";
    // The 40 by 30 panel with at most 4 pixels of margin on each side: 40 + 8 by 30 + 8.
    EXPECT_LE(last.dirtyPixels, 48 * 38);

    // Both the old and the new place have to be repainted; redrawing only the new one would leave
    // the panel's old picture behind.
    panel.rect = {120, 90, 40, 30};
    ExpectSameAsFullRedraw("an overlay moved");

    still->GetComponent<MeshRenderer>()->material->color = Color(0.2f, 0.2f, 0.8f, 1);
    ExpectSameAsFullRedraw("a cached renderer changed");
    EXPECT_EQ(last.layerRedraws, 2) << "the cached layer and the picture";

    ball->SetActive(false);
    ExpectSameAsFullRedraw("a moving renderer went away");

    Screen::SetSize(160, 120);
    ExpectSameAsFullRedraw("the screen changed size");
    EXPECT_EQ(last.dirtyPixels, 160 * 120) << "a new size is drawn whole";
}

TEST_F(LayerCacheTest, MovingThingsAreHiddenWhereTheCachedLayerIsNearer) {
    // Behind the table (further from the camera): the table covers it.
    ball->transform()->SetPosition({0, 0, 1});
    hw.Step();
    // The centre pixel shows world x 0, y 0, where table and ball overlap, so its colour tells
    // which of them is nearer.
    const Color c = At(100, 75);
    EXPECT_NEAR(c.g, 0.6f, 0.03f);
    EXPECT_NEAR(c.r, 0.0f, 0.03f);
    ball->transform()->SetPosition({0, 0, -1});
    hw.Step();
    EXPECT_NEAR(At(100, 75).r, 0.9f, 0.03f);
}

TEST_F(LayerCacheTest, OverlayOnlyChangesWaitForTheOverlayRate) {
    renderer->overlayOnlyHz = 2;  // slow enough for a slow build's frames
    hw.Step(2);
    panel.color = Color(0, 1, 1, 1);
    hw.Step();
    EXPECT_FALSE(renderer->lastFrameDrawn()) << "drawn a moment ago: the change waits";
    // Real time, not world steps: at 2 Hz overlay changes are drawn at most every 500 ms, and 600
    // ms is past that.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    hw.Step();
    EXPECT_TRUE(renderer->lastFrameDrawn());
    // Something moving in the world is drawn at once.
    ball->transform()->SetPosition({1, 1, -1});
    hw.Step();
    EXPECT_TRUE(renderer->lastFrameDrawn());
    EXPECT_TRUE(renderer->worldMoving());
}

}  // namespace

namespace {

TEST_F(LayerCacheTest, NothingUnderAnOpaqueFullScreenCoverIsDrawn) {
    coverOn = true;
    hw.Step();
    EXPECT_EQ(renderer->stats().layerRedraws, 0) << "the camera is hidden: its layers wait";
    EXPECT_EQ(renderer->stats().uiQuads, 1) << "only the cover, not the panel under it";
    const Color c = At(100, 75);
    EXPECT_NEAR(c.r, 0.1f, 0.02f);
    // Once the cover lets anything through, everything under it is there.
    cover.color.a = 0.5f;
    // The camera's layers were not drawn while the cover hid them, so they have to be brought up
    // to date now that they show through.
    ExpectSameAsFullRedraw("the cover fading");
    coverOn = false;
    ExpectSameAsFullRedraw("the cover gone");
    // The panel reaches only to x 50 and the ball to about x 66, so the table is what shows at x
    // 100.
    EXPECT_NEAR(At(100, 75).g, 0.6f, 0.03f);
}

TEST_F(LayerCacheTest, StillLayersAreSmoothedOnceNothingMoves) {
    renderer->stillSamples = 4;
    // A wait this long keeps smoothing from starting, so the quiet second step draws nothing.
    // Setting it to 0 below makes smoothing due at the very next step.
    renderer->smoothAfterSeconds = 1e6f;  // not yet
    hw.Step(2);
    EXPECT_FALSE(renderer->lastFrameDrawn());
    renderer->smoothAfterSeconds = 0.0f;  // nothing has moved for long enough
    hw.Step();
    EXPECT_TRUE(renderer->lastFrameDrawn()) << "the still layer is drawn again, multisampled";
    // The same two as for a changed cached renderer: the still layer, and the picture made over
    // it.
    EXPECT_EQ(renderer->stats().layerRedraws, 2);
    hw.Step();
    EXPECT_FALSE(renderer->lastFrameDrawn()) << "once";
    ExpectSameAsFullRedraw("after smoothing");
    still->GetComponent<MeshRenderer>()->material->color = Color(0.5f, 0.2f, 0.1f, 1);
    hw.Step();
    EXPECT_EQ(renderer->stats().layerRedraws, 2) << "a changed layer is drawn plain at once";
    hw.Step();
    EXPECT_EQ(renderer->stats().layerRedraws, 2) << "and smoothed a frame later";
    hw.Step();
    EXPECT_FALSE(renderer->lastFrameDrawn());
}

}  // namespace
