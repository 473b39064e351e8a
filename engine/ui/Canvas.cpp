/*
 * Keeps each world's enabled canvases in a registry, sizes and places the root ones, and serves
 * their graphics to the renderer and to pointer hit tests. UpdateLayout turns the screen or camera
 * view into a scale factor and a canvas size, then puts the transform where that size covers the
 * view. ForEachGraphic walks the tree in draw order, carrying alpha, input flags and clip rect
 * downward, and CollectOverlay builds meshes from that walk. Nested canvases register too, but
 * AllRoots filters them out.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static WorldLocal<std::vector<Canvas*>> r;  // each world lays out and routes its own
    return *r;
}
int g_nextOrder = 0;

// The renderer's overlays are the root canvases, in their drawing order.
void InstallOverlaySource() {
    // Installed once per process; the source asks AllRoots on every call, so it follows canvases
    // as they come and go. The vector is rebuilt because each Canvas pointer must be converted to
    // its OverlayDrawer base.
    static const bool installed = [] {
        OverlayDrawer::SetSource([] {
            const std::vector<Canvas*> roots = Canvas::AllRoots();
            return std::vector<OverlayDrawer*>(roots.begin(), roots.end());
        });
        return true;
    }();
    (void)installed;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

void Canvas::Awake() {
    m_order = g_nextOrder++;
    gameObject()->GetOrAddComponent<RectTransform>();
    if (World* w = World::Current()) w->GetOrAddSubsystem<EventSystem>();
    UpdateLayout();
}

void Canvas::OnEnable() {
    InstallOverlaySource();
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    UpdateLayout();
}

// Removing an absent entry does nothing, so OnDestroy and the destructor can repeat this to leave
// no dangling pointer in the registry.
void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Canvas::OnDestroy() { OnDisable(); }
Canvas::~Canvas() { OnDisable(); }

RectTransform* Canvas::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

Camera* Canvas::eventCamera() const {
    return renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
}

std::vector<Canvas*> Canvas::AllRoots() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Tuples compare left to right, so camera depth outranks sortingOrder: a camera canvas at
    // depth 1 with order 0 draws after one at depth 0 with order 50, and before every overlay.
    auto key = [](const Canvas* c) {
        const Camera* cam = c->eventCamera();
        const bool overlay = cam == nullptr;
        return std::make_tuple(overlay ? 1 : 0, overlay ? 0.0f : cam->depth, c->sortingOrder, c->m_order);
    };
    std::sort(out.begin(), out.end(), [&](Canvas* a, Canvas* b) { return key(a) < key(b); });
    return out;
}

void Canvas::UpdateAll() {
    for (Canvas* c : AllRoots()) c->UpdateLayout();
}

void Canvas::UpdateLayout() {
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Camera* cam = eventCamera();
    Rect view{0, 0, w, h};
    if (cam) view = cam->pixelRect();
    // Blend width and height matching in log space, as a scaler for phones does.
    const float lw = std::log2(view.width / referenceResolution.x), lh = std::log2(view.height / referenceResolution.y);
    // With a 1280x720 reference, a 2560x720 view and an even match, the logs are 1 and 0, so the
    // factor is 2^0.5, about 1.41, and the canvas is about 1810x509 units.
    m_scaleFactor = std::pow(2.0f, lw + (lh - lw) * Mathf::Clamp01(matchWidthOrHeight));
    // Written as a negation so that NaN from an empty view is caught as well as zero.
    if (!(m_scaleFactor > 0)) m_scaleFactor = 1.0f;
    const Vector2 size(view.width / m_scaleFactor, view.height / m_scaleFactor);

    // m_layoutSize starts at -1, so the first layout writes the rect; later ones do so only when
    // the size changes.
    if (size != m_layoutSize) {
        m_layoutSize = size;
        rt->ChangeRect([&] {
            rt->m_anchorMin = rt->m_anchorMax = Vector2(0.5f);
            rt->m_pivot = Vector2(0.5f);
            rt->m_sizeDelta = size;
        });
    }
    Transform* t = transform();
    // Set only what changed: a set marks the whole canvas below as moved, every frame.
    auto place = [t](const Vector3& p, const Quaternion& q, float scale) {
        if (t->position() != p) t->SetPosition(p);
        if (t->rotation() != q) t->SetRotation(q);
        if (t->localScale() != Vector3(scale)) t->SetLocalScale(Vector3(scale));
    };
    if (!cam) {
        place(Vector3(view.x + view.width * 0.5f, view.y + view.height * 0.5f, 0.0f), Quaternion(1, 0, 0, 0), m_scaleFactor);
    } else {
        const Transform* ct = cam->transform();
        // World units per canvas unit so that the canvas exactly fills the camera's view.
        float worldHeight;
        // An orthographicSize of 5 sees 10 world units, so a canvas 720 units high gets a scale of
        // 10/720, about 0.0139.
        if (cam->orthographic) worldHeight = 2.0f * cam->orthographicSize;
        else worldHeight = 2.0f * planeDistance * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
        place(ct->position() + ct->forward() * planeDistance, ct->rotation(), worldHeight / size.y);
    }
}

namespace {

// st is passed by value: what a node adds reaches its descendants but not its siblings. An
// inactive object ends the walk for its whole subtree.
void Walk(const Transform* t, CanvasNodeState st, const Camera* cam,
          const std::function<void(Graphic*, const CanvasNodeState&, bool)>& fn, bool isRoot) {
    const GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    if (CanvasGroup* g = go->GetComponent<CanvasGroup>(); g && g->enabled()) {
        if (g->ignoreParentGroups) {
            st.alpha = g->alpha;
            st.interactable = g->interactable;
            st.blocksRaycasts = g->blocksRaycasts;
        } else {
            st.alpha *= g->alpha;
            st.interactable = st.interactable && g->interactable;
            st.blocksRaycasts = st.blocksRaycasts && g->blocksRaycasts;
        }
    }
    bool clips = false, showGraphic = true;
    if (Mask* m = go->GetComponent<Mask>(); m && m->enabled()) {
        clips = true;
        showGraphic = m->showMaskGraphic;
    }
    if (RectMask2D* m = go->GetComponent<RectMask2D>(); m && m->enabled()) clips = true;
    // Called before this node's own clip is added, so a mask's graphic is cut only by masks above
    // it, and before the children, so that parents draw beneath them.
    if (Graphic* g = go->GetComponent<Graphic>(); g && g->enabled()) fn(g, st, showGraphic);
    if (clips) {
        if (RectTransform* rt = go->GetComponent<RectTransform>()) {
            const Rect r = RectTransformUtility::ScreenRect(rt, cam);
            st.clip = st.clipped ? Intersect(st.clip, r) : r;
            st.clipped = true;
        }
    }
    for (Transform* c : t->children()) {
        // A nested canvas is drawn as part of this one.
        Walk(c, st, cam, fn, false);
    }
    (void)isRoot;
}

}  // namespace

void Canvas::ForEachGraphic(const std::function<void(Graphic*, const CanvasNodeState&, bool)>& fn) const {
    Walk(transform(), CanvasNodeState{}, eventCamera(), fn, true);
}

// One mesh is reused for all graphics, so emit has to consume it before returning.
void Canvas::CollectOverlay(const Emit& emit) const {
    UIMesh mesh;
    ForEachGraphic([&](Graphic* g, const CanvasNodeState& st, bool drawIt) {
        if (!drawIt || st.alpha <= 0.0f) return;
        mesh.Clear();
        g->PopulateMesh(mesh, st.alpha);
        emit(mesh, st.clipped, st.clip);
    });
}

}  // namespace engine
