/*
 * Draws a player's shot clock as an emptying ring with a pointer running round it, and blinks and
 * ticks when little time is left. Turn events decide which ring is enabled, and the player's
 * countdown event feeds fractions to SetValue. SetBlinking is the one place that changes the
 * warning state, keeping the looping sound and the colour changes in Update together. SetColor and
 * FadeTo both kill running tweens first, so the order of calls decides whether a fade survives.
 */
#include "game/ui/CountdownOutline.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/core/ConstantData.h"
#include "game/rules/BasePlayer.h"
#include "game/rules/PoolRulesBase.h"
#include "game/rules/PoolRulesStandard.h"
#include "game/table/GameManager.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

using engine::Color;
using engine::Vector3;

namespace {
constexpr const char* kClockClip = "Clock";
// Fades go to transparent white, so the ring never darkens on its way out.
const Color kClear = engine::WithAlpha(engine::Colors::white, 0.0f);
}  // namespace

void CountdownOutline::Awake() { Init(); }

void CountdownOutline::Init() {
    if (m_Inited) return;
    m_Inited = true;
    // References that are already set are kept; only empty ones are looked up, with the pointers
    // taken from children 0 and 1.
    if (!m_Image) m_Image = GetComponent<engine::Image>();
    if (!player) player = gameObject()->GetComponentInParent<BasePlayer>();
    engine::Transform* t = transform();
    if (!m_PointerImage1 && t->childCount() > 0) m_PointerImage1 = t->GetChild(0)->gameObject()->GetComponent<engine::Image>();
    if (!m_PointerImage2 && t->childCount() > 1) m_PointerImage2 = t->GetChild(1)->gameObject()->GetComponent<engine::Image>();
    SetColor(m_NormalColor);
    if (!m_Subscribed) {
        m_Subscribed = true;
        PoolRulesBase::onNewTurn.Add(this, &CountdownOutline::OnNewTurn);
        PoolRulesBase::onFireBall.Add(this, &CountdownOutline::OnFireBall);
        PoolRulesBase::onGameOver.Add(this, &CountdownOutline::OnGameOver);
        ConstantData::onMaskRiseup.Add(this, &CountdownOutline::OnMaskRiseup);
        // The player has to be known by now, since the subscription is made only once.
        if (BasePlayer* p = player.Get()) p->onCountdown.Add(this, &CountdownOutline::OnCountdown);
    }
    // Unlit until its player's first turn.
    SetColor(kClear);
}

void CountdownOutline::Start() {
    // SetValue may run this before the engine does. A second snapshot would take an already turned
    // pointer as the starting point.
    if (m_SourceTaken) return;
    m_SourceTaken = true;
    if (engine::Image* p = m_PointerImage1.Get()) m_SourceVector = p->transform()->localPosition();
    // Positive angles about z turn counter-clockwise, so a clockwise fill needs -1.
    if (engine::Image* ring = m_Image.Get()) m_ClockWise = ring->fillClockwise ? -1 : 1;
}

void CountdownOutline::OnDestroy() {
    // Stops the looping sound, which would otherwise outlast the ring.
    SetBlinking(false);
    if (!m_Subscribed) return;
    m_Subscribed = false;
    PoolRulesBase::onNewTurn.Remove(this, &CountdownOutline::OnNewTurn);
    PoolRulesBase::onFireBall.Remove(this, &CountdownOutline::OnFireBall);
    PoolRulesBase::onGameOver.Remove(this, &CountdownOutline::OnGameOver);
    ConstantData::onMaskRiseup.Remove(this, &CountdownOutline::OnMaskRiseup);
    if (BasePlayer* p = player.Get()) p->onCountdown.Remove(this, &CountdownOutline::OnCountdown);
}

void CountdownOutline::OnCountdown(float f) {
    // The subscription stays in place while the ring is disabled, so ticks still arrive and must
    // be ignored here.
    if (enabled()) SetValue(f);
}

void CountdownOutline::OnDisable() { SetBlinking(false); }

void CountdownOutline::OnApplicationPause(bool paused) {
    if (paused) AudioManager::StopLoopClip(kClockClip);
}

PoolRulesStandard* CountdownOutline::Rule() {
    // Rules of another kind cast to null, and the lookup is repeated at the next call. OnNewTurn
    // then treats the ring as not its player's turn.
    if (!m_Rule) m_Rule = dynamic_cast<PoolRulesStandard*>(GameManager::Rules());
    return m_Rule.Get();
}

void CountdownOutline::SetValue(float f) {
    f = engine::Mathf::Clamp01(f);
    if (!m_SourceTaken) Start();
    if (engine::Image* ring = m_Image.Get()) ring->SetFillAmount(f);
    if (engine::Image* p = m_PointerImage1.Get()) {
        // With a clockwise ring, f = 0.25 gives -90 degrees, which takes a pointer from the top to
        // the right, where the fill ends. Turning the saved start vector, not the current
        // position, keeps errors from adding up.
        const float deg = f * 360.0f * static_cast<float>(m_ClockWise);
        p->transform()->SetLocalPosition(glm::angleAxis(glm::radians(deg), Vector3(0, 0, 1)) * m_SourceVector);
    }
    // Both bounds are exclusive: a full stop at 0 ends the warning, and a value equal to
    // m_WarningBelow does not start it.
    SetBlinking(f > 0.0f && f < m_WarningBelow);
    if (f <= 0.0f) SetEnabled(false);
}

float CountdownOutline::GetValue() const {
    const engine::Image* ring = m_Image.Get();
    return ring ? ring->fillAmount : 0.0f;
}

void CountdownOutline::SetBlinking(bool on) {
    // SetValue calls this on each tick; without the early return the sound and the blink phase
    // would start over every time.
    if (on == m_Blinking) return;
    m_Blinking = on;
    m_BlinkTime = 0.0f;
    if (on) {
        AudioManager::PlayLoopClip(kClockClip);
    } else {
        AudioManager::StopLoopClip(kClockClip);
        // A fully transparent ring keeps its colour, because painting it normal would light a ring
        // that has been faded out.
        if (engine::Image* ring = m_Image.Get(); ring && ring->color.a > 0.0f) SetColor(m_NormalColor);
    }
}

void CountdownOutline::Update() {
    if (!m_Blinking) return;
    m_BlinkTime += engine::Time::deltaTime();
    // White to the warning colour and back once a period.
    const float phase = std::fmod(m_BlinkTime, m_TwinklePeriod) / m_TwinklePeriod;
    // A triangle wave: phase 0.25 gives 0.5, phase 0.5 gives 1, and phase 0.75 gives 0.5 again.
    const float t = phase < 0.5f ? phase * 2.0f : 2.0f - phase * 2.0f;
    SetColor(engine::LerpColor(engine::Colors::white, m_WarningColor, t));
}

void CountdownOutline::SetColor(const Color& c) {
    for (engine::Image* img : {m_Image.Get(), m_PointerImage1.Get(), m_PointerImage2.Get()})
        if (img) {
            // A fade still running would overwrite the colour set here.
            engine::Tweens::Kill(img);
            img->color = c;
        }
}

void CountdownOutline::FadeTo(const Color& c) {
    for (engine::Image* img : {m_Image.Get(), m_PointerImage1.Get(), m_PointerImage2.Get()}) {
        if (!img) continue;
        engine::Tweens::Kill(img);
        // The fade takes half a second and starts from the colour the image has now, so
        // interrupting another fade causes no jump.
        engine::Tweens::To<Color>([img] { return img->color; }, [img](Color v) { img->color = v; }, c, 0.5f, img);
    }
}

void CountdownOutline::OnNewTurn(int) {
    PoolRulesStandard* rules = Rule();
    BasePlayer* current = rules ? rules->CurrentPlayer() : nullptr;
    if (current && current == player.Get()) {
        if (!enabled()) AudioManager::Ready();
        SetEnabled(true);
        SetValue(1.0f);
        // This comes last because SetValue can end a blink, which paints through SetColor and
        // would kill the fade.
        FadeTo(m_NormalColor);
    } else {
        // The blink must end before the fade starts. Left on, it would be ended by OnDisable,
        // whose SetColor would kill the fade just begun.
        SetBlinking(false);
        FadeTo(kClear);
        SetEnabled(false);
    }
}

void CountdownOutline::OnFireBall() { SetBlinking(false); }

// No clock runs once the game is over: the last shooter's ring must not stay up part-way round.
void CountdownOutline::OnGameOver(IPlayer*) {
    SetBlinking(false);
    FadeTo(kClear);
    SetEnabled(false);
}

// Stops without a fade, unlike the end of a turn or a game.
void CountdownOutline::OnMaskRiseup() {
    SetBlinking(false);
    SetEnabled(false);
}

CountdownOutline* MakeCountdownRing(engine::Transform* parent, float size) {
    const Theme::Palette& p = Theme::Get().palette;
    return MakeCountdownRing(parent, size, p.gold, p.warning);
}

CountdownOutline* MakeCountdownRing(engine::Transform* parent, float size, Color normal, Color warning) {
    ImageDef ringDef = ImageDef::Ring("CountdownOutline", RectDef::Centered({0, 0}, {size, size}), 0.12f, normal);
    ringDef.fill = ImageDef::Fill{.method = engine::Image::FillMethod::Radial360,
                                  .origin = engine::Image::Origin360Top,
                                  .clockwise = true,
                                  .amount = 0.0f};
    engine::Image* ring = BuildImage(parent, ringDef);
    // Pointer 1 starts at the top, where the fill begins; pointer 2 marks that start.
    const float r = size * 0.5f * (1.0f - 0.06f);
    for (int i = 0; i < 2; ++i) {
        const float d = i == 0 ? size * 0.16f : size * 0.1f;
        BuildImage(ring->transform(),
                   ImageDef::Ellipse(i == 0 ? "Pointer1" : "Pointer2", RectDef::Centered({0, r}, {d, d}), normal));
    }
    // Added after the pointers are built, so that Init can find them as children.
    auto* outline = ring->gameObject()->AddComponent<CountdownOutline>();
    outline->m_NormalColor = normal;
    outline->m_WarningColor = warning;
    // Stays off, ignoring countdown ticks, until OnNewTurn enables it for its player.
    outline->SetEnabled(false);
    return outline;
}

}  // namespace game
