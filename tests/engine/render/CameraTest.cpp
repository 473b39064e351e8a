#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::ResetToDefault(); }
    void TearDown() override { Screen::ResetToDefault(); }

    // The table camera as the battle scene sets it up: orthographic, straight down.
    Camera* TopDown(float size = 3.84f, Vector3 pos = {0, 8.33f, 0}) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles({90, 0, 0});
        auto* c = go->AddComponent<Camera>();
        c->orthographic = true;
        c->orthographicSize = size;
        return c;
    }
    testsupport::HeadlessWorld hw;
};

TEST_F(CameraTest, TopDownCameraShowsPlusXRightAndPlusZUpNotMirrored) {
    Camera* cam = TopDown();
    // 360 pixels are 3.84 units: 93.75 pixels a unit, centred at (640, 360), y up from the bottom.
    struct Case {
        Vector3 world;
        Vector2 screen;
    } cases[] = {
        {{0, 0, 0}, {640, 360}},
        {{1, 0, 0}, {733.75f, 360}},
        {{0, 0, 1}, {640, 453.75f}},
        {{-2, 0, -1}, {452.5f, 266.25f}},
        {{2, 0.5f, 1}, {827.5f, 453.75f}},  // height does not move an orthographic projection
    };
    for (const Case& c : cases) {
        const Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f) << c.world.x << "," << c.world.z;
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f) << c.world.x << "," << c.world.z;
        EXPECT_NEAR(s.z, 8.33f - c.world.y, 1e-4f);
    }
}

TEST_F(CameraTest, PositiveRotationAboutUpTurnsClockwiseOnTheTableScreen) {
    Camera* cam = TopDown();
    GameObject* cue = GameObject::Create("Cue");
    cue->transform()->SetEulerAngles({0, 0, 0});  // pointing +z: up the screen
    cue->transform()->Rotate(Vec3::up, 90.0f, true);
    const Vector3 tip = cue->transform()->forward();
    const Vector3 s0 = cam->WorldToScreenPoint(Vec3::zero), s1 = cam->WorldToScreenPoint(tip);
    // Up the screen turned clockwise by a quarter is to the right.
    EXPECT_NEAR(s1.x - s0.x, 93.75f, 0.01f);
    EXPECT_NEAR(s1.y - s0.y, 0.0f, 0.01f);
}

TEST_F(CameraTest, ScreenToWorldRoundTripsOnTheTopDownCamera) {
    Camera* cam = TopDown(3.84f, {3.54f, 8.33f, 3.11f});
    for (Vector3 w : {Vector3(0, 0, 0), Vector3(4.9f, 0, -2.1f), Vector3(-5.3f, 0, 2.65f), Vector3(1.25f, 0.12f, 0.5f)}) {
        const Vector3 s = cam->WorldToScreenPoint(w);
        const Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, w.x, 1e-4f);
        EXPECT_NEAR(back.y, w.y, 1e-4f);
        EXPECT_NEAR(back.z, w.z, 1e-4f);
        // Depth 0 lands on the camera's own plane, straight above the point.
        const Vector3 atZero = cam->ScreenToWorldPoint(Vector3(s.x, s.y, 0));
        EXPECT_NEAR(atZero.x, w.x, 1e-4f);
        EXPECT_NEAR(atZero.z, w.z, 1e-4f);
        EXPECT_NEAR(atZero.y, 8.33f, 1e-4f);
        // The ray through the pixel goes straight down through the point.
        const Ray r = cam->ScreenPointToRay(Vector2(s));
        EXPECT_NEAR(r.direction.y, -1.0f, 1e-5f);
        const Vector3 hit = r.GetPoint(r.origin.y - w.y);
        EXPECT_NEAR(hit.x, w.x, 1e-4f);
        EXPECT_NEAR(hit.z, w.z, 1e-4f);
    }
}

TEST_F(CameraTest, PerspectiveRayPassesThroughTheProjectedPoint) {
    GameObject* go = GameObject::Create("Cam");
    go->transform()->SetPosition({1, 6, -7});
    go->transform()->LookAt({0, 0, 0});
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 50;
    for (Vector3 w : {Vector3(0, 0, 0), Vector3(2, 0.5f, 1), Vector3(-3, 0, 2)}) {
        const Vector3 s = cam->WorldToScreenPoint(w);
        const Ray r = cam->ScreenPointToRay(Vector2(s));
        const Vector3 to = w - r.origin;
        EXPECT_NEAR(glm::length(glm::cross(Normalized(to), r.direction)), 0.0f, 1e-4f);
        const Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, w), 0.0f, 1e-3f);
    }
    // Points in front of the camera project inside the screen, in its viewport 0..1.
    const Vector3 v = cam->WorldToViewportPoint({0, 0, 0});
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
}

TEST_F(CameraTest, ConversionsFollowTheScreenSizeAndViewport) {
    Camera* cam = TopDown();
    Screen::SetSize(2560, 1440);
    EXPECT_NEAR(cam->WorldToScreenPoint({1, 0, 0}).x, 1280 + 187.5f, 1e-2f);
    cam->rect = Rect{0.5f, 0, 0.5f, 1};  // right half of the screen
    const Vector3 s = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 1920, 1e-2f);
    EXPECT_NEAR(s.y, 720, 1e-2f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Camera>();
    Camera* main = TopDown();
    EXPECT_EQ(Camera::main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), other->GetComponent<Camera>());
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
