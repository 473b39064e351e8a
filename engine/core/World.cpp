/*
 * Runs a game world: the frame loop, component hooks, destruction, scene loads and coroutine
 * routines. Frame drives the rest in a fixed order, with queued starts ahead of each hook walk and
 * deferred destroys and scene loads after the last routines. Hooks may add or remove things
 * mid-walk, so loops go by index, removed components leave null entries that Compact erases later,
 * and stopped routines are only flagged until CollectFinishedRoutines. Which world is current is
 * process-wide state, switched by SetCurrent and restored through WorldScope.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Shared by all worlds and only ever counted up. It starts at 1, so no world has serial 0.
uint64_t g_nextSerial = 1;
}

// Time and Random read through static pointers, so these must move together with s_current. With
// no world current they point at the separate outside states.
void World::SetCurrent(World* w) {
    if (w == s_current) return;
    s_current = w;
    Time::s_state = w ? &w->m_time : &Time::s_outside;
    Random::s_state = w ? &w->m_random : &Random::s_outside;
}

void World::Restore(World* w) {
    if (w == s_current) return;
    // The world to go back to may have been destroyed meanwhile. Only its address is compared with
    // the live list, so a dangling pointer is never dereferenced.
    if (w && std::find(s_live.begin(), s_live.end(), w) == s_live.end()) w = s_live.empty() ? nullptr : s_live.back();
    SetCurrent(w);
}

// m_before must take s_current in the initializer list, before the body makes this world the
// current one.
World::World() : m_serial(g_nextSerial++), m_random(Random::processState()), m_before(s_current) {
    s_live.push_back(this);
    SetCurrent(this);
    // The negative indices keep both built-in scenes apart from loadable ones: Frame treats only
    // an index of 0 or more as a pending load.
    m_activeScene = std::make_unique<Scene>(this, -1, "Untitled");
    m_persistentScene = std::make_unique<Scene>(this, -2, "DontDestroyOnLoad");
}

World::LocalSlot* World::FindLocal(const void* key) const {
    auto it = m_localIndex.find(key);
    return it == m_localIndex.end() ? nullptr : it->second;
}

// Does not check for an existing key: a second call repoints the index to the new slot, while the
// old one stays owned until ClearLocals. The returned pointer survives growth of the list because
// each slot is its own allocation.
World::LocalSlot* World::AddLocal(const void* key, std::unique_ptr<LocalSlot> slot) {
    LocalSlot* raw = slot.get();
    m_localIndex[key] = raw;
    m_localSlots.push_back(std::move(slot));
    return raw;
}

void World::ClearLocals() {
    // A new serial first: whatever cached a slot of this world must look it up again. A slot's
    // destructor may make another slot; keep going until none is left.
    while (!m_localSlots.empty()) {
        m_serial = g_nextSerial++;
        std::vector<std::unique_ptr<LocalSlot>> doomed;
        // Swapped out first, so that a slot made by a destructor lands in the emptied member list
        // and is picked up by the next round.
        doomed.swap(m_localSlots);
        m_localIndex.clear();
        while (!doomed.empty()) doomed.pop_back();  // newest first
    }
}

World::~World() {
    // Destroy hooks and subsystems reach this world through Current(), whichever was current.
    World* previous = s_current;
    SetCurrent(this);
    // From here on StartRoutine refuses new routines, so destroy hooks cannot start any.
    m_tearingDown = true;
    for (auto& e : m_routines) e->stopped = true;
    // Destroy roots newest first, so objects made later (which may refer to earlier ones) go first.
    std::vector<GameObject*> roots;
    // The roots are collected before any is destroyed, because DestroyNow erases from m_objects.
    for (auto& go : m_objects)
        if (!go->transform()->parent()) roots.push_back(go.get());
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(*it);
    m_routines.clear();
    // Frees what is left, such as objects that hooks created after the roots were collected.
    m_objects.clear();
    m_subsystems.clear();
    m_subsystemIndex.clear();
    ClearLocals();
    s_live.erase(std::remove(s_live.begin(), s_live.end(), this), s_live.end());
    // A world current until its end hands back to the one that was current when it was made.
    Restore(previous == this ? m_before : previous);
}

GameObject* World::CreateGameObject(const std::string& name, Transform* parent) {
    std::unique_ptr<GameObject> go(new GameObject(this, name));
    GameObject* raw = go.get();
    // A child joins its parent's scene, which may be the persistent one. Without a parent it goes
    // to the active scene.
    raw->m_scene = parent ? parent->gameObject()->scene() : m_activeScene.get();
    m_objects.push_back(std::move(go));
    if (parent) {
        // Copied straight from the parent, with no Awake or OnEnable, as the new object has had no
        // chance to get components from a caller yet.
        raw->m_activeInHierarchy = parent->gameObject()->activeInHierarchy();
        ++Transform::s_parentChanges;
        raw->m_transform.m_parent = parent;
        parent->m_children.push_back(&raw->m_transform);
    }
    return raw;
}

// Indexed by the Hook enum, so the order must match it: update, late update, fixed update.
const unsigned char World::kHookBit[kHookCount] = {Component::kUpdateHook, Component::kLateUpdateHook,
                                                   Component::kFixedUpdateHook};

void World::RegisterComponent(Component* c, unsigned char hooks) {
    m_components.push_back(c);
    for (int h = 0; h < kHookCount; ++h)
        if (hooks & kHookBit[h]) m_hookLists[h].push_back(c);
}

// Entries are nulled rather than erased, because a walk by index may be under way and erasing
// would shift components past it. Compact removes the gaps later.
void World::ForgetComponent(Component* c) {
    auto forget = [c](std::vector<Component*>& list) {
        auto it = std::find(list.begin(), list.end(), c);
        if (it != list.end()) *it = nullptr;
    };
    forget(m_components);
    for (auto& list : m_hookLists) forget(list);
    m_needsCompact = true;
}

void World::QueueStart(Component* c) {
    // Keeps a component from being queued twice, or from being queued again once its Start has
    // run.
    if (c->m_started || c->m_pendingStart) return;
    c->m_pendingStart = true;
    m_pendingStart.emplace_back(c);
}

void World::StartPass() {
    // Starts can add components that need starting too; keep going until none are left.
    while (!m_pendingStart.empty()) {
        std::vector<Handle<Component>> batch;
        // Start may call QueueStart, which would otherwise grow the vector being walked. Handles
        // are used because a queued component can be destroyed before its turn.
        batch.swap(m_pendingStart);
        for (auto& h : batch) {
            Component* c = h.Get();
            if (!c) continue;
            // Cleared before the active check, so that a component dropped for being inactive can
            // be queued again by ActivateHierarchy.
            c->m_pendingStart = false;
            if (c->m_started) continue;
            if (!c->isActiveAndEnabled()) continue;  // queued again when it becomes active
            // Set before the call, so that a QueueStart made from within Start does nothing.
            c->m_started = true;
            c->Start();
        }
    }
}

template <class Fn>
void World::ForEachActiveComponent(Hook hook, Fn&& fn) {
    std::vector<Component*>& list = m_hookLists[hook];
    const size_t n = list.size();  // components added during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // isActiveAndEnabled, spelled out so that the walk needs no call per entry.
        if (!c || !c->m_started || !c->m_enabled || !c->m_gameObject->m_activeInHierarchy || c->IsDestroyPending())
            continue;
        fn(c);
        // Only the base hook ran: the class has none, so it leaves this walk for good.
        if (c->m_baseHooks & kHookBit[hook]) {
            // Nulled only in this hook's list; m_components and the other hook lists still hold
            // the component.
            list[i] = nullptr;
            m_needsCompact = true;
        }
    }
}

void World::Frame(float realDt) {
    WorldScope scope(this);
    TimeState& clock = m_time;
    clock.unscaledDeltaTime = realDt;
    clock.unscaledTime += realDt;
    // The cap applies before the scale: with a maximum of 0.1 and a timeScale of 2, a 0.5 second
    // hitch gives 0.2 scaled seconds, while unscaledTime still advances by the full 0.5.
    clock.deltaTime = std::min(realDt, clock.maximumDeltaTime) * clock.timeScale;
    clock.time += clock.deltaTime;
    clock.frameCount += 1;

    for (size_t i = 0; i < m_subsystems.size(); ++i) m_subsystems[i]->BeginFrame();

    StartPass();
    ForEachActiveComponent(kUpdate, [](Component* c) { c->Update(); });

    ResumeRoutines(RoutineWait::Kind::Scaled);

    m_physicsAccumulator += clock.deltaTime;
    // The factor absorbs rounding error. With a step of 0.02 the threshold is 0.019998, so
    // 0.019999 accumulated still steps now, and the slightly negative remainder carries into the
    // next frame.
    while (m_physicsAccumulator >= clock.fixedDeltaTime * 0.9999) {
        const float dt = clock.fixedDeltaTime;
        // While this is set, ClockNow returns fixedTime, so a delayed Destroy made in a fixed step
        // counts from the fixed clock.
        clock.inFixedStep = true;
        StartPass();
        ForEachActiveComponent(kFixedUpdate, [](Component* c) { c->FixedUpdate(); });
        const float stepDt = clock.fixedDeltaTime;  // a FixedUpdate may have changed it
        // By index: a callback may add a subsystem (the first sound, the first tween) mid-loop.
        for (size_t i = 0; i < m_subsystems.size(); ++i) m_subsystems[i]->PhysicsStep(stepDt);
        // Counted before routines resume, because a PhysicsStep wait is due only once the count
        // exceeds the one it recorded.
        m_physicsSteps += 1;
        clock.fixedTime += stepDt;
        clock.inFixedStep = false;
        ResumeRoutines(RoutineWait::Kind::PhysicsStep);
        // Charges the longer of the old and new step. If FixedUpdate changes it from 0.02 to 0.01,
        // 0.02 is subtracted; if it changes to 0.04, 0.04 is.
        m_physicsAccumulator -= std::max(dt, stepDt);
    }

    StartPass();
    ForEachActiveComponent(kLateUpdate, [](Component* c) { c->LateUpdate(); });
    ResumeRoutines(RoutineWait::Kind::FrameEnd);

    ProcessDestroys();
    CollectFinishedRoutines();
    if (m_pendingScene >= 0) {
        const int idx = m_pendingScene;
        // Cleared before loading, so that a load requested by the scene builder is kept for the
        // next frame rather than wiped.
        m_pendingScene = -1;
        DoSceneLoad(idx);
    }
    // No component walk is running at this point, so the null entries can be erased without
    // shifting anything under an index.
    Compact();
    for (size_t i = 0; i < m_subsystems.size(); ++i) m_subsystems[i]->EndFrame();
    for (size_t i = 0; i < m_subsystems.size(); ++i) m_subsystems[i]->Draw();
}

// ---- activation -----------------------------------------------------------------------------

void World::ActivateHierarchy(GameObject* go) {
    go->m_activeInHierarchy = true;
    // By index with the size read anew each time, because Awake and OnEnable may add components.
    for (size_t i = 0; i < go->m_components.size(); ++i) {
        Component* c = go->m_components[i].get();
        if (c->IsDestroyPending()) continue;
        if (!c->m_awoken) {
            c->m_awoken = true;
            c->Awake();
        }
        // Checks the object again because Awake may have deactivated it. m_enableCalled pairs each
        // OnEnable with a single OnDisable later.
        if (c->m_enabled && !c->m_enableCalled && go->m_activeInHierarchy) {
            c->m_enableCalled = true;
            c->OnEnable();
        }
        if (c->isActiveAndEnabled() && !c->m_started) QueueStart(c);
    }
    for (Transform* child : go->m_transform.children()) {
        GameObject* cg = child->gameObject();
        if (cg->m_activeSelf && !cg->m_activeInHierarchy) ActivateHierarchy(cg);
    }
}

void World::DeactivateHierarchy(GameObject* go) {
    go->m_activeInHierarchy = false;
    for (auto& cp : go->m_components) {
        Component* c = cp.get();
        // Routines stop even for a disabled component, and reactivation does not bring them back.
        StopRoutinesOf(c);
        if (c->m_enableCalled) {
            c->m_enableCalled = false;
            c->OnDisable();
        }
    }
    for (Transform* child : go->m_transform.children()) {
        GameObject* cg = child->gameObject();
        // Only children still active are entered. Their m_activeSelf stays as it was, so
        // ActivateHierarchy later brings back just those that were on by themselves.
        if (cg->m_activeInHierarchy) DeactivateHierarchy(cg);
    }
}

// ---- destruction ----------------------------------------------------------------------------

void World::Destroy(Object* obj, float delay) {
    if (!obj || obj->IsDestroyPending()) return;
    if (delay <= 0.0f) {
        // Marked at once, so the component walks skip it and repeated calls are ignored, though
        // the object lives until ProcessDestroys. A time of -1 means due regardless of the clock.
        obj->m_destroyPending = true;
        m_destroyQueue.push_back({Handle<Object>(obj), -1.0});
    } else {
        // Not marked pending, so the object keeps running until then and may be queued more than
        // once. At scaled time 10 a delay of 2 is due in the first frame whose time reaches 12.
        m_destroyQueue.push_back({Handle<Object>(obj), ClockNow() + delay});
    }
}

void World::ProcessDestroys() {
    // Destroy hooks may destroy more; loop until the queue holds only future work.
    for (int guard = 0; guard < 64; ++guard) {
        std::vector<Object*> now;
        std::vector<PendingDestroy> later;
        for (auto& p : m_destroyQueue) {
            Object* o = p.target.Get();
            if (!o) continue;
            if (p.at < 0 || p.at <= ClockNow()) {
                o->m_destroyPending = true;
                now.push_back(o);
            } else {
                later.push_back(p);
            }
        }
        // Replaced before any hook runs, so what hooks destroy joins the new queue and is handled
        // in the next round. After 64 rounds the remainder waits for the next frame.
        m_destroyQueue = std::move(later);
        if (now.empty()) return;
        std::vector<Handle<Object>> handles(now.begin(), now.end());
        for (auto& h : handles) {
            Object* o = h.Get();
            if (!o) continue;  // went with a parent destroyed earlier in this batch
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
        }
    }
}

void World::DestroyComponentNow(Component* c) {
    // Set first, so that a Destroy of this component from its own hooks is ignored.
    c->m_destroyPending = true;
    StopRoutinesOf(c);
    if (c->m_enableCalled) {
        c->m_enableCalled = false;
        c->OnDisable();
    }
    // A component that never awoke gets no OnDestroy.
    if (c->m_awoken) c->OnDestroy();
    // Must come before the erase below, which frees the component: the world's lists hold raw
    // pointers to it.
    ForgetComponent(c);
    GameObject* go = c->m_gameObject;
    auto& comps = go->m_components;
    comps.erase(std::remove_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; }), comps.end());
}

void World::DestroyNow(GameObject* go) {
    go->m_destroyPending = true;
    // Children first, so a parent's destroy hook still finds a consistent (if shrinking) tree.
    std::vector<Transform*> kids = go->m_transform.children();
    // Walks a copy, since freeing a child detaches it from its parent's list.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) DestroyNow((*it)->gameObject());
    for (auto& cp : go->m_components) {
        Component* c = cp.get();
        c->m_destroyPending = true;
        StopRoutinesOf(c);
        if (c->m_enableCalled) {
            c->m_enableCalled = false;
            c->OnDisable();
        }
    }
    // A second pass, so every component of the object has had OnDisable before the first
    // OnDestroy, and siblings are still allocated while those hooks run.
    for (auto& cp : go->m_components) {
        Component* c = cp.get();
        if (c->m_awoken) c->OnDestroy();
    }
    FreeObject(go);
}

void World::FreeObject(GameObject* go) {
    for (auto& cp : go->m_components) ForgetComponent(cp.get());
    go->m_transform.DetachFromParent();
    // DestroyNow has already freed the children it knew of. One attached by a hook since then
    // becomes a root instead of keeping a dangling parent.
    for (Transform* child : go->m_transform.m_children) {
        ++Transform::s_parentChanges;
        child->m_parent = nullptr;
        child->MarkChanged();
    }
    go->m_transform.m_children.clear();
    auto it = std::find_if(m_objects.begin(), m_objects.end(), [go](const auto& p) { return p.get() == go; });
    if (it != m_objects.end()) {
        // Taken out of the list before it is freed, so the destructor runs while m_objects is in a
        // consistent state.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        m_objects.erase(it);
        doomed.reset();
    }
}

void World::Compact() {
    if (!m_needsCompact) return;
    m_components.erase(std::remove(m_components.begin(), m_components.end(), nullptr), m_components.end());
    for (auto& list : m_hookLists) list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    m_needsCompact = false;
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // Moves the whole hierarchy from its root, even when called on a child, so no tree is split
    // between scenes.
    Transform* root = go->transform()->root();
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->m_scene = m_persistentScene.get();
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

// ---- scenes ---------------------------------------------------------------------------------

void World::RequestSceneLoad(int buildIndex, std::shared_ptr<AsyncOperation> op) {
    if (!SceneManager::Find(buildIndex)) {
        LoggerHelper::Error("no scene with build index " + std::to_string(buildIndex), false);
        return;
    }
    // One request is held at a time: a later one in the same frame replaces both the index and the
    // operation.
    m_pendingScene = buildIndex;
    m_pendingSceneOp = std::move(op);
}

void World::UnloadScene(Scene* scene) {
    std::vector<GameObject*> roots = scene->GetRootGameObjects();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(*it);
    for (size_t i = 0; i < m_subsystems.size(); ++i) m_subsystems[i]->OnSceneUnloaded();
}

void World::DoSceneLoad(int buildIndex) {
    const SceneManager::Entry* entry = SceneManager::Find(buildIndex);
    if (!entry) return;
    UnloadScene(m_activeScene.get());
    Compact();
    // Made active before the builder runs, so that parentless objects created by it belong to the
    // new scene.
    m_activeScene = std::make_unique<Scene>(this, buildIndex, entry->name);
    entry->builder(*m_activeScene);
    if (m_pendingSceneOp) {
        // Completed only after the builder has returned, so code that sees isDone finds the scene
        // built.
        m_pendingSceneOp->isDone = true;
        m_pendingSceneOp->progress = 1.0f;
        m_pendingSceneOp.reset();
    }
}

void World::LoadSceneNow(int buildIndex) {
    WorldScope scope(this);
    if (!SceneManager::Find(buildIndex)) {
        LoggerHelper::Error("no scene with build index " + std::to_string(buildIndex), false);
        return;
    }
    DoSceneLoad(buildIndex);
}

// ---- application events ---------------------------------------------------------------------

void World::SendApplicationPause(bool paused) {
    WorldScope scope(this);
    // Needs an awoken component on an active object, but not an enabled one. The null check covers
    // entries left by ForgetComponent.
    for (size_t i = 0; i < m_components.size(); ++i)
        if (Component* c = m_components[i]; c && c->m_awoken && c->gameObject()->activeInHierarchy())
            c->OnApplicationPause(paused);
}
void World::SendApplicationFocus(bool focused) {
    WorldScope scope(this);
    for (size_t i = 0; i < m_components.size(); ++i)
        if (Component* c = m_components[i]; c && c->m_awoken && c->gameObject()->activeInHierarchy())
            c->OnApplicationFocus(focused);
}
void World::SendApplicationQuit() {
    WorldScope scope(this);
    // Unlike pause and focus, quit also reaches awoken components on inactive objects.
    for (size_t i = 0; i < m_components.size(); ++i)
        if (Component* c = m_components[i]; c && c->m_awoken) c->OnApplicationQuit();
}

// ---- routines -------------------------------------------------------------------------------

RoutineId World::StartRoutine(Component* owner, Routine routine) {
    // Ids start at 1, so 0 means that nothing was started.
    if (!routine.Valid() || m_tearingDown) return 0;
    if (owner && (!owner->gameObject()->activeInHierarchy() || owner->IsDestroyPending())) {
        LoggerHelper::Warning("routine not started: its owner " + owner->name() + " is inactive", false);
        return 0;
    }
    WorldScope scope(this);
    auto e = std::make_unique<RoutineEntry>();
    e->id = m_nextRoutineId++;
    e->owner = owner;
    // Taken before the move below, which leaves `routine` without its coroutine.
    e->leaf = routine.handle();
    e->root = std::move(routine);
    // Stays valid while the routine runs, even if it starts others and m_routines reallocates,
    // because each entry is its own allocation.
    RoutineEntry& ref = *e;
    m_routines.push_back(std::move(e));
    Resume(ref);  // runs synchronously up to its first wait
    return ref.id;
}

void World::Resume(RoutineEntry& e) {
    // Saved and restored because resumes nest: a running routine may start another, which runs at
    // once inside it.
    RoutineWait* prevWait = detail::CurrentWait();
    std::coroutine_handle<>* prevLeaf = detail::CurrentLeaf();
    detail::CurrentWait() = &e.wait;
    detail::CurrentLeaf() = &e.leaf;
    e.wait = {};
    e.running = true;
    std::coroutine_handle<> h = e.leaf;
    h.resume();
    e.running = false;
    detail::CurrentWait() = prevWait;
    detail::CurrentLeaf() = prevLeaf;
    // Tests the root rather than the leaf, as an inner coroutine finishing does not end the
    // routine.
    if (e.root.Done()) e.stopped = true;
}

bool World::RoutineDue(const RoutineEntry& e, RoutineWait::Kind phase) const {
    const RoutineWait& w = e.wait;
    switch (w.kind) {
        // The small tolerance lets a wait until 2.0 end at 1.999995 instead of slipping a frame
        // through rounding.
        case RoutineWait::Kind::Scaled: return phase == RoutineWait::Kind::Scaled && m_time.time >= w.until - 1e-5;
        case RoutineWait::Kind::Real: return phase == RoutineWait::Kind::Scaled && m_time.unscaledTime >= w.until - 1e-5;
        case RoutineWait::Kind::NextFrame: return phase == RoutineWait::Kind::Scaled && m_time.frameCount > w.frame;
        // An empty predicate counts as true.
        case RoutineWait::Kind::Until: return phase == RoutineWait::Kind::Scaled && (!w.predicate || w.predicate());
        // Has no frame stamp, so a wait begun during LateUpdate ends in the same frame.
        case RoutineWait::Kind::FrameEnd: return phase == RoutineWait::Kind::FrameEnd;
        case RoutineWait::Kind::PhysicsStep: return phase == RoutineWait::Kind::PhysicsStep && m_physicsSteps > w.physicsStep;
        case RoutineWait::Kind::None: return phase == RoutineWait::Kind::Scaled;
    }
    return false;
}

void World::ResumeRoutines(RoutineWait::Kind phase) {
    // Routines started during this pass have already run to their first wait, so they are left for
    // a later pass.
    const size_t n = m_routines.size();
    for (size_t i = 0; i < n && i < m_routines.size(); ++i) {
        RoutineEntry* e = m_routines[i].get();
        if (e->stopped || e->running) continue;
        if (!RoutineDue(*e, phase)) continue;
        Resume(*e);
    }
}

// Only flags the entry, so a routine can stop itself: it runs on to its next suspension and is not
// resumed again.
void World::StopRoutine(RoutineId id) {
    for (auto& e : m_routines)
        if (e->id == id) e->stopped = true;
}

void World::StopRoutinesOf(const Component* owner) {
    for (auto& e : m_routines)
        if (e->owner == owner) e->stopped = true;
}

size_t World::RoutineCount() const {
    return static_cast<size_t>(std::count_if(m_routines.begin(), m_routines.end(), [](const auto& e) { return !e->stopped; }));
}

void World::CollectFinishedRoutines() {
    // A running entry is kept even when stopped, since erasing it would destroy a coroutine that
    // is still executing.
    m_routines.erase(std::remove_if(m_routines.begin(), m_routines.end(),
                                    [](const auto& e) { return e->stopped && !e->running; }),
                     m_routines.end());
}

namespace {
// Objects that are neither game objects nor components have no world of their own here and use the
// current one. A component without a game object yields null, which makes Destroy do nothing.
World* WorldOf(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) return go->world();
    if (auto* c = dynamic_cast<Component*>(obj)) return c->gameObject() ? c->gameObject()->world() : nullptr;
    return World::Current();
}
}  // namespace

void Destroy(Object* obj, float delay) {
    if (World* w = obj ? WorldOf(obj) : nullptr) w->Destroy(obj, delay);
}
void DontDestroyOnLoad(GameObject* go) {
    if (World* w = go ? go->world() : nullptr) w->DontDestroyOnLoad(go);
}

}  // namespace engine
