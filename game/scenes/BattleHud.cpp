#include "game/core/CameraRoles.h"
#include "game/scenes/BattleHud.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/ConfigReaders.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/control/BallInHand.h"
#include "game/control/CueAndGuidelines.h"
#include "game/control/FireSlider.h"
#include "game/control/OperateArea.h"
#include "game/control/Siding.h"
#include "game/control/SidingAnchor.h"
#include "game/table/GameManager.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/TextArea.h"
#include "game/ui/TextTips.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

const Color kNavy(0.06f, 0.10f, 0.20f, 0.92f);
const Color kGold(1.0f, 0.80f, 0.28f, 1.0f);
const Color kWhite(1, 1, 1, 1);

int UILayer() { return engine::LayerMask::NameToLayer("UI"); }

GameObject* UI(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 pos,
               Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(UILayer());
    go->AddComponent<RectTransform>()->Set(anchorMin, anchorMax, pivot, pos, size);
    return go;
}

GameObject* Centered(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    return UI(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pivot, pos, size);
}

GameObject* Stretched(const std::string& name, Transform* parent) {
    GameObject* go = UI(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return go;
}

Image* AddImage(GameObject* go, std::shared_ptr<Sprite> sprite, Color c, bool raycast = false) {
    auto* img = go->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = c;
    img->raycastTarget = raycast;
    return img;
}

Text* AddText(GameObject* go, const std::string& s, int size, Color c, TextAnchor align = TextAnchor::MiddleCenter) {
    auto* t = go->AddComponent<Text>();
    t->SetText(s);
    t->fontSize = size;
    t->color = c;
    t->alignment = align;
    t->raycastTarget = false;
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return t;
}

// "Show" and "Hide" fade a canvas group (and its input) over 0.2 s, on real time so menus work
// while the game is paused.
engine::Animator* AddShowHide(GameObject* go, bool shown) {
    auto* group = go->GetOrAddComponent<engine::CanvasGroup>();
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
    auto* a = go->AddComponent<engine::Animator>();
    a->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    auto fade = [group](float to) {
        return engine::AnimationClip{0.2f, false, [group, to](engine::Animator& an) {
                                         group->blocksRaycasts = to > 0.5f;
                                         an.Track(engine::Tweens::To<float>([group] { return group->alpha; },
                                                                            [group](float v) { group->alpha = v; }, to, 0.2f)
                                                      ->SetEase(engine::Ease::OutCubic));
                                     }};
    };
    a->AddState(shown ? "Show" : "Hide", fade(shown ? 1.0f : 0.0f));
    a->AddState(shown ? "Hide" : "Show", fade(shown ? 0.0f : 1.0f));
    a->AddTriggerTransition("", "Show", "Show");
    a->AddTriggerTransition("", "Hide", "Hide");
    return a;
}

std::string Caption(int id, const char* fallback) {
    const std::string s = OrvLocalizationConfiguration::GetValue(id);
    return s.empty() ? std::string(fallback) : s;
}

// One guide line: outline behind, the line on top, growing along its right axis from its pivot.
void MakeLine(CueAndGuidelines::Line& l, Transform* parent, const std::string& name, float thickness, Color c) {
    GameObject* outline = Centered(name + "Outline", parent, {0, 0}, {10, thickness + 2}, {0, 0.5f});
    l.outline = outline->GetComponent<RectTransform>();
    l.outlineImage = AddImage(outline, nullptr, Color(0, 0, 0, 1));
    l.outlineImage->color = Color(0, 0, 0, 0.55f);
    GameObject* line = Centered(name, parent, {0, 0}, {10, thickness}, {0, 0.5f});
    l.line = line->GetComponent<RectTransform>();
    l.lineImage = AddImage(line, nullptr, c);
    l.offsetSize = Vector2(2, 2);
    l.offsetPositon = Vector3(-1, 0, 0);
    GameObject* tail = Centered(name + "Tail", parent, {0, 0}, {thickness * 2.2f, thickness * 2.2f});
    l.tailPoint = tail->GetComponent<RectTransform>();
    l.tailPointImage = AddImage(tail, Sprite::Ellipse(), c);
}

void BuildGuideLines(BaseUIController* hud, Transform* root) {
    GameObject* go = Stretched("CueAndGuidelines", root);
    auto* lines = go->AddComponent<CueAndGuidelines>();
    Transform* t = go->transform();
    // The flat cue: its tip at the pivot, lying behind the cue ball.
    GameObject* cue = Centered("Cue", t, {0, 0}, {520, 14}, {1.0f, 0.5f});
    Image* cueImg = AddImage(cue, Sprite::RoundedRect(7, "DefaultCue"), Color(0.93f, 0.80f, 0.55f, 1));
    cueImg->useGradient = true;
    cueImg->gradientBottom = Color(0.55f, 0.33f, 0.16f, 1);
    GameObject* tip = UI("Tip", cue->transform(), {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {10, 0});
    AddImage(tip, nullptr, Color(0.25f, 0.45f, 0.85f, 1));
    lines->m_Cue = cue->GetComponent<RectTransform>();
    lines->cueList = {cueImg->sprite};

    MakeLine(lines->m_Aim, t, "AimLine", 3, Color(1, 1, 1, 0.95f));
    MakeLine(lines->m_TargetBallDir, t, "TargetBallLine", 3, Color(1.0f, 0.9f, 0.35f, 1));
    MakeLine(lines->m_CueBallDir, t, "CueBallLine", 3, Color(0.6f, 0.85f, 1.0f, 1));

    auto& ghost = lines->m_CueBall;
    GameObject* o1 = Centered("GhostOutline", t, {0, 0}, {30, 30});
    ghost.outline = o1->GetComponent<RectTransform>();
    ghost.outlineImage = AddImage(o1, Sprite::Ring(0.12f), Color(0, 0, 0, 0.55f));
    GameObject* ring = Centered("Ghost", t, {0, 0}, {28, 28});
    ghost.line = ring->GetComponent<RectTransform>();
    ghost.lineImage = AddImage(ring, Sprite::Ring(0.1f), kWhite);
    GameObject* o2 = Centered("GhostFill", t, {0, 0}, {26, 26});
    ghost.outline2 = o2->GetComponent<RectTransform>();
    ghost.outline2Image = AddImage(o2, Sprite::Ellipse(), Color(1, 1, 1, 0.18f));
    ghost.offsetSize = Vector2(2, 2);
    ghost.offsetSize2 = Vector2(-2, -2);

    GameObject* forbidden = Centered("Forbidden", t, {0, 0}, {40, 40});
    AddImage(forbidden, Sprite::Ring(0.16f), Color(0.95f, 0.2f, 0.2f, 1));
    GameObject* bar = Centered("Bar", forbidden->transform(), {0, 0}, {34, 6});
    bar->transform()->SetLocalEulerAngles({0, 0, 45});
    AddImage(bar, nullptr, Color(0.95f, 0.2f, 0.2f, 1));
    lines->m_Forbidden = forbidden->GetComponent<RectTransform>();
    lines->m_CuePullStrength = 90.0f;
    lines->m_GuidelineOffset = 0.0f;
    hud->m_CueAndLines = lines;
}

void BuildFireSlider(BaseUIController* hud, Transform* root) {
    GameObject* go = UI("FireSlider", root, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, -10}, {100, 440});
    auto* slider = go->AddComponent<FireSlider>();
    Image* bg = AddImage(go, Sprite::RoundedRect(24), kNavy, true);
    bg->useGradient = false;
    GameObject* track = UI("Track", go->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {70, 410});
    AddImage(track, Sprite::RoundedRect(16), Color(0.02f, 0.04f, 0.09f, 0.9f));
    track->AddComponent<engine::RectMask2D>();
    // The knob fills the track; pulling it down slides it out under the mask.
    GameObject* knob = Centered("Knob", track->transform(), {0, 0}, {70, 410});
    Image* knobImg = AddImage(knob, Sprite::RoundedRect(16), Color(0.93f, 0.80f, 0.55f, 1), true);
    knobImg->useGradient = true;
    knobImg->gradientBottom = Color(0.55f, 0.33f, 0.16f, 1);
    GameObject* grip = UI("Grip", knob->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {-12, 44});
    AddImage(grip, Sprite::RoundedRect(10), kGold);
    GameObject* arrow = UI("Arrow", grip->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddText(arrow, "▼", 28, kNavy);
    auto* trig = knob->AddComponent<engine::EventTrigger>();
    trig->onDrag.Add(slider, [slider](engine::PointerEventData& e) { slider->OnFireSliderDrag(e); });
    trig->onEndDrag.Add(slider, [slider](engine::PointerEventData& e) { slider->OnFireSliderDragEnd(e); });
    // A press without a drag still counts as a release.
    trig->onBeginDrag.Add(slider, [](engine::PointerEventData&) {});
    slider->m_Background = bg;
    slider->m_SliderButton = knobImg;
    slider->m_MinColor = kNavy;
    slider->m_MaxColor = Color(0.75f, 0.16f, 0.14f, 0.95f);
    slider->m_Animator = AddShowHide(go, false);
    hud->m_FireSlider = slider;
}

void BuildSpinPanel(BaseUIController* hud, Transform* root) {
    // Narrow and between the right-hand pockets: it covers only the rail, never the bed or a pocket.
    GameObject* panel = UI("Siding", root, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-8, -10}, {136, 390});
    AddImage(panel, Sprite::RoundedRect(24), kNavy, true);
    auto* siding = panel->AddComponent<Siding>();
    GameObject* face = UI("SideBall", panel->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -66}, {112, 112});
    AddImage(face, Sprite::Ellipse(), Color(0.97f, 0.96f, 0.92f, 1), true);
    GameObject* cross = Centered("Cross", face->transform(), {0, 0}, {2, 104});
    AddImage(cross, nullptr, Color(0, 0, 0, 0.15f));
    GameObject* cross2 = Centered("Cross2", face->transform(), {0, 0}, {104, 2});
    AddImage(cross2, nullptr, Color(0, 0, 0, 0.15f));
    GameObject* anchor = Centered("Anchor", face->transform(), {0, 0}, {22, 22});
    AddImage(anchor, Sprite::Ellipse(), Color(0.85f, 0.12f, 0.12f, 1));
    auto* glide = anchor->AddComponent<SidingAnchor>();
    glide->m_AnchorO = anchor->GetComponent<RectTransform>();
    glide->m_MaxOffset = Vector2(112 * 0.5f - 22 * 0.5f);  // a touch on the edge is full spin
    auto* faceTrig = face->AddComponent<engine::EventTrigger>();
    faceTrig->onPointerDown.Add(siding, [siding](engine::PointerEventData& e) { siding->OnSiding(e); });
    faceTrig->onDrag.Add(siding, [siding](engine::PointerEventData& e) { siding->OnSiding(e); });
    faceTrig->onBeginDrag.Add(siding, [](engine::PointerEventData&) {});

    // Side view: a ball on the left, the cue raised about its tip.
    GameObject* masse = UI("Masse", panel->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {124, 180});
    AddImage(masse, Sprite::RoundedRect(16), Color(0.02f, 0.04f, 0.09f, 0.7f), true);
    GameObject* ball = UI("Ball", masse->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {24, 24}, {30, 30});
    AddImage(ball, Sprite::Ellipse(), Color(0.97f, 0.96f, 0.92f, 1));
    GameObject* icon = UI("MasseIcon", masse->transform(), {0, 0}, {0, 0}, {0, 0.5f}, {42, 24}, {76, 8});
    AddImage(icon, Sprite::RoundedRect(4), Color(1, 1, 1, 0.25f));
    GameObject* mcue = UI("MasseCue", masse->transform(), {0, 0}, {0, 0}, {0, 0.5f}, {42, 24}, {76, 10});
    AddImage(mcue, Sprite::RoundedRect(5), Color(0.93f, 0.80f, 0.55f, 1));
    GameObject* label = UI("MasseText", masse->transform(), {1, 1}, {1, 1}, {1, 1}, {-8, -6}, {80, 36});
    Text* labelText = AddText(label, "0°", 26, kGold, TextAnchor::MiddleRight);
    auto* masseTrig = masse->AddComponent<engine::EventTrigger>();
    masseTrig->onPointerDown.Add(siding, [siding](engine::PointerEventData& e) { siding->OnCueDrag(e); });
    masseTrig->onDrag.Add(siding, [siding](engine::PointerEventData& e) { siding->OnCueDrag(e); });
    masseTrig->onBeginDrag.Add(siding, [](engine::PointerEventData&) {});

    siding->m_SideballO = face->GetComponent<RectTransform>();
    siding->m_AnchorO = anchor->GetComponent<RectTransform>();
    siding->m_SidingAnchor = glide;
    siding->m_MasseText = labelText;
    siding->m_MasseCue = mcue->GetComponent<RectTransform>();
    siding->m_MasseIcon = icon->GetComponent<RectTransform>();
    hud->m_Siding = siding;
}

GameObject* MakeButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& caption,
                       int fontSize) {
    GameObject* go = Centered(name, parent, pos, size);
    AddImage(go, Sprite::RoundedRect(18), Color(0.12f, 0.20f, 0.38f, 1), true);
    go->AddComponent<engine::Button>();
    GameObject* label = Stretched("Text", go->transform());
    AddText(label, caption, fontSize, kWhite);
    return go;
}

void BuildPauseMenu(BaseUIController* hud, Transform* root) {
    GameObject* menu = Stretched("PauseMenu", root);
    GameObject* backdrop = Stretched("BlackMask", menu->transform());
    AddImage(backdrop, nullptr, Color(0, 0, 0, 0.6f), true);
    hud->m_GlobalBlackMask = AddShowHide(backdrop, false);
    GameObject* window = Centered("Window", menu->transform(), {0, 0}, {480, 420});
    AddImage(window, Sprite::RoundedRect(28), kNavy, true);
    GameObject* title = UI("Title", window->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {0, 56});
    AddText(title, Caption(512, "暂停"), 40, kGold)->fontStyle = engine::FontStyle::Bold;
    auto* resume = MakeButton("Resume", window->transform(), {0, 50}, {320, 72}, Caption(513, "继续游戏"), 32)
                       ->GetComponent<engine::Button>();
    auto* restart = MakeButton("Restart", window->transform(), {0, -40}, {320, 72}, Caption(514, "重新开始"), 32)
                        ->GetComponent<engine::Button>();
    auto* back = MakeButton("Back", window->transform(), {0, -130}, {320, 72}, Caption(521, "返回"), 32)
                     ->GetComponent<engine::Button>();
    resume->onClick.Add(hud, [hud] { hud->OnMenuButtonClick(); });
    restart->onClick.Add(hud, [hud] { hud->RestartScene(); });
    back->onClick.Add(hud, [hud] { hud->Back2MainScene(); });
    hud->pauseMenu = menu;
}

void RegisterTipTemplate() {
    engine::Resources::Register("UI/BattleScene/TextTips", [](Transform* parent) {
        GameObject* go = Centered("TextTips", parent, {0, 0}, {420, 48});
        auto* tip = go->AddComponent<TextTips>();
        Text* t = AddText(go, "", 30, kWhite);
        t->fontStyle = engine::FontStyle::Bold;
        t->outlineWidth = 2.0f;
        tip->m_Text = t;
        return go;
    });
}

}  // namespace

void BuildBattleHud(const BattleHudOptions& options) {
    (void)options;
    EnsureConfigReaders();
    RegisterTipTemplate();
    const int ui = UILayer();
    // The table camera leaves the HUD to its own camera.
    for (engine::Camera* c : engine::Camera::allCameras())
        if (c->gameObject()->name() == "TableCamera") c->cullingMask &= ~(1 << ui);

    GameObject* camGo = GameObject::Create("UICamera");
    camGo->transform()->SetPosition({0, 0, -1000});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->role = CameraRoles::UI;
    cam->orthographic = true;
    cam->orthographicSize = 360.0f;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 300.0f;
    cam->clearFlags = engine::CameraClearFlags::Depth;
    cam->cullingMask = 1 << ui;
    cam->depth = 1;

    GameObject* canvasGo = GameObject::Create("BattleCanvas");
    canvasGo->SetLayer(ui);
    canvasGo->AddComponent<RectTransform>();
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 100.0f;
    canvas->matchWidthOrHeight = 1.0f;  // landscape: the height is fixed, wide screens get more table
    canvas->UpdateLayout();
    auto* hud = canvasGo->AddComponent<BaseUIController>();
    hud->m_UICamera = cam;
    Transform* root = canvasGo->transform();

    // Touch area first so that every control lies above it.
    GameObject* area = Stretched("OperateArea", root);
    AddImage(area, nullptr, Color(0, 0, 0, 0), true);
    auto* op = area->AddComponent<OperateArea>();
    auto* trig = area->AddComponent<engine::EventTrigger>();
    trig->onBeginDrag.Add(op, [op](engine::PointerEventData& e) { op->OnAreaDragBegin(e); });
    trig->onDrag.Add(op, [op](engine::PointerEventData& e) { op->OnAreaDrag(e); });
    trig->onEndDrag.Add(op, [op](engine::PointerEventData& e) { op->OnAreaDragEnd(e); });
    trig->onPointerClick.Add(op, [op](engine::PointerEventData& e) { op->OnAreaPointerClick(e); });
    hud->m_CueOperateArea = op;

    BuildGuideLines(hud, root);

    GameObject* handGo = Centered("BallInHand", root, {0, 0}, {64, 64});
    auto* hand = handGo->AddComponent<BallInHand>();
    hand->m_Image = AddImage(handGo, Sprite::Ring(0.14f), kWhite);
    GameObject* handIcon = Stretched("Hand", handGo->transform());
    AddText(handIcon, "✋", 26, kWhite);
    hand->m_Animator = AddShowHide(handGo, false);
    hud->m_Hand = hand;

    BuildFireSlider(hud, root);
    BuildSpinPanel(hud, root);

    GameObject* top = UI("TopMenuRoot", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 110});
    hud->m_TopMenuRoot = top->transform();
    if (GameObject* owner = GameObject::Find("8Ball"))
        if (auto* gm = owner->GetComponent<GameManager>()) gm->m_TopMenuRoot = top;

    GameObject* msg = UI("TextArea", root, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -118}, {760, 56});
    AddImage(msg, Sprite::RoundedRect(20), Color(0.06f, 0.10f, 0.20f, 0.8f));
    auto* area2 = msg->AddComponent<TextArea>();
    area2->m_Group = msg->AddComponent<engine::CanvasGroup>();
    area2->m_Group->blocksRaycasts = false;
    GameObject* msgText = Stretched("Text", msg->transform());
    area2->m_Text = AddText(msgText, "", 30, kWhite);
    hud->m_Text = area2;

    // While balls roll the controls take no input and look dimmed.
    GameObject* mask = Stretched("GlobalMask", root);
    AddImage(mask, nullptr, Color(0, 0, 0, 0), true);
    GameObject* dimL = UI("DimSlider", mask->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, -10}, {100, 440});
    AddImage(dimL, Sprite::RoundedRect(24), Color(0, 0, 0, 0.45f));
    GameObject* dimR = UI("DimSpin", mask->transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-8, -10}, {136, 390});
    AddImage(dimR, Sprite::RoundedRect(24), Color(0, 0, 0, 0.45f));
    mask->SetActive(false);
    hud->m_GlobalMask = mask;

    GameObject* pause = UI("PauseButton", root, {0, 1}, {0, 1}, {0, 1}, {16, -16}, {80, 80});
    AddImage(pause, Sprite::RoundedRect(20), kNavy, true);
    pause->AddComponent<engine::Button>()->onClick.Add(hud, [hud] { hud->OnMenuButtonClick(); });
    GameObject* bars = Stretched("Icon", pause->transform());
    AddText(bars, "II", 36, kWhite)->fontStyle = engine::FontStyle::Bold;
    GameObject* pauseCaption = UI("Caption", pause->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -2}, {120, 28});
    AddText(pauseCaption, Caption(512, "暂停"), 24, kWhite);

    hud->m_Tips = "UI/BattleScene/TextTips";
    BuildPauseMenu(hud, root);

    GameObject* fade = Stretched("FadeMask", root);
    Image* fadeImg = AddImage(fade, nullptr, Color(0.02f, 0.03f, 0.06f, 1));
    hud->m_FadeMask = fade;
    engine::Tweens::To<float>([fadeImg] { return fadeImg->color.a; }, [fadeImg](float a) { fadeImg->color.a = a; }, 0.0f,
                              0.4f, fadeImg)
        ->SetUnscaled()
        ->OnComplete([fade] { fade->SetActive(false); });

    hud->m_CueAndLines->Init();
    hud->Init();
}

}  // namespace game
