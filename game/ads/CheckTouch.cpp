/*
 * Runs a chest screen whose bar rises with taps and sinks with every physics step. Show builds the
 * screen once under the advert canvas, then resets and reuses it. Tap and FixedUpdate both go
 * through SetBar, which calls CheckValue only when the bar has moved. Crossing the two thresholds
 * asks the bridge for adverts, and the second also starts the delayed ending that hides the screen
 * and runs the caller's action.
 */
#include "game/ads/CheckTouch.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldLocal.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdCanvas.h"
#include "game/ads/AndroidTool.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {
engine::WorldLocal<engine::Handle<CheckTouch>> g_instance;

// The component is added before the parts exist, so its handles are filled in as each part is
// built.
GameObject* BuildChestScreen(Transform* parent) {
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;
    engine::Image* back = BuildImage(parent, {.name = "ChestTouch", .color = p.backdrop, .raycastTarget = true});
    GameObject* root = back->gameObject();
    auto* screen = root->AddComponent<CheckTouch>();
    Transform* t = root->transform();
    BuildText(t, {.name = "Title", .rect = RectDef::At({0.5f, 1}, {0.5f, 1}, {0, -60}, {800, 60}), .text = "点击宝箱，打开奖励！",
                  .size = theme.text.title, .title = true, .color = p.gold, .style = engine::FontStyle::Bold});
    // A glow that turns behind the chest.
    engine::Image* glow = BuildImage(t, ImageDef::Ring("Glow", RectDef::Centered({0, 40}, {300, 300}), 0.2f, engine::Color{1.0f, 0.85f, 0.3f, 0.35f}));
    BuildImage(glow->transform(), {.name = "Ray", .rect = RectDef::Centered({0, 0}, {300, 14}), .color = engine::Color{1.0f, 0.85f, 0.3f, 0.25f}});
    BuildImage(glow->transform(), {.name = "Ray2", .rect = RectDef::Centered({0, 0}, {14, 300}), .color = engine::Color{1.0f, 0.85f, 0.3f, 0.25f}});
    screen->m_Background = glow->transform();

    ButtonDef chest;
    chest.name = "Chest";
    chest.rect = RectDef::Centered({0, 40}, {200, 150});
    chest.image = ImageDef::RoundedRect("Chest", {}, theme.radius.control, p.wood);
    chest.onClick = [screen] { screen->Tap(); };
    engine::Button* button = BuildButton(t, chest);
    Transform* c = button->transform();
    BuildImage(c, ImageDef::RoundedRect("Lid", RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 56}), theme.radius.control,
                                        engine::Color{0.5f, 0.28f, 0.12f, 1}));
    BuildImage(c, {.name = "Band", .rect = RectDef::Span({0, 0.62f}, {1, 0.62f}, {0.5f, 0.5f}, {0, 0}, {0, 10}), .color = p.gold});
    BuildImage(c, ImageDef::RoundedRect("Lock", RectDef::Centered({0, 18}, {34, 40}), 6, p.gold));
    screen->m_Chest = c;

    BuildImage(t, ImageDef::RoundedRect("BarTrack", RectDef::Centered({0, -120}, {520, 28}), 14, p.well));
    // The fill is pivoted on its left edge at -260, half of the 520 width, so it covers the track
    // exactly at scale 1 and shrinks towards the left.
    engine::Image* fill = BuildImage(t, ImageDef::RoundedRect("BarFill", RectDef::Centered({-260, -120}, {520, 28}, {0, 0.5f}), 14, p.gold));
    screen->m_BarFill = fill->transform();
    BuildText(t, {.name = "Hint", .rect = RectDef::Centered({0, -170}, {700, 40}), .text = "连续点击装满进度条", .size = theme.text.body});
    return root;
}
}  // namespace

CheckTouch* CheckTouch::instance() { return g_instance.Get(); }

// An existing screen is reused, hidden or not. If none can be built, the action is dropped without
// being run.
void CheckTouch::Show(std::function<void()> action) {
    if (!engine::Resources::Has(kTemplate)) engine::Resources::Register(kTemplate, BuildChestScreen);
    CheckTouch* screen = instance();
    if (!screen) {
        GameObject* go = engine::Resources::Instantiate(kTemplate, AdCanvas::Root());
        screen = go ? go->GetComponent<CheckTouch>() : nullptr;
        if (!screen) return;
    }
    screen->Reset(std::move(action));
    screen->gameObject()->SetActive(true);
}

void CheckTouch::Awake() {
    g_instance = this;
    if (Transform* c = m_Chest.Get()) m_ChestStart = c->localPosition();
}

// Writes the bar and its scale directly, because SetBar returns early when the bar is already 0
// and would leave a new screen's fill at full width.
void CheckTouch::Reset(std::function<void()> action) {
    m_Action = std::move(action);
    m_Interstitial = m_Video = false;
    m_Bar = 0.0f;
    if (Transform* f = m_BarFill.Get()) f->SetLocalScale({0.0f, 1.0f, 1.0f});
    if (Transform* c = m_Chest.Get()) {
        // Covers an Awake that ran before the builder had set m_Chest; a zero vector means the
        // start is not known yet.
        if (m_ChestStart == Vector3(0.0f)) m_ChestStart = c->localPosition();
    }
}

void CheckTouch::FixedUpdate() {
    // At 0.0005 a step, 200 steps undo one tap. A single step between the first two taps leaves
    // 0.1995, so the interstitial then waits for the third.
    SetBar(m_Bar - kDrain);
    const float dt = engine::Time::fixedDeltaTime();
    if (Transform* b = m_Background.Get()) {
        Vector3 e = b->localEulerAngles();
        e.z += kSpin * dt;
        b->SetLocalEulerAngles(e);
    }
    if (Transform* c = m_Chest.Get()) {
        m_Blend += dt;
        if (m_Blend >= 1.0f) {
            m_Blend = 0.0f;
            m_Rising = !m_Rising;
        }
        // Goes from 0.8 to 1.2 in one second and back in the next, meeting at the turns without a
        // jump. It scales the height: a start of 40 swings between 32 and 48.
        const float k = m_Rising ? 0.8f + 0.4f * m_Blend : 1.2f - 0.4f * m_Blend;
        c->SetLocalPosition({m_ChestStart.x, m_ChestStart.y * k, m_ChestStart.z});
    }
}

void CheckTouch::Tap() { SetBar(m_Bar + kTapGain); }

void CheckTouch::SetBar(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    // An empty bar that drains further stops here, so idle steps do not reach the bridge.
    if (value == m_Bar) return;
    m_Bar = value;
    if (Transform* f = m_BarFill.Get()) f->SetLocalScale({m_Bar, 1.0f, 1.0f});
    CheckValue();
}

// Both tests can pass in one call if the bar jumps far enough. The flags are set even while
// shielded, so each threshold counts once until the next Reset, although the bar may sink and rise
// past it again.
void CheckTouch::CheckValue() {
    AndroidTool* bridge = AndroidTool::single();
    if (!m_Interstitial && m_Bar >= kInterstitialAt) {
        m_Interstitial = true;
        if (!bridge->ShieldAddress) bridge->ChaPing();
    }
    if (!m_Video && m_Bar >= kVideoAt) {
        m_Video = true;
        // Nothing waits for this video: the ending below is timed by kActionDelay alone and also
        // runs when shielded.
        if (!bridge->ShieldAddress) bridge->CallAdEvent(AndroidToolEnum::None, [] {});
        struct Later {
            static engine::Routine Run(engine::Handle<CheckTouch> self) {
                co_await engine::WaitReal(kActionDelay);
                CheckTouch* s = self.Get();
                if (!s) co_return;
                // The action is taken out and the screen hidden before it runs, so an action that
                // calls Show again keeps its new action and a visible screen.
                auto action = std::move(s->m_Action);
                s->gameObject()->SetActive(false);
                if (action) action();
            }
        };
        // On the bridge, not on this object: hiding the screen must not stop its own ending.
        bridge->StartRoutine(Later::Run(engine::Handle<CheckTouch>(this)));
    }
}

}  // namespace game
