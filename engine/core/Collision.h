#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// What a component learns when its object starts touching another. Filled by the physics module.
struct Collision {
    Collider* collider = nullptr;    // the other object's collider
    GameObject* gameObject = nullptr;  // the other object
    Rigidbody* rigidbody = nullptr;  // the other object's body, when it has one
    Collider* thisCollider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};            // points from the other object towards this one
    Vector3 relativeVelocity{0.0f};  // this body's velocity minus the other's
    float impulse = 0.0f;
};

}  // namespace engine
