#include "game/ui/RatioAdapter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/core/CameraRoles.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TableGeometry.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/TextArea.h"
#include "game/ui/Theme.h"

namespace game {

using engine::Vector3;
namespace TG = TableGeometry;

namespace {

// The tray beside the table, under its anchor (see BattleScene): a trough 4.2 long, its walls
// reaching this far from its centre line, turned a little off the table's axis.
const Vector3 kRackLocal{5.725f, -3.271f, -0.354f};
constexpr float kRackYaw = 185.7989f;
constexpr float kRackHalfWidth = TG::BallRadius + 0.01f + 0.1f;
constexpr float kRackHalfLength = 2.1f + 0.1f;
constexpr float kRackAnchorX = 0.625f;  // the anchor's x in the world
constexpr float kReferenceHeight = 720.0f;
constexpr float kMessageBelowCushion = 18.0f;  // canvas units between the top cushion's nose and the line

}  // namespace

engine::Rect RatioAdapter::TableBounds() {
    const float x = TG::HalfLength + TG::RailOuter, z = TG::HalfWidth + TG::RailOuter;
    return {-x, -z, 2 * x, 2 * z};
}

engine::Rect RatioAdapter::ContentBounds() {
    engine::Rect r = TableBounds();
    // The tray's outer edge, turned as it stands.
    const float yaw = kRackYaw * engine::Mathf::Deg2Rad;
    const float trayRight =
        kRackAnchorX + kRackLocal.x + kRackHalfWidth * std::abs(std::cos(yaw)) + kRackHalfLength * std::abs(std::sin(yaw));
    r.width = std::max(r.width, trayRight - r.x);
    return r;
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

    // As large as the table and the tray at its right fit.
    const engine::Rect content = ContentBounds();
    const float s = std::min(freeW / content.width, freeH / content.height);
    fit.unitsPerWorld = s;
    fit.size = kReferenceHeight * 0.5f / s;
    // The content's centre lands on the free area's centre.
    const float cx = content.x + content.width * 0.5f, cz = content.y + content.height * 0.5f;
    const float fcx = (fx0 + fx1) * 0.5f, fcy = (fy0 + fy1) * 0.5f;
    fit.camera = {cx - (fcx - canvasW * 0.5f) / s, 8.33f, cz - (fcy - kReferenceHeight * 0.5f) / s};
    return fit;
}

engine::Vector2 RatioAdapter::MessageSpot(float ratio) {
    const Fit fit = FitFor(ratio);
    // Canvas units relative to the canvas centre of a world point straight under the camera.
    const float x = (0.0f - fit.camera.x) * fit.unitsPerWorld;
    const float noseY = (TG::HalfWidth - fit.camera.z) * fit.unitsPerWorld;  // above the centre
    return {x, -(kReferenceHeight * 0.5f - noseY) - kMessageBelowCushion};
}

void RatioAdapter::PlaceMessage() {
    TextArea* area = BaseUIController::text();
    auto* rt = area ? area->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    const engine::Vector2 spot = MessageSpot(m_ratio);
    if (glm::length(rt->anchoredPosition() - spot) > 0.01f) rt->SetAnchoredPosition(spot);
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
    // The message line is made after the camera: it is put in its place once it is there.
    PlaceMessage();
}

void RatioAdapter::Apply(float ratio) {
    m_ratio = ratio;
    const Fit fit = FitFor(ratio);
    if (auto* cam = GetComponent<engine::Camera>()) {
        cam->orthographicSize = fit.size;
        cam->rect = fit.viewport;
    }
    if (engine::Camera* ui = engine::Camera::FindByRole(CameraRoles::UI)) ui->rect = fit.viewport;
    transform()->SetPosition(fit.camera);
    if (engine::Transform* rack = m_StorageRack.Get()) {
        const Vector3 e = rack->localEulerAngles();
        // Where it has always stood beside the table's right end: potted balls run to its far end,
        // down the screen. (The computer's casts can reach it past the rail, so it stays put.)
        rack->SetLocalPosition(kRackLocal);
        rack->SetLocalEulerAngles({e.x, kRackYaw, e.z});
    }
}

}  // namespace game
