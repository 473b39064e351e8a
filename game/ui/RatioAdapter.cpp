#include "game/ui/RatioAdapter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/core/CameraRoles.h"
#include "game/core/TableGeometry.h"
#include "game/ui/Theme.h"

namespace game {

using engine::Vector3;
namespace TG = TableGeometry;

namespace {

// The tray's trough: its length and how far its walls reach from its centre line.
constexpr float kRackHalfWidth = TG::BallRadius + 0.01f + 0.1f;
constexpr float kRackGap = 0.12f;  // between the rail and the tray
constexpr float kReferenceHeight = 720.0f;

}  // namespace

engine::Rect RatioAdapter::TableBounds() {
    const float x = TG::HalfLength + TG::RailOuter, z = TG::HalfWidth + TG::RailOuter;
    return {-x, -z, 2 * x, 2 * z};
}

RatioAdapter::Fit RatioAdapter::FitFor(float ratio) {
    const Theme::BattleLayout& hud = Theme::Get().battle;
    Fit fit{};
    fit.viewport = {0, 0, 1, 1};
    float aspect = ratio > 0 ? ratio : 16.0f / 9.0f;
    if (aspect < hud.minAspect) {
        const float h = aspect / hud.minAspect;
        fit.viewport = {0, (1 - h) * 0.5f, 1, h};
        aspect = hud.minAspect;
    }
    // The free area in canvas units (720 high), from the bottom-left corner.
    const float canvasW = kReferenceHeight * aspect;
    const float fx0 = hud.leftBar, fx1 = canvasW - hud.rightBar;
    const float fy0 = hud.bottom, fy1 = kReferenceHeight - hud.topBar;
    const float freeW = std::max(1.0f, fx1 - fx0), freeH = std::max(1.0f, fy1 - fy0);

    // The tray stands at the table's right, off every line a ball or a cast can take across the bed.
    const engine::Rect t = TableBounds();
    const float trayDepth = kRackGap + 2 * kRackHalfWidth;
    engine::Rect content = t;
    content.width += trayDepth;
    const float sBeside = std::min(freeW / content.width, freeH / content.height);
    const float s = sBeside;
    fit.unitsPerWorld = s;
    fit.size = kReferenceHeight * 0.5f / s;
    // The content's centre lands on the free area's centre.
    const float cx = content.x + content.width * 0.5f, cz = content.y + content.height * 0.5f;
    const float fcx = (fx0 + fx1) * 0.5f, fcy = (fy0 + fy1) * 0.5f;
    fit.camera = {cx - (fcx - canvasW * 0.5f) / s, 8.33f, cz - (fcy - kReferenceHeight * 0.5f) / s};
    return fit;
}

void RatioAdapter::Awake() {
    m_width = engine::Screen::width();
    m_height = engine::Screen::height();
    Apply(m_height > 0 ? static_cast<float>(m_width) / m_height : m_DefaultRatio);
}

void RatioAdapter::LateUpdate() {
    if (engine::Screen::width() != m_width || engine::Screen::height() != m_height) Awake();
    // The HUD's camera may come after the table's: it shares the letterbox once it is there.
    if (engine::Camera* ui = engine::Camera::FindByRole(CameraRoles::UI))
        if (auto* cam = GetComponent<engine::Camera>(); cam) ui->rect = cam->rect;
}

void RatioAdapter::Apply(float ratio) {
    const Fit fit = FitFor(ratio);
    if (auto* cam = GetComponent<engine::Camera>()) {
        cam->orthographicSize = fit.size;
        cam->rect = fit.viewport;
    }
    if (engine::Camera* ui = engine::Camera::FindByRole(CameraRoles::UI)) ui->rect = fit.viewport;
    transform()->SetPosition(fit.camera);
    if (engine::Transform* rack = m_StorageRack.Get()) {
        const Vector3 e = rack->localEulerAngles();
        const engine::Rect t = TableBounds();
        const float across = kRackGap + kRackHalfWidth;
        // Potted balls run to the tray's far end, down the screen.
        rack->SetPosition({t.x + t.width + across, 0, 0});
        rack->SetEulerAngles({e.x, 180.0f, e.z});
    }
}

}  // namespace game
