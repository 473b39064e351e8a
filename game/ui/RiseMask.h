#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The curtain of every scene change: a cover that rises over the screen and, when its clip ends,
// loads the scene stored in its AnimationTools. Built hidden; Raise shows it.
class RiseMask {
public:
    static constexpr float kRiseTime = 0.35f;
    static constexpr const char* kObjectName = "RiseMask";

    static engine::GameObject* Build(engine::Transform* parent);
    // Stores the target, shows the curtain and raises ConstantData::onMaskRiseup. Without a
    // curtain the scene loads at the end of the frame. Nothing while this curtain already rises.
    static void Raise(engine::GameObject* mask, int sceneIndex);
};

}  // namespace game
