/*
 * Lays out the aiming aids from one ray hit and ties them to the slider and the cue's stroke. Init
 * hides the object and subscribes; after that GuidePointerAt does the geometry, placing the ghost
 * ball first, then the aim line, the cue image and the two deflection lines. m_CueOffset links the
 * parts: the slider and the stroke tween write it, and GuidePointerAt turns it into the cue
 * image's distance from the ball. m_Aim runs from the ghost ball back to the cue ball, so the shot
 * direction is its direction negated. m_bForbidden keeps the deflection lines hidden across calls.
 */
#include "game/control/CueAndGuidelines.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/control/FireSlider.h"
#include "game/control/PoolCue.h"
#include "game/core/ConstantData.h"
#include "game/core/MathTools.h"
#include "game/core/StoredKeys.h"
#include "game/core/StoredSettings.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

// UI elements stay on their canvas plane whatever depth a world point came with.
void PlaceOnPlane(engine::Transform* t, const Vector3& world) {
    t->SetPosition(world);
    Vector3 lp = t->localPosition();
    lp.z = 0.0f;
    t->SetLocalPosition(lp);
}

// Turns the rect in its parent's plane so that its right axis points along `dir`.
void SetRight(engine::Transform* t, const Vector3& dir) {
    // The rotation set below is local, so a world direction has to be brought into the parent's
    // space first. Under an unrotated parent, (0, 1, 0) gives atan2(1, 0), a quarter turn.
    engine::Transform* p = t->parent();
    const Vector3 local = p ? p->InverseTransformDirection(dir) : dir;
    // A direction straight along z has no angle in this plane; the old rotation is kept.
    if (local.x == 0.0f && local.y == 0.0f) return;
    t->SetLocalRotation(glm::angleAxis(std::atan2(local.y, local.x), Vector3(0, 0, 1)));
}

void SetActiveOf(const engine::Handle<engine::RectTransform>& rt, bool on) {
    if (rt) rt->gameObject()->SetActive(on);
}

}  // namespace

// ---- Line ----

Vector3 CueAndGuidelines::Line::direction() const { return line ? line->transform()->right() : Vector3(1, 0, 0); }

void CueAndGuidelines::Line::SetDirection(const Vector3& dir) {
    if (line) SetRight(line->transform(), dir);
    if (outline) SetRight(outline->transform(), dir);
    // Turning a body swings its far end, so the end points have to be placed again.
    RefreshAttachPoint();
}

Vector3 CueAndGuidelines::Line::position() const { return line ? line->transform()->position() : Vector3(0.0f); }

void CueAndGuidelines::Line::SetPosition(const Vector3& p) {
    if (!line) return;
    PlaceOnPlane(line->transform(), p);
    // offsetPositon is in the line's own space, so the line must be moved before its outline.
    if (outline) PlaceOnPlane(outline->transform(), line->transform()->TransformPoint(offsetPositon));
    RefreshAttachPoint();
}

// False as well when the whole guide object is switched off, whatever the line's own flag says.
bool CueAndGuidelines::Line::active() const { return line && line->gameObject()->activeInHierarchy(); }

// The end points go with the line: a hidden line leaves no dots behind on the table.
void CueAndGuidelines::Line::SetActive(bool on) {
    // Show and Hide are virtual, so a Circle switches its second outline through this call too.
    if (on) Show();
    else Hide();
}

Vector2 CueAndGuidelines::Line::size() const { return line ? line->sizeDelta() : Vector2(0.0f); }

void CueAndGuidelines::Line::SetSize(const Vector2& s) {
    if (!line) return;
    line->SetSizeDelta(s);
    // With the default offset a line of 100 by 4 gets an outline of 102 by 6.
    if (outline) outline->SetSizeDelta(s + offsetSize);
    RefreshAttachPoint();
}

void CueAndGuidelines::Line::Hide() {
    for (auto* rt : {&line, &outline, &headPoint, &tailPoint, &headPoint2, &tailPoint2}) SetActiveOf(*rt, false);
}

void CueAndGuidelines::Line::Show() {
    for (auto* rt : {&line, &outline, &headPoint, &tailPoint, &headPoint2, &tailPoint2}) SetActiveOf(*rt, true);
}

void CueAndGuidelines::Line::SetFade(float alpha) {
    for (auto* img : {&lineImage, &outlineImage, &headPointImage, &tailPointImage, &headPoint2Image, &tailPoint2Image})
        SetFade(img->Get(), alpha);
}

engine::Transform* CueAndGuidelines::Line::parent() const { return line ? line->transform()->parent() : nullptr; }

// Through a group on the image, so the fade multiplies the art's own translucency instead of
// overwriting it (and the image's children fade with it).
void CueAndGuidelines::Line::SetFade(engine::Image* image, float alpha) {
    if (!image) return;
    auto* group = image->gameObject()->GetComponent<engine::CanvasGroup>();
    if (!group) group = image->gameObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = alpha;
}

// Puts the head at the body's own position and the tail one width further along its right axis,
// which suits a rect whose pivot is at its starting end. Run it after a change of position,
// direction or size, since the end points do not follow by themselves.
void CueAndGuidelines::Line::RefreshAttachPoint() {
    auto attach = [](const engine::Handle<engine::RectTransform>& body, const engine::Handle<engine::RectTransform>& head,
                     const engine::Handle<engine::RectTransform>& tail) {
        if (!body) return;
        engine::Transform* t = body->transform();
        if (head) PlaceOnPlane(head->transform(), t->position());
        if (tail) {
            // Worked out in the parent's space, where the width is measured, and only then taken
            // to world space. An unrotated body at local (10, 0) with width 50 has its tail at
            // (60, 0).
            const Vector3 local = t->localPosition() + t->localRotation() * Vector3(1, 0, 0) * body->rect().width;
            engine::Transform* p = t->parent();
            PlaceOnPlane(tail->transform(), p ? p->TransformPoint(local) : local);
        }
    };
    attach(line, headPoint, tailPoint);
    attach(outline, headPoint2, tailPoint2);
}

// ---- Circle ----

void CueAndGuidelines::Circle::SetDirection(const Vector3& dir) {
    Line::SetDirection(dir);
    if (outline2) SetRight(outline2->transform(), dir);
}

void CueAndGuidelines::Circle::SetPosition(const Vector3& p) {
    Line::SetPosition(p);
    // Follows the first outline rather than the line, so it takes over offsetPositon; the base
    // call must come first.
    if (outline2 && outline) PlaceOnPlane(outline2->transform(), outline->transform()->position());
}

void CueAndGuidelines::Circle::SetActive(bool on) {
    Line::SetActive(on);
    SetActiveOf(outline2, on);
}

void CueAndGuidelines::Circle::SetSize(const Vector2& s) {
    Line::SetSize(s);
    // The default offset is negative, so this ring lies inside: a ball of 40 gets outlines of 42
    // and 38.
    if (outline2) outline2->SetSizeDelta(s + offsetSize2);
}

void CueAndGuidelines::Circle::Hide() {
    Line::Hide();
    SetActiveOf(outline2, false);
}

void CueAndGuidelines::Circle::Show() {
    Line::Show();
    SetActiveOf(outline2, true);
}

void CueAndGuidelines::Circle::SetFade(float alpha) {
    Line::SetFade(alpha);
    // Qualified because the override above hides the static overload that takes an image.
    Line::SetFade(outline2Image.Get(), alpha);
}

// ---- CueAndGuidelines ----

void CueAndGuidelines::Init() {
    if (m_Forbidden) {
        m_ForbiddenImage = m_Forbidden->gameObject()->GetComponent<engine::Image>();
        m_Forbidden->gameObject()->SetActive(false);
    }
    gameObject()->SetActive(false);
    // The aim line points backwards, so this makes the shot direction start along +x.
    m_Aim.SetDirection(Vector3(-1, 0, 0));
    // A second Init may pick a new cue skin but must not subscribe twice, or one slider release
    // would fire the handlers twice.
    if (!m_Subscribed) {
        FireSlider::OnSliderRelease.Add(this, &CueAndGuidelines::ReleaseCue);
        FireSlider::OnSliderValueChange.Add(this, &CueAndGuidelines::AdjustingChange);
        if (PoolCue* cue = Pools::CurrentCue()) {
            // Remembered so that OnDestroy unsubscribes from this same cue, even if the table's
            // current cue is another one by then.
            m_StrokeCue = cue;
            cue->onRelease.Add(this, &CueAndGuidelines::OnCueRelease);
            cue->onStrike.Add(this, &CueAndGuidelines::OnCueStrike);
        }
        m_Subscribed = true;
    }
    if (StoredSettings::Has(StoredKeys::UseCue) && cueIconOf && m_Cue) {
        const std::string icon = cueIconOf(StoredSettings::Get(StoredKeys::UseCue));
        auto sprite = icon.empty() ? nullptr : GetSpriteFromName(icon);
        auto* image = m_Cue->gameObject()->GetComponent<engine::Image>();
        // An empty icon name or one not found in cueList leaves the sprite the scene gave the cue.
        if (sprite && image) image->sprite = sprite;
    }
}

void CueAndGuidelines::OnDestroy() {
    if (!m_Subscribed) return;
    FireSlider::OnSliderRelease.Remove(this, &CueAndGuidelines::ReleaseCue);
    FireSlider::OnSliderValueChange.Remove(this, &CueAndGuidelines::AdjustingChange);
    if (PoolCue* cue = m_StrokeCue.Get()) {
        cue->onRelease.Remove(this, &CueAndGuidelines::OnCueRelease);
        cue->onStrike.Remove(this, &CueAndGuidelines::OnCueStrike);
    }
    m_StrokeCue.Reset();
    m_Subscribed = false;
}

void CueAndGuidelines::SetActive(bool active) { gameObject()->SetActive(active); }

// One slider value feeds both the picture and the shot's strength. The image itself moves at the
// next GuidePointerAt.
void CueAndGuidelines::AdjustingChange(float value) {
    m_CueOffset = value;
    Pools* pools = Pools::Instance();
    if (PoolCue* cue = pools ? pools->Cue() : nullptr) cue->m_powerScalar = value;
}

// The names are points in UI space: H the contact point, T the centre of the object hit, G the cue
// ball's centre at contact and P its centre now. Nothing moves when there is no cue ball.
void CueAndGuidelines::GuidePointerAt(const Vector3& hitPoint, engine::Transform* hitTrans, const Vector3& hitNormal,
                                      const Vector3& fireDir) {
    Pools* pools = Pools::Instance();
    WhiteBall* cueBall = pools ? pools->CueBall() : nullptr;
    if (!cueBall) return;
    const float radius = cueBall->GetRadius();
    const Vector3 H = MathTools::World2UI(hitPoint);
    const Vector3 T = hitTrans ? MathTools::World2UI(hitTrans->position()) : H;
    const float nlen = glm::length(hitNormal);
    const Vector3 n = nlen > 0.0f ? hitNormal / nlen : Vector3(0.0f);
    // At contact the cue ball's centre lies one radius off the surface along the normal. A zero
    // normal leaves the ghost ball on the hit point itself.
    const Vector3 G = MathTools::World2UI(hitPoint + n * radius);
    const Vector3 P = MathTools::World2UI(cueBall->GetPosition());
    m_Pivot = P;

    // Sizes are set in the container's units, so lengths are measured there and not in world
    // space, where the canvas scale would distort them.
    engine::Transform* container = m_CueBall.parent();
    auto local2 = [container](const Vector3& w) {
        const Vector3 l = container ? container->InverseTransformPoint(w) : w;
        return Vector2(l.x, l.y);
    };
    // The ghost ball is drawn the size of the cue ball on screen.
    const float ghost = 2.0f * glm::length(local2(MathTools::World2UI(cueBall->GetPosition() + Vector3(radius, 0, 0))) -
                                           local2(P));
    // Resizes only on a real change; 0.01 absorbs rounding between calls.
    if (ghost > 0.0f && std::abs(m_CueBall.size().x - ghost) > 0.01f) m_CueBall.SetSize(Vector2(ghost));

    m_CueBall.SetPosition(G);
    if (m_Forbidden) PlaceOnPlane(m_Forbidden->transform(), G);
    m_Aim.SetPosition(G + fireDir * m_GuidelineOffset);
    m_Aim.SetSize(Vector2(glm::length(local2(G) - local2(P)), m_Aim.size().y));
    // From the ghost ball back to the cue ball. When both coincide there is no direction, and the
    // last one stays.
    Vector3 back = P - G;
    back.z = 0.0f;
    if (glm::length(back) > 0.0f) m_Aim.SetDirection(glm::normalize(back));

    // The pull is offset times strength: an offset of 0.5 with the default 60 moves the image 30
    // units against its right axis.
    if (engine::RectTransform* cue = m_Cue.Get()) {
        engine::Transform* ct = cue->transform();
        PlaceOnPlane(ct, P - ct->right() * m_CueOffset * m_CuePullStrength);
        SetRight(ct, -m_Aim.direction());
    }

    if (hitTrans && hitTrans->gameObject()->CompareTag("Ball")) {
        m_TargetBallDir.SetActive(!m_bForbidden);
        m_CueBallDir.SetActive(!m_bForbidden);
        m_TargetBallDir.SetPosition(T);
        // The struck ball leaves along the line from the contact point through its centre.
        Vector2 F(T.x - H.x, T.y - H.y);
        if (glm::length(F) > 0.0f) F = glm::normalize(F);
        const Vector3 aimDir = -m_Aim.direction();
        const Vector2 A(aimDir.x, aimDir.y);
        const float c = std::max(glm::dot(A, F), 0.0f);
        const float length = static_cast<float>(ConstantData::GuidelineLength);
        if (c > 0.0f) m_TargetBallDir.SetDirection(Vector3(F * c, 0.0f));
        m_TargetBallDir.SetSize(Vector2(c * length, m_TargetBallDir.size().y));
        m_CueBallDir.SetPosition(G);
        // What remains of the aim after removing its part along F, so it is perpendicular to F:
        // (0.64, -0.48) in the example above. A full hit leaves nothing; the old direction then
        // stays on a line of length 0.
        const Vector2 tangent = A - F * c;
        if (glm::length(tangent) > 0.0f) m_CueBallDir.SetDirection(Vector3(tangent, 0.0f));
        m_CueBallDir.SetSize(Vector2(length - c * length, m_CueBallDir.size().y));
    } else {
        // Anything without the "Ball" tag, or no object at all, has no deflection to show.
        m_TargetBallDir.SetActive(false);
        m_CueBallDir.SetActive(false);
    }
}

Vector3 CueAndGuidelines::GetPointerDirection() const { return -m_Aim.direction(); }

// The flag matters beyond this call: GuidePointerAt would otherwise switch the deflection lines on
// again at the next ball it hits.
void CueAndGuidelines::Forbidden() {
    m_bForbidden = true;
    m_TargetBallDir.SetActive(false);
    m_CueBallDir.SetActive(false);
    if (m_Forbidden) m_Forbidden->gameObject()->SetActive(true);
    m_CueBall.SetActive(false);
}

// The deflection lines stay off until GuidePointerAt next meets a ball, since only that call knows
// whether they apply.
void CueAndGuidelines::Allow() {
    m_bForbidden = false;
    if (m_Forbidden) m_Forbidden->gameObject()->SetActive(false);
    m_CueBall.SetActive(true);
}

// Stores the offset only, like the slider does, but leaves the cue's strength untouched.
void CueAndGuidelines::MotionBlur(float value) { m_CueOffset = value; }

void CueAndGuidelines::ReleaseCue() {
    // The cue is looked up at the moment of release and is asked for its shot then, so late
    // changes to the aim or strength count.
    if (PoolCue* cue = Pools::CurrentCue()) cue->Release(cue->CurrentShot());
}

// The image strikes forward from where the strength pulled it back, as long as the stroke.
void CueAndGuidelines::OnCueRelease(const ShotParams&) {
    engine::Tweens::Float(m_CueOffset, 0.0f, PoolCue::kStrokeTime, [this](float v) { MotionBlur(v); }, this);
}

// Switches off the guide object and leaves the lines' own flags alone, so they return as they were
// when it is activated again.
void CueAndGuidelines::OnCueStrike(const ShotParams&) { SetActive(false); }

// Half alpha goes through each image's group, so calling this repeatedly with the same value does
// not fade further.
void CueAndGuidelines::SetFade(bool fade) {
    const float alpha = fade ? 0.5f : 1.0f;
    Line::SetFade(m_ForbiddenImage.Get(), alpha);
    m_Aim.SetFade(alpha);
    m_CueBallDir.SetFade(alpha);
    m_TargetBallDir.SetFade(alpha);
    m_CueBall.SetFade(alpha);
    if (m_Cue) Line::SetFade(m_Cue->gameObject()->GetComponent<engine::Image>(), alpha);
}

// The first sprite of that name wins and empty slots are passed over.
std::shared_ptr<engine::Sprite> CueAndGuidelines::GetSpriteFromName(const std::string& name) const {
    for (const auto& s : cueList)
        if (s && s->name() == name) return s;
    return nullptr;
}

}  // namespace game
