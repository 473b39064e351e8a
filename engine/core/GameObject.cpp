/*
 * Creates game objects, attaches components and runs their first hooks, keeps the combined active
 * state and searches the current world by path or tag. Registration, start queueing and hierarchy
 * activation are handed to the world. An object is active in the hierarchy only if its own flag
 * and its parent's combined state are both set, so a change of flag or of parent leads to the same
 * refresh.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World* world, const std::string& name) : m_world(world), m_transform(this) { m_name = name; }

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    // A parent fixes the world; without one a current world must exist.
    World* w = parent ? parent->gameObject()->m_world : World::Current();
    return w->CreateGameObject(name, parent);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, unsigned char hooks) {
    WorldScope scope(m_world);  // the component's hooks run in its own world
    Component* raw = c.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(c));
    m_world->RegisterComponent(raw, hooks);
    if (m_activeInHierarchy) {
        // Set before Awake so that SetEnabled works inside it. If Awake turns the component off
        // and on again, OnEnable has already run, and the m_enableCalled test below keeps it from
        // running twice.
        raw->m_awoken = true;
        raw->Awake();
        if (raw->m_enabled && !raw->IsDestroyPending() && m_activeInHierarchy && !raw->m_enableCalled) {
            raw->m_enableCalled = true;
            raw->OnEnable();
        }
        // Asked afresh, since Awake or OnEnable may have disabled or destroyed the component.
        if (raw->isActiveAndEnabled()) m_world->QueueStart(raw);
    }
}

void GameObject::SetLayer(int layer) {
    if (layer == m_layer) return;
    m_layer = layer;
    if (m_world) m_world->NoteWatchedChange();
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : m_transform.children()) c->gameObject()->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = m_transform.parent();
    const bool now = m_activeSelf && (!p || p->gameObject()->m_activeInHierarchy);
    // Switching a child under an inactive parent changes nothing here, so no hooks run.
    if (now == m_activeInHierarchy) return;
    WorldScope scope(m_world);
    if (now) m_world->ActivateHierarchy(this);
    else m_world->DeactivateHierarchy(this);
}

int GameObject::RootSiblingIndex() const {
    if (!m_scene) return 0;
    auto roots = m_scene->GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), this);
    // An object that is not among the roots gets their count.
    return static_cast<int>(it - roots.begin());
}

GameObject* GameObject::Find(const std::string& path) {
    World* w = World::Current();
    if (!w || path.empty()) return nullptr;
    bool rootOnly = path[0] == '/';
    std::string p = rootOnly ? path.substr(1) : path;
    const size_t slash = p.find('/');
    // For "/Menu/Play" this is "Menu", with "Play" left for the transform search; without a slash
    // it is the whole name.
    const std::string first = p.substr(0, slash);
    for (const auto& go : w->objects()) {
        if (go->IsDestroyPending() || !go->m_activeInHierarchy || go->name() != first) continue;
        if (rootOnly && go->m_transform.parent()) continue;
        if (slash == std::string::npos) return go.get();
        Transform* t = go->m_transform.Find(p.substr(slash + 1));
        // Otherwise the loop goes on, as another object may share the first name and have the
        // child.
        if (t && t->gameObject()->m_activeInHierarchy) return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    World* w = World::Current();
    if (!w) return nullptr;
    for (const auto& go : w->objects())
        if (!go->IsDestroyPending() && go->m_activeInHierarchy && go->m_tag == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    if (World* w = World::Current())
        for (const auto& go : w->objects())
            if (!go->IsDestroyPending() && go->m_activeInHierarchy && go->m_tag == tag) out.push_back(go.get());
    return out;
}

}  // namespace engine
