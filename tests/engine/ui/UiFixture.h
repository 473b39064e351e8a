/*
 * Gives widget tests a canvas, boxes placed by their centre, and pointer gestures that queue input
 * and then step the world, so the widgets have had their frames by the time a helper returns.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessWorld.h"

namespace uitest {

using namespace engine;

// A headless world with one overlay canvas at the reference size (scale 1: UI units are pixels).
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Screen::ResetToDefault();
        GameObject* go = GameObject::Create("Canvas");
        canvas = go->AddComponent<Canvas>();
        root = go->transform();
    }
    ~UiFixture() override { Screen::ResetToDefault(); }

    GameObject* Box(const std::string& name, Transform* parent, Vector2 centre, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent ? parent : root);
        go->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
        go->AddComponent<Image>();
        return go;
    }
    // Screen point of a canvas point (canvas centre is the screen centre at scale 1).
    static Vector2 At(Vector2 canvasPoint) { return canvasPoint + Vector2(640, 360); }

    void Tap(Vector2 screen) {
        Input::QueueTap(screen);
        hw.Step();
    }
    // Takes steps + 2 frames: one for the press, one per move and one for the release. The last
    // move lands exactly on the target: 4 steps from y 560 to y 360 move to 510, 460, 410 and 360.
    void Drag(Vector2 from, Vector2 to, int steps = 5) {
        Input::QueuePointerDown(from);
        hw.Step();
        for (int i = 1; i <= steps; ++i) {
            Input::QueuePointerMove(from + (to - from) * (static_cast<float>(i) / steps));
            hw.Step();
        }
        Input::QueuePointerUp(to);
        hw.Step();
    }

    // Built before the constructor's body runs, so the world is there when the canvas is created,
    // and destroyed only after the destructor's body has reset the screen.
    testsupport::HeadlessWorld hw;
    Canvas* canvas = nullptr;
    Transform* root = nullptr;
};

}  // namespace uitest
