/*
 * Draws debug lines over the game as stretched, rotated UI images and shows the last log entry.
 * DrawLine and DrawRay only queue world-space segments; LateUpdate projects the queue through a
 * camera, lays out the images and empties the queue. The wish to show (s_enabled) is process-wide,
 * while m_Shown is what this overlay has applied, and Update brings the two together. The log line
 * comes from a Label that exists only while the overlay is shown.
 */
#include "game/diag/DebugOverlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/PlatformLog.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CameraRoles.h"
#include "game/diag/Label.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {
engine::WorldLocal<engine::Handle<DebugOverlay>> g_overlay;
}

void DebugOverlay::SetEnabled(bool on) { s_enabled = on; }

DebugOverlay* DebugOverlay::Instance() { return g_overlay.Get(); }

DebugOverlay* DebugOverlay::Ensure() {
    // An overlay already registered for this world is returned as it is, so repeated calls build
    // no second one.
    if (DebugOverlay* o = Instance()) return o;
    engine::GameObject* go = engine::GameObject::Create("DebugOverlay");
    go->SetLayer(engine::LayerMask::NameToLayer("UI"));
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kSortingOrder;
    canvas->matchWidthOrHeight = 1.0f;
    canvas->UpdateLayout();
    auto* overlay = go->AddComponent<DebugOverlay>();
    overlay->m_Canvas = canvas;
    engine::DontDestroyOnLoad(go);
    return overlay;
}

void DebugOverlay::Awake() {
    g_overlay = this;
    engine::GameObject* root = BuildRect(transform(), "Root")->gameObject();
    m_Root = root;
    const Theme& theme = Theme::Get();
    engine::Image* band = BuildImage(root->transform(), ImageDef::RoundedRect("LogBand", RectDef::At({0, 0}, {0, 0}, {8, 8}, {900, 40}), 8,
                                                                           engine::Color{0, 0, 0, 0.6f}));
    m_LogText = BuildText(band->transform(), {.name = "LastLog", .rect = RectDef::Fill(8), .text = "调试", .size = theme.text.minBody,
                                              .color = engine::Color{0.6f, 1.0f, 0.6f, 1}, .alignment = engine::TextAnchor::MiddleLeft});
    // The root starts hidden to match m_Shown being false; if the overlay is already enabled, the
    // next Update sees the difference and shows it.
    root->SetActive(false);
}

void DebugOverlay::OnDestroy() {
    // Clears the registration only if it still points here, so destroying another instance cannot
    // drop the current one.
    if (g_overlay.Get() == this) g_overlay.Reset();
}

void DebugOverlay::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F3)) SetEnabled(!s_enabled);
    // SetEnabled changes just the static flag and never touches an overlay, so the comparison here
    // is what makes a change visible, whether it came from F3 or from other code.
    if (s_enabled != m_Shown) Apply();
}

// Showing takes the platform's log hook for the on-screen line; hiding gives it back to the
// logger, so normal play logs to the file as ever.
void DebugOverlay::Apply() {
    m_Shown = s_enabled;
    if (engine::GameObject* r = m_Root.Get()) r->SetActive(m_Shown);
    Label* label = GetComponent<Label>();
    if (m_Shown) {
        if (!label) {
            // Adding the label is what takes the log hook, because Label::Awake installs it.
            label = gameObject()->AddComponent<Label>();
            label->m_Text = m_LogText;
        }
        // Runs after the root is active and the label is in place, and again at each later switch
        // to shown.
        if (onShown) onShown();
    } else if (label) {
        engine::Destroy(label);
        engine::PlatformLog::SetHook(&engine::LoggerHelper::ProcessExceptionReport);
    }
}

void DebugOverlay::DrawLine(const Vector3& from, const Vector3& to, const engine::Color& color) {
    DebugOverlay* o = Instance();
    if (!o || !s_enabled) return;
    o->m_Segments.push_back({from, to, color});
}

void DebugOverlay::DrawRay(const Vector3& from, const Vector3& dir, const engine::Color& color) {
    // The length of dir counts: a unit vector gives a ray of 1.5 world units, a vector of length 2
    // gives 3.
    DrawLine(from, from + dir * kRayLength, color);
}

void DebugOverlay::LateUpdate() {
    // The count is taken before the queue is emptied. Emptying happens even while hidden, so no
    // segment is carried into a later frame.
    m_LastFrameSegments = static_cast<int>(m_Segments.size());
    if (m_Shown) Layout();
    m_Segments.clear();
}

void DebugOverlay::Layout() {
    engine::Camera* cam = engine::Camera::FindByRole(CameraRoles::Table);
    if (!cam) cam = engine::Camera::main();
    engine::Canvas* canvas = m_Canvas.Get();
    // Projected points are in screen pixels but image sizes are in canvas units, so lengths are
    // divided by this scale: 300 pixels at a scale of 1.5 become 200 units. Falling back to 1
    // avoids a division by zero.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    size_t used = 0;
    for (const Segment& s : m_Segments) {
        // With no camera nothing can be projected; used stays 0 and the loop at the end hides the
        // whole pool.
        if (!cam) break;
        const Vector3 a = cam->WorldToScreenPoint(s.from), b = cam->WorldToScreenPoint(s.to);
        const Vector2 d(b.x - a.x, b.y - a.y);
        const float length = glm::length(d);
        // Segments shorter than half a pixel on screen are dropped before they use up an image.
        if (length < 0.5f) continue;
        // The pool grows only when all its images are in use this frame, and later frames reuse
        // them.
        if (used == m_Pool.size())
            m_Pool.emplace_back(BuildImage(m_Root->transform(), {.name = "Line", .rect = RectDef::At({0, 0}, {0, 0.5f}, {0, 0}, {1, 2})}));
        engine::Image* img = m_Pool[used++].Get();
        if (!img) continue;
        img->gameObject()->SetActive(true);
        img->color = s.color;
        img->rectTransform()->SetSizeDelta(Vector2(length / scale, 2.0f));
        img->transform()->SetPosition(Vector3(a.x, a.y, 0.0f));
        // The angle is measured from the screen's x axis: d = (50, 50) gives 45 degrees.
        img->transform()->SetEulerAngles(Vector3(0, 0, glm::degrees(std::atan2(d.y, d.x))));
    }
    // Images left from a busier frame must be hidden: after 10 lines, a frame with 4 turns off
    // indices 4 to 9.
    for (size_t i = used; i < m_Pool.size(); ++i)
        if (engine::Image* img = m_Pool[i].Get()) img->gameObject()->SetActive(false);
}

}  // namespace game
