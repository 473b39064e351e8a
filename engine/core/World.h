#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// The running game: every object, the frame loop, the scenes and the routines. One exists at a
// time (the window build, the headless tools and each test make their own).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return s_current; }

    // One frame with `realDt` seconds of wall time: input, Update, routines, fixed steps with
    // physics and contacts, LateUpdate, end-of-frame routines, deferred destroys and scene
    // loads, draw.
    void Frame(float realDt);
    // Loads a scene now, outside the frame loop (start-up and tests).
    void LoadSceneNow(int buildIndex);

    GameObject* CreateGameObject(const std::string& name, Transform* parent);
    void Destroy(Object* obj, float delay = 0.0f);
    void DontDestroyOnLoad(GameObject* go);

    Scene* activeScene() const { return m_activeScene.get(); }
    Scene* persistentScene() const { return m_persistentScene.get(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }

    template <class T>
    T* GetSubsystem() const {
        auto it = m_subsystemIndex.find(typeid(T));
        return it == m_subsystemIndex.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T, class... Args>
    T* AddSubsystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = s.get();
        m_subsystemIndex[typeid(T)] = raw;
        m_subsystems.push_back(std::move(s));
        return raw;
    }
    template <class T>
    T* GetOrAddSubsystem() {
        if (T* t = GetSubsystem<T>()) return t;
        return AddSubsystem<T>();
    }

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Routines (used through Component).
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component* owner);
    size_t RoutineCount() const;
    int64_t physicsStepCount() const { return m_physicsSteps; }

    void RequestSceneLoad(int buildIndex, std::shared_ptr<AsyncOperation> op);

    // Object bookkeeping (used by GameObject and Component).
    void RegisterComponent(Component* c);
    void QueueStart(Component* c);
    void ActivateHierarchy(GameObject* go);
    void DeactivateHierarchy(GameObject* go);

private:
    struct RoutineEntry {
        RoutineId id;
        Component* owner;
        Routine root;
        std::coroutine_handle<> leaf;
        RoutineWait wait;
        bool stopped = false;
        bool running = false;
    };

    void StartPass();
    template <class Fn>
    void ForEachActiveComponent(Fn&& fn);
    void ResumeRoutines(RoutineWait::Kind phase);
    bool RoutineDue(const RoutineEntry& e, RoutineWait::Kind phase) const;
    void Resume(RoutineEntry& e);
    void CollectFinishedRoutines();
    void ProcessDestroys();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void FreeObject(GameObject* go);
    void UnloadScene(Scene* scene);
    void DoSceneLoad(int buildIndex);
    void Compact();

    static inline World* s_current = nullptr;

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_components;
    std::vector<Handle<Component>> m_pendingStart;
    std::unique_ptr<Scene> m_activeScene;
    std::unique_ptr<Scene> m_persistentScene;
    std::vector<std::unique_ptr<Subsystem>> m_subsystems;
    std::unordered_map<std::type_index, Subsystem*> m_subsystemIndex;

    std::vector<std::unique_ptr<RoutineEntry>> m_routines;
    RoutineId m_nextRoutineId = 1;

    struct PendingDestroy {
        Handle<Object> target;
        double at;
    };
    std::vector<PendingDestroy> m_destroyQueue;
    bool m_needsCompact = false;

    int m_pendingScene = -1;
    std::shared_ptr<AsyncOperation> m_pendingSceneOp;
    double m_physicsAccumulator = 0;
    int64_t m_physicsSteps = 0;
    bool m_tearingDown = false;
};

// Conveniences matching the engine API the game is written against.
void Destroy(Object* obj, float delay = 0.0f);
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine
