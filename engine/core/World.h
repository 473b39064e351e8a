#pragma once
#include <array>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// The running game: every object, the frame loop, the scenes and the routines, the clock and the
// random numbers. Several can live in one process (a battle previewed beside the one on screen);
// each keeps its own state, and code reaches the world it runs in through Current(). A new world
// becomes current (and at its end gives that back to the world current before it, if it still
// lives); Frame, LoadSceneNow, the application events, routines and a component's own hooks make
// their world current while they run and then restore the one before.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return s_current; }
    // Never reused within a process, so it tells worlds apart even where one is freed and another
    // made at the same address.
    uint64_t serial() const { return m_serial; }

    // Storage of per-world values (see WorldLocal): one slot per key, made on first use, freed
    // with the world after its objects and subsystems.
    struct LocalSlot {
        virtual ~LocalSlot() = default;
    };
    LocalSlot* FindLocal(const void* key) const;
    LocalSlot* AddLocal(const void* key, std::unique_ptr<LocalSlot> slot);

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
    // Scaled seconds the physics loop has yet to step: a world set up to preview another one's
    // next moment copies it, so both step at the same instants.
    double physicsAccumulator() const { return m_physicsAccumulator; }
    void SetPhysicsAccumulator(double seconds) { m_physicsAccumulator = seconds; }
    // Counts moves of watched transforms (Transform::Watch) and layer changes of any object, so
    // that a watcher can tell "nothing of mine changed" without visiting every object.
    uint64_t watchedChanges() const { return m_watchedChanges; }
    void NoteWatchedChange() { ++m_watchedChanges; }

    void RequestSceneLoad(int buildIndex, std::shared_ptr<AsyncOperation> op);

    // Object bookkeeping (used by GameObject and Component).
    // `hooks`: the Component::k*Hook bits of the frame and step hooks its class overrides.
    void RegisterComponent(Component* c, unsigned char hooks);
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

    double ClockNow() const { return m_time.inFixedStep ? m_time.fixedTime : m_time.time; }
    void StartPass();
    // The components whose class may have the hook, in creation order (see Component).
    enum Hook { kUpdate, kLateUpdate, kFixedUpdate, kHookCount };
    static const unsigned char kHookBit[kHookCount];  // the matching Component::k*Hook
    template <class Fn>
    void ForEachActiveComponent(Hook hook, Fn&& fn);
    void ForgetComponent(Component* c);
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

    friend class WorldScope;
    static void SetCurrent(World* w);
    // Back to `w` if it still lives, else to the newest world alive (or none).
    static void Restore(World* w);
    void ClearLocals();

    static inline World* s_current = nullptr;
    static inline std::vector<World*> s_live;  // oldest first

    uint64_t m_serial;
    TimeState m_time;
    RandomState m_random;
    World* m_before;  // current when this world was made
    std::vector<std::unique_ptr<LocalSlot>> m_localSlots;  // in the order they were made
    std::unordered_map<const void*, LocalSlot*> m_localIndex;

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_components;
    std::array<std::vector<Component*>, kHookCount> m_hookLists;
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
    uint64_t m_watchedChanges = 0;
    bool m_tearingDown = false;
};

// Makes a world current for a scope and restores the one before (which may be none).
class WorldScope {
public:
    explicit WorldScope(World* world) : m_previous(World::s_current) { World::SetCurrent(world); }
    explicit WorldScope(World& world) : WorldScope(&world) {}
    ~WorldScope() { World::Restore(m_previous); }
    WorldScope(const WorldScope&) = delete;
    WorldScope& operator=(const WorldScope&) = delete;

private:
    World* m_previous;
};

// Conveniences matching the engine API the game is written against. Destroy goes to the world
// that holds the object, whichever world is current.
void Destroy(Object* obj, float delay = 0.0f);
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine
