#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class PocketTrigger;
class PoolBall;

enum AxisIgnore { IgnoreNone = 0, IgnoreX = 1, IgnoreY = 2, IgnoreZ = 4 };

// Pocketing and object helpers.
class SupportTools {
public:
    // The ghost-ball position that pots `ball` into the pocket.
    static engine::Vector3 GetHitPoint(const PoolBall* ball, const PocketTrigger* trigger);
    static engine::Vector3 GetPointerDirWithTargetBallAndTargetPocket(const PoolBall* ball, const PocketTrigger* pocket);
    static engine::Vector3 GetPointerDirWithTargetBallAndTargetPocketUI(const PoolBall* ball, const PocketTrigger* pocket);
    // Keeps each axis whose flag is set; useRigibody has no effect.
    static void SetPosition(engine::GameObject* object, const engine::Vector3& position, int ignore, bool useRigibody);

    // Parents `child` under `parent` with zero local (anchored) position, no rotation, scale 1.
    static engine::GameObject* AddChild(engine::Transform* parent, engine::Transform* child);
    static engine::GameObject* AddChild(engine::Transform* parent, const std::string& templatePath);
    template <class T>
    static T* AddChild(engine::Transform* parent, const std::string& name);
    template <class T>
    static T* AddChildFromTemplate(engine::Transform* parent, const std::string& templatePath);
};

}  // namespace game

#include "engine/core/GameObject.h"

namespace game {

template <class T>
T* SupportTools::AddChild(engine::Transform* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    AddChild(parent, go->transform());
    return go->AddComponent<T>();
}

template <class T>
T* SupportTools::AddChildFromTemplate(engine::Transform* parent, const std::string& templatePath) {
    engine::GameObject* go = AddChild(parent, templatePath);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace game
