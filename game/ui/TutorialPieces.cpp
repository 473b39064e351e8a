#include "game/ui/TutorialPieces.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "game/control/FireSlider.h"
#include "game/control/PoolCue.h"
#include "game/core/ConstantData.h"
#include "game/table/Pools.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// The texts of the two tutorials, until the table has them.
std::string TutorialText(int id) {
    // The localization table wins and the literals fill in for ids it returns empty. An id found
    // in neither gives an empty string, which ShowBubble takes as "keep the present text".
    std::string s = OrvLocalizationConfiguration::GetValue(id);
    if (!s.empty()) return s;
    switch (id) {
        case 140: return "点击你想打的球";
        case 141: return "拖动球杆，对准右上角的球袋";
        case 142: return "向下拉力量条，松手击球";
        case 143: return "点击这颗球";
        case 144: return "打开加塞面板";
        case 145: return "把击球点拖到最下方";
        case 146: return "把球杆抬到64°";
        case 147: return "拉动力量条出杆";
        default: return {};
    }
}

// One speech bubble: a rounded panel with a text, faded as a whole through the text's alpha.
engine::Text* Bubble(Transform* parent, const char* name, Vector2 at) {
    // The text is returned rather than the panel. SetTextAlpha finds the panel as the text's
    // parent, so the text must stay its direct child.
    const Theme& theme = Theme::Get();
    engine::Image* panel = BuildImage(parent, ImageDef::RoundedRect(name, RectDef::At({0.5f, 1}, {0.5f, 1}, at, {560, 100}), theme.radius.control,
                                                                    theme.palette.chrome));
    // Stretched along the left side: 10 wide and 16 less than the panel's height, so 84 of 100.
    BuildImage(panel->transform(), ImageDef::RoundedRect("Edge", RectDef::Span({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {10, -16}), 4, theme.palette.gold));
    // Touches on a bubble fall through to the touch area it covers.
    panel->gameObject()->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    engine::Text* text = BuildText(panel->transform(), {.name = "Text", .rect = RectDef::Fill(10), .size = theme.text.body, .wrap = true});
    // Two lines of the longest lesson fit; a longer one spills rather than losing its end.
    text->verticalOverflow = engine::VerticalWrapMode::Overflow;
    return text;
}

// The hand's demonstration of each state, played on the picture inside the hand so that the hand
// itself can be put where the step needs it.
engine::AnimationClip HandClip(const std::string& state, Transform* picture) {
    // The drags below move for 1.0 s of this 1.2 s loop, so the hand rests 0.2 s before it starts
    // again.
    engine::AnimationClip clip;
    clip.loop = true;
    clip.length = 1.2f;
    auto move = [picture](Vector3 from, Vector3 to, float t) {
        // Captured by value, because the clip runs long after from, to and t are gone. Position
        // and scale are both reset first, since the state before may have left the picture moved
        // or shrunk.
        return [picture, from, to, t](engine::Animator& a) {
            picture->SetLocalPosition(from);
            picture->SetLocalScale(Vector3(1.0f));
            a.Track(engine::Tweens::LocalMove(picture, to, t)->SetEase(engine::Ease::InOutQuad));
        };
    };
    // The picture shrinks to 0.8 over 0.4 s, half the clip, then holds until the loop resets it to
    // full size.
    if (state == "Click" || state == "Click2") {
        clip.length = 0.8f;
        clip.play = [picture](engine::Animator& a) {
            picture->SetLocalPosition(Vector3(6, -8, 0));
            picture->SetLocalScale(Vector3(1.0f));
            a.Track(engine::Tweens::Scale(picture, 0.8f, 0.4f)->SetEase(engine::Ease::InOutQuad));
        };
    } else if (state == "DragCue") {
        clip.play = move({-80, -40, 0}, {80, -40, 0}, 1.0f);
    } else if (state == "DragPower") {
        clip.play = move({0, 0, 0}, {0, -220, 0}, 1.0f);
    } else if (state == "MasseShot") {
        clip.play = move({20, -20, 0}, {20, -70, 0}, 1.0f);
    } else if (state == "English") {
        clip.play = move({0, 0, 0}, {-50, 50, 0}, 1.0f);
    } else {
        // "Idle" and unknown names get no play callback, so their clip moves nothing.
        clip.loop = false;
        clip.length = 0.0f;
    }
    return clip;
}

}  // namespace

bool TutorialOverlay::InState(const char* state) const {
    // Without an animator the answer is false, which keeps the slider methods below shut.
    engine::Animator* a = m_Animator.Get();
    return a && a->IsInState(state);
}

void TutorialOverlay::SetUp() {
    m_Step = 0;
    // Set at once rather than faded, so the first FadeText starts from this alpha.
    for (auto& t : m_Texts) SetTextAlpha(t.Get(), kHiddenAlpha);
    gameObject()->SetName(ConstantData::TutorialObjectName);
}

void TutorialOverlay::FirstFrame() {
    FireSlider* slider = BaseUIController::fireSlider();
    if (engine::RectTransform* sim = m_SliderSimulation.Get(); sim && slider) {
        engine::Transform* t = slider->transform();
        if (auto* rt = slider->gameObject()->GetComponent<engine::RectTransform>()) {
            sim->SetPivot(rt->pivot());
            sim->SetSizeDelta(rt->rect().size());
        }
        sim->transform()->SetPosition(t->position());
    }
    ShowBubble(0, TutorialText(TextId::TutorialFirst));
    Next();
}

void TutorialOverlay::NextHead(const char* stepParameter, int textBase) {
    ++m_Step;
    if (engine::Animator* a = m_Animator.Get()) a->SetInteger(stepParameter, m_Step);
    // Odd steps use bubble 1 and even steps bubble 0, so the new text never overwrites the one
    // fading out. With a textBase of 139, step 3 puts text 142 in bubble 1 and fades bubble 0.
    const int shown = m_Step % 2;
    ShowBubble(shown, TutorialText(m_Step + textBase));
    FadeText(m_Texts[1 - shown].Get(), 0.0f);
}

void TutorialOverlay::ShowBubble(int index, const std::string& text) {
    engine::Text* t = m_Texts[index].Get();
    if (!t) return;
    // An empty text leaves the old words in place, but the bubble still fades in.
    if (!text.empty()) t->SetText(text);
    FadeText(t, 1.0f);
}

// The bubble behind the text fades with it.
void TutorialOverlay::SetTextAlpha(engine::Text* text, float alpha) {
    if (!text) return;
    text->color.a = alpha;
    engine::Transform* parent = text->transform()->parent();
    // Scaled by the theme's own alpha so the panel keeps its translucency: a chrome alpha of 0.9
    // at half fade gives 0.45.
    if (auto* bubble = parent ? parent->gameObject()->GetComponent<engine::Image>() : nullptr) bubble->color.a = Theme::Get().palette.chrome.a * alpha;
}

void TutorialOverlay::FadeText(engine::Text* text, float alpha) {
    if (!text) return;
    // Ends the fade still running on this text, which is the target given to the tween below. Two
    // at once would both write the alpha each frame. The new fade starts from the current alpha,
    // so cutting one short causes no jump.
    engine::Tweens::Kill(text);
    engine::Tweens::To<float>([text] { return text->color.a; }, [text](float v) { SetTextAlpha(text, v); }, alpha, kFade, text)->SetUnscaled();
}

void TutorialOverlay::HandToWorld(const Vector3& uiWorld) {
    // The hand keeps its own z; only x and y follow the target.
    if (Transform* h = m_Hand.Get()) h->SetPosition(Vector3(uiWorld.x, uiWorld.y, h->position().z));
}

void TutorialOverlay::HandToSlider() {
    FireSlider* slider = BaseUIController::fireSlider();
    engine::RectTransform* knob = slider ? slider->sliderTrans() : nullptr;
    if (!knob || !knob->transform()->parent()) return;
    const float h = knob->rect().height;
    // The knob's local position is in its parent's space, so the offset is added there and the
    // parent converts the sum. For a knob 100 high the point is 30 right of and 20 above its
    // pivot, which is 30 below the top edge if the pivot is central.
    HandToWorld(knob->transform()->parent()->TransformPoint(knob->transform()->localPosition() + Vector3(30, h / 2 - 30, 0)));
}

void TutorialOverlay::DestroySelf() { engine::Destroy(gameObject()); }

// Creation order is drawing order: the touch area lies at the bottom, then the slider copy, the
// bubbles and the hand on top.
TutorialParts BuildTutorialParts(Transform* parent, const char* stepParameter, const std::vector<std::string>& states) {
    const Theme& theme = Theme::Get();
    TutorialParts parts;
    engine::RectTransform* root = BuildRect(parent, "Tutorial");
    parts.root = root->gameObject();
    Transform* t = root->transform();
    // Over everything the HUD has: nothing reaches it except what the tutorial hands on.
    engine::Image* screen = BuildImage(t, {.name = "TouchArea", .color = theme.palette.clear, .raycastTarget = true});
    parts.screen = screen->gameObject()->AddComponent<TutorialTouchArea>();
    // Made after the full-screen area, so it gets the pointer first where they overlap. The size
    // here is provisional; FirstFrame replaces it with the real slider's.
    engine::Image* slider = BuildImage(t, ImageDef::RoundedRect("SliderSimulation", RectDef::Centered({0, 0}, {100, 440}), theme.radius.panel,
                                                                engine::Color{1.0f, 0.8f, 0.28f, 0.12f})
                                              .TakingPointer());
    parts.slider = slider->gameObject()->AddComponent<TutorialTouchArea>();
    // Over the upper cloth, left of centre (level 1-1's ball lies to the right), clear of the
    // cushions and pockets.
    const Vector2 bubbleAt(-80.0f, -(theme.battle.topBar + 112));
    // Both bubbles share one place, so a swap reads as the text changing.
    parts.texts[0] = Bubble(t, "Bubble0", bubbleAt);
    parts.texts[1] = Bubble(t, "Bubble1", bubbleAt);

    engine::RectTransform* hand = BuildRect(t, "Hand", RectDef::Centered({0, 0}, {96, 96}));
    // Does not take the pointer, so the hand can lie over a control without blocking it.
    engine::Image* picture = BuildImage(hand->transform(), {.name = "Picture", .rect = RectDef::Centered({0, 0}, {96, 96}),
                                                            .sprite = engine::Sprite::Find("UI/HandMarker"), .color = theme.palette.gold});
    picture->rectTransform()->SetPivot({0.35f, 0.9f});  // the fingertip is where the hand points
    parts.hand = hand->transform();
    auto* a = hand->gameObject()->AddComponent<engine::Animator>();
    a->AddState("Idle", HandClip("Idle", picture->transform()));
    for (size_t i = 0; i < states.size(); ++i) {
        // A state may serve several steps: its clip is added once, but each step gets a
        // transition. With {"Click", "DragCue", "Click"}, steps 1 and 3 both lead to "Click".
        if (!a->HasState(states[i])) a->AddState(states[i], HandClip(states[i], picture->transform()));
        engine::AnimatorTransition tr;
        tr.to = states[i];
        // Steps count from 1 because 0 is the value SetUp leaves before the first Next.
        tr.conditions.push_back({engine::AnimatorConditionMode::Equals, stepParameter, static_cast<float>(i + 1)});
        a->AddTransition(tr);
    }
    parts.animator = a;
    return parts;
}

void TutorialOverlay::PassSliderDrag(engine::PointerEventData& e) {
    if (!InState("DragPower")) return;
    if (FireSlider* s = BaseUIController::fireSlider()) s->OnFireSliderDrag(e);
}

void TutorialOverlay::ShootOnSliderRelease(engine::PointerEventData& e, float minRelease, float strength) {
    if (!InState("DragPower")) return;
    FireSlider* s = BaseUIController::fireSlider();
    // The pull must exceed minRelease; a release exactly at it neither shoots nor moves the step
    // on. The negated comparison also turns away NaN.
    if (!s || !(s->lastValue() > minRelease)) return;
    // The release takes the shot as the cue stands, so the lesson's strength is set first.
    if (PoolCue* cue = Pools::CurrentCue()) cue->m_powerScalar = strength;
    s->OnFireSliderDragEnd(e);
    Next();
}

}  // namespace game
