/*
 * Builds the battle HUD as one canvas with its own camera and hands its controls to
 * BaseUIController. BuildBattleHud does this through the helpers of the unnamed namespace: a
 * helper creates images under the canvas root, adds the control's component, fills its pointers
 * and stores it in a field of the hud. Input travels from an EventTrigger on an image through a
 * small lambda to that component. The order of the build calls is also the stacking order, since
 * what is added later to the root lies above what came before. The Init calls come at the very
 * end, when the pointers they may need are set.
 */
#include "game/scenes/BattleHud.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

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
#include "game/art/ArtTexture.h"
#include "game/art/TableShapes.h"
#include "game/config/ConfigReaders.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/control/BallInHand.h"
#include "game/control/CueAndGuidelines.h"
#include "game/control/FireSlider.h"
#include "game/control/OperateArea.h"
#include "game/control/Siding.h"
#include "game/control/SidingAnchor.h"
#include "game/meta/CueLooks.h"
#include "game/meta/UIToolBar.h"
#include "game/table/GameManager.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/FineAimStrip.h"
#include "game/ui/RiseMask.h"
#include "game/ui/TextArea.h"
#include "game/ui/TextTips.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"
#include "game/ui/SettlementUIManager.h"
#include "game/scenes/UICamera.h"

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

// Gives the layer's index, not a mask; BuildBattleHud shifts 1 by it to get the bit in a culling
// mask.
int UILayer() { return engine::LayerMask::NameToLayer("UI"); }

// The power slider and the spin panel, and the dimmers that cover them while balls roll.
// Each in its own column at the side (Theme::battle): the table camera fits the table between them.
const RectDef kSliderRect = RectDef::At({0, 0.5f}, {0, 0.5f}, {10, -10}, {100, 440});
// Anchor and pivot are both on the right edge, so the negative x moves the panel inwards: it
// covers the units from 144 to 8 left of that edge, as the slider covers 10 to 110 from the left
// one.
const RectDef kSpinRect = RectDef::At({1, 0.5f}, {1, 0.5f}, {-8, -10}, {136, 390});

// An id with no text gives an empty string, and the fallback then keeps the button or title from
// being blank. BuildBattleHud calls EnsureConfigReaders before the first caption is looked up.
std::string Caption(int id, const char* fallback) {
    const std::string s = OrvLocalizationConfiguration::GetValue(id);
    return s.empty() ? std::string(fallback) : s;
}

// One guide line: outline behind, the line on top, growing along its right axis from its pivot.
void MakeLine(CueAndGuidelines::Line& l, Transform* parent, const std::string& name, float thickness, Color c) {
    const Theme::Palette& p = Theme::Get().palette;
    // Built before the line, so it is drawn beneath it. A line of thickness 3 gets an outline 5
    // high, which leaves 1 unit showing on either side.
    l.outlineImage = BuildImage(parent, {.name = name + "Outline",
                                         .rect = RectDef::Centered({0, 0}, {10, thickness + 2}, {0, 0.5f}),
                                         .color = p.lineOutline});
    l.outline = l.outlineImage->rectTransform();
    l.lineImage = BuildImage(parent, {.name = name, .rect = RectDef::Centered({0, 0}, {10, thickness}, {0, 0.5f}), .color = c});
    l.line = l.lineImage->rectTransform();
    // The 2 matches the extra thickness given to the outline above. As the pivot is at the left
    // end, moving back by 1 splits 2 units of extra length into 1 at either end.
    l.offsetSize = Vector2(2, 2);
    l.offsetPositon = Vector3(-1, 0, 0);
    // A dot a little wider than the line: thickness 3 gives a diameter of 6.6.
    l.tailPointImage = BuildImage(parent, ImageDef::Ellipse(name + "Tail", RectDef::Centered({0, 0}, Vector2(thickness * 2.2f)), c));
    l.tailPoint = l.tailPointImage->rectTransform();
}

// Puts the cue, the three lines, the ghost ball and the forbidden mark under one clipped area.
// BuildBattleHud later calls Init through hud->m_CueAndLines, so the component's parts have to be
// filled in here first.
void BuildGuideLines(BaseUIController* hud, Transform* root) {
    const Theme::Palette& p = Theme::Get().palette;
    // The cue and its lines are clipped to what the HUD's bands leave free: a cue that reaches past
    // the table goes under the columns and the top menu, never over them or seen through them.
    const Theme::BattleLayout& band = Theme::Get().battle;
    // The free area is the canvas made smaller by the bars and moved by half their difference.
    // With side bars of 120 and 150 it is 270 narrower and its centre moves 15 to the left, so its
    // left edge lies at -15 + 135 = 120 from the canvas edge and its right edge at 150. Vertically
    // the same sum takes the whole cut from the top and leaves the bottom edge in place.
    const Vector2 shift((band.leftBar - band.rightBar) * 0.5f, -band.topBar * 0.5f);
    const Vector2 cut(band.leftBar + band.rightBar, band.topBar);
    Transform* free = BuildRect(root, "PlayArea", RectDef::Span({0, 0}, {1, 1}, {0.5f, 0.5f}, shift, -cut))->transform();
    // The mask clips what hangs below this object, so the cue and lines must stay its descendants;
    // a line parented to the root would be drawn over the side columns.
    free->gameObject()->AddComponent<engine::RectMask2D>();
    // The lines' own rect stays the whole canvas, as their placement expects.
    GameObject* go = BuildRect(free, "CueAndGuidelines", RectDef::Span({0, 0}, {1, 1}, {0.5f, 0.5f}, -shift, cut))->gameObject();
    auto* lines = go->AddComponent<CueAndGuidelines>();
    Transform* t = go->transform();
    // The flat cue: its tip at the pivot, lying behind the cue ball. Painted larger than it is ever
    // drawn, so it stays crisp at any window size.
    static const std::shared_ptr<Sprite> cueSprite =
        Sprite::FromTexture(MakeTexture(CueStick(1024, 32), "DefaultCue"), "DefaultCue");
    // The rect keeps nearly the proportions of the texture (540 / 17 and 1024 / 32 are both about
    // 32), so the picture is not visibly stretched.
    Image* cueImg = BuildImage(t, {.name = "Cue",
                                   .rect = RectDef::Centered({0, 0}, {540, 17}, {1.0f, 0.5f}),
                                   .sprite = cueSprite,
                                   .color = engine::Colors::white});
    lines->m_Cue = cueImg->rectTransform();
    // The starter cue always takes index 0. Names whose sprite is not found are skipped below, so
    // later indices need not match the positions in CueLooks::Names().
    lines->cueList = {cueImg->sprite};
    // The cue in use ("USE_CUE") is drawn with its own picture; the starter cue keeps the one above.
    for (const std::string& name : CueLooks::Names())
        if (auto look = Sprite::Find(name)) lines->cueList.push_back(look);
    // A static member: it applies to all CueAndGuidelines objects and stays set after this HUD is
    // gone.
    CueAndGuidelines::cueIconOf = CueLooks::SpriteNameOf;

    MakeLine(lines->m_Aim, t, "AimLine", 3, p.aimLine);
    MakeLine(lines->m_TargetBallDir, t, "TargetBallLine", 3, p.targetBallLine);
    MakeLine(lines->m_CueBallDir, t, "CueBallLine", 3, p.cueBallLine);

    // The reference matters: the assignments below must fill the component's own member, not a
    // copy of it.
    auto& ghost = lines->m_CueBall;
    ghost.outlineImage = BuildImage(t, ImageDef::Ring("GhostOutline", RectDef::Centered({0, 0}, {30, 30}), 0.12f, p.lineOutline));
    ghost.outline = ghost.outlineImage->rectTransform();
    ghost.lineImage = BuildImage(t, ImageDef::Ring("Ghost", RectDef::Centered({0, 0}, {28, 28}), 0.1f, p.marker));
    ghost.line = ghost.lineImage->rectTransform();
    ghost.outline2Image = BuildImage(t, ImageDef::Ellipse("GhostFill", RectDef::Centered({0, 0}, {26, 26}), p.ghostFill));
    ghost.outline2 = ghost.outline2Image->rectTransform();
    // Measured from the 28-unit ring: 28 + 2 is the outline's 30 and 28 - 2 is the fill's 26.
    // Change these offsets together with the sizes above.
    ghost.offsetSize = Vector2(2, 2);
    ghost.offsetSize2 = Vector2(-2, -2);

    Image* forbidden = BuildImage(t, ImageDef::Ring("Forbidden", RectDef::Centered({0, 0}, {40, 40}), 0.16f, p.warning));
    // A child of the ring, so it moves and is shown or hidden with it. Its length of 34 stays
    // within the ring's 40.
    Image* bar = BuildImage(forbidden->transform(), {.name = "Bar", .rect = RectDef::Centered({0, 0}, {34, 6}), .color = p.warning});
    bar->transform()->SetLocalEulerAngles({0, 0, 45});
    lines->m_Forbidden = forbidden->rectTransform();
    lines->m_CuePullStrength = 90.0f;
    lines->m_GuidelineOffset = 0.0f;
    hud->m_CueAndLines = lines;
}

// The FireSlider component sits on the panel, while the drags are caught by the knob inside the
// track; the lambdas carry them from one to the other.
void BuildFireSlider(BaseUIController* hud, Transform* root) {
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;
    ImageDef ground = ImageDef::Panel();
    ground.name = "FireSlider";
    ground.rect = kSliderRect;
    Image* bg = BuildImage(root, ground);
    GameObject* go = bg->gameObject();
    auto* slider = go->AddComponent<FireSlider>();
    Image* track = BuildImage(go->transform(), ImageDef::RoundedRect("Track", RectDef::Centered({0, 0}, {70, 410}), theme.radius.inset, p.well));
    track->gameObject()->AddComponent<engine::RectMask2D>();
    // The knob fills the track; pulling it down slides it out under the mask.
    ImageDef knobDef = ImageDef::RoundedRect("Knob", RectDef::Centered({0, 0}, {70, 410}), theme.radius.inset, p.cueMaple).TakingPointer();
    knobDef.gradientBottom = p.cueButt;
    Image* knobImg = BuildImage(track->transform(), knobDef);
    GameObject* knob = knobImg->gameObject();
    // Stretched along the knob's top edge: 12 narrower than the knob's 70 makes it 58 wide with 6
    // free on either side, and it starts 6 below the top. As a child of the knob it slides along
    // with it.
    Image* grip = BuildImage(knob->transform(), ImageDef::RoundedRect("Grip", RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {-12, 44}),
                                                       theme.radius.small, p.gold));
    BuildText(grip->transform(), {.name = "Arrow", .text = "▼", .size = 28, .color = p.chrome});
    auto* trig = knob->AddComponent<engine::EventTrigger>();
    trig->onDrag.Add(slider, [slider](engine::PointerEventData& e) { slider->OnFireSliderDrag(e); });
    trig->onEndDrag.Add(slider, [slider](engine::PointerEventData& e) { slider->OnFireSliderDragEnd(e); });
    // A press without a drag still counts as a release.
    trig->onBeginDrag.Add(slider, [](engine::PointerEventData&) {});
    slider->m_Background = bg;
    slider->m_SliderButton = knobImg;
    slider->m_MinColor = p.chrome;
    slider->m_MaxColor = p.warningDeep;
    slider->m_Animator = AddShowHide(go, false);
    hud->m_FireSlider = slider;
}

// Two pointer areas feed one Siding component: the round face calls OnSiding and the side view
// below it calls OnCueDrag. Both listen to press as well as drag, so a single tap sets a value
// too. In the panel's height of 390 the face takes 10 to 122 from the top and the side view 200 to
// 380, so they do not overlap.
void BuildSpinPanel(BaseUIController* hud, Transform* root) {
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;
    ImageDef ground = ImageDef::Panel();
    ground.name = "Siding";
    ground.rect = kSpinRect;
    GameObject* panel = BuildImage(root, ground)->gameObject();
    auto* siding = panel->AddComponent<Siding>();
    GameObject* face = BuildImage(panel->transform(), ImageDef::Ellipse("SideBall", RectDef::At({0.5f, 1}, {0.5f, 0.5f}, {0, -66}, {112, 112}),
                                                          p.ivory).TakingPointer())
                           ->gameObject();
    // The cross lines are 104 long on a face of 112, so they stop 4 short of the rim at both ends.
    BuildImage(face->transform(), {.name = "Cross", .rect = RectDef::Centered({0, 0}, {2, 104}), .color = p.ivoryLines});
    BuildImage(face->transform(), {.name = "Cross2", .rect = RectDef::Centered({0, 0}, {104, 2}), .color = p.ivoryLines});
    GameObject* anchor = BuildImage(face->transform(), ImageDef::Ellipse("Anchor", RectDef::Centered({0, 0}, {22, 22}), p.spinMarker))->gameObject();
    auto* glide = anchor->AddComponent<SidingAnchor>();
    glide->m_AnchorO = anchor->GetComponent<RectTransform>();
    // 56 - 11 = 45 units from the middle, where the marker's rim just meets the rim of the face.
    // The 112 and 22 repeat the sizes of the face and the marker above and must change with them.
    glide->m_MaxOffset = Vector2(112 * 0.5f - 22 * 0.5f);  // a touch on the edge is full spin
    auto* faceTrig = face->AddComponent<engine::EventTrigger>();
    faceTrig->onPointerDown.Add(siding, [siding](engine::PointerEventData& e) { siding->OnSiding(e); });
    faceTrig->onDrag.Add(siding, [siding](engine::PointerEventData& e) { siding->OnSiding(e); });
    faceTrig->onBeginDrag.Add(siding, [](engine::PointerEventData&) {});

    // Side view: a ball on the left, the cue raised about its tip.
    GameObject* masse = BuildImage(panel->transform(), ImageDef::RoundedRect("Masse", RectDef::At({0.5f, 0}, {0.5f, 0}, {0, 10}, {124, 180}),
                                                              theme.radius.inset, p.wellSoft).TakingPointer())
                            ->gameObject();
    Transform* m = masse->transform();
    BuildImage(m, ImageDef::Ellipse("Ball", RectDef::At({0, 0}, {0.5f, 0.5f}, {24, 24}, {30, 30}), p.ivory));
    Image* icon = BuildImage(m, ImageDef::RoundedRect("MasseIcon", RectDef::At({0, 0}, {0, 0.5f}, {42, 24}, {76, 8}), 4, p.faint));
    // Same place and length as the icon, which is built first and so lies beneath. The pivot is
    // the left end, the tip, at x = 42; the ball's right side is at 24 + 15 = 39, so the cue turns
    // about a point 3 units clear of the ball. Raised upright it reaches 24 + 76 = 100, below the
    // label, whose lower edge is at 138.
    Image* mcue = BuildImage(m, ImageDef::RoundedRect("MasseCue", RectDef::At({0, 0}, {0, 0.5f}, {42, 24}, {76, 10}), 5, p.cueMaple));
    Text* labelText = BuildText(m, {.name = "MasseText",
                                    .rect = RectDef::At({1, 1}, {1, 1}, {-8, -6}, {80, 36}),
                                    .text = "0°",
                                    .size = theme.text.body,
                                    .color = p.gold,
                                    .alignment = TextAnchor::MiddleRight});
    auto* masseTrig = masse->AddComponent<engine::EventTrigger>();
    masseTrig->onPointerDown.Add(siding, [siding](engine::PointerEventData& e) { siding->OnCueDrag(e); });
    masseTrig->onDrag.Add(siding, [siding](engine::PointerEventData& e) { siding->OnCueDrag(e); });
    masseTrig->onBeginDrag.Add(siding, [](engine::PointerEventData&) {});

    siding->m_SideballO = face->GetComponent<RectTransform>();
    // Siding and its SidingAnchor hold the same marker rect, so a different marker has to be set
    // in both.
    siding->m_AnchorO = anchor->GetComponent<RectTransform>();
    siding->m_SidingAnchor = glide;
    siding->m_MasseText = labelText;
    siding->m_MasseCue = mcue->rectTransform();
    siding->m_MasseIcon = icon->rectTransform();
    hud->m_Siding = siding;
}

void BuildPauseMenu(BaseUIController* hud, Transform* root) {
    const Theme& theme = Theme::Get();
    GameObject* menu = BuildRect(root, "PauseMenu")->gameObject();
    // Comes before the window so that it lies beneath it, and takes the pointer so that presses
    // beside the window do not reach the controls under the menu.
    Image* backdrop = BuildImage(menu->transform(), {.name = "BlackMask", .color = theme.palette.backdrop, .raycastTarget = true});
    hud->m_GlobalBlackMask = AddShowHide(backdrop->gameObject(), false);

    PanelDef window;
    window.name = "Window";
    window.rect = RectDef::Centered({0, 0}, {480, 420});
    window.background = ImageDef::Panel(theme.radius.window);
    window.texts.push_back({.name = "Title",
                            .rect = RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {0, 56}),
                            .text = Caption(512, "暂停"),
                            .size = theme.text.title,
                            .title = true,
                            .color = theme.palette.gold,
                            .style = engine::FontStyle::Bold});
    // y is the button's centre measured from the window's centre. The callers step by 90, which
    // leaves 18 between buttons 72 high; the top one ends at 86, under the title's lower edge at
    // 130, and the last at -166, inside the window's half height of 210.
    auto button = [](const char* name, float y, std::string caption, std::function<void()> click) {
        ButtonDef def;
        def.name = name;
        def.rect = RectDef::Centered({0, y}, {320, 72});
        def.text = std::move(caption);
        def.onClick = std::move(click);
        return def;
    };
    // The handlers keep a plain pointer to hud. The buttons hang under the canvas object that
    // carries the hud, so the two belong to the same tree.
    window.buttons = {
        button("Resume", 50, Caption(513, "继续游戏"), [hud] { hud->OnMenuButtonClick(); }),
        button("Restart", -40, Caption(514, "重新开始"), [hud] { hud->RestartScene(); }),
        button("Back", -130, Caption(521, "返回"), [hud] { hud->Back2MainScene(); }),
    };
    BuildPanel(menu->transform(), window);
    hud->pauseMenu = menu;
}

void RegisterTipTemplate() {
    // Stores a recipe, not an object: the text is built under the given parent when the path is
    // asked for, and reads the theme at that moment. The path must stay equal to the one put in
    // hud->m_Tips, or the hud will ask for a template that is not registered.
    engine::Resources::Register("UI/BattleScene/TextTips", [](Transform* parent) {
        Text* t = BuildText(parent, {.name = "TextTips",
                                     .rect = RectDef::Centered({0, 0}, {420, 48}),
                                     .size = Theme::Get().text.lead,
                                     .style = engine::FontStyle::Bold,
                                     .outlineWidth = 2.0f});
        auto* tip = t->gameObject()->AddComponent<TextTips>();
        tip->m_Text = t;
        return t->gameObject();
    });
}

}  // namespace

// Call this once the table camera and the GameManager exist. Both are looked up by object name,
// and if one is not found its step is skipped without a message. Moving a build call below changes
// what covers what and which control gets a press.
void BuildBattleHud(const BattleHudOptions& options) {
    (void)options;
    EnsureConfigReaders();
    RegisterTipTemplate();
    const int ui = UILayer();
    // The table camera leaves the HUD to its own camera.
    for (engine::Camera* c : engine::Camera::allCameras())
        if (c->gameObject()->name() == "TableCamera") c->cullingMask &= ~(1 << ui);

    auto* cam = BuildUICamera("UICamera");
    // Only depth is cleared, so the table's picture stays visible behind the HUD; clearing colour
    // here would wipe it. The higher camera depth makes this camera draw after those with a lower
    // one.
    cam->clearFlags = engine::CameraClearFlags::Depth;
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

    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;

    // Touch area first so that every control lies above it.
    GameObject* area = BuildImage(root, {.name = "OperateArea", .color = p.clear, .raycastTarget = true})->gameObject();
    // The image is drawn in the clear colour yet is a raycast target, so it is unseen but catches
    // the presses that no control above it takes.
    auto* op = area->AddComponent<OperateArea>();
    auto* trig = area->AddComponent<engine::EventTrigger>();
    trig->onBeginDrag.Add(op, [op](engine::PointerEventData& e) { op->OnAreaDragBegin(e); });
    trig->onDrag.Add(op, [op](engine::PointerEventData& e) { op->OnAreaDrag(e); });
    trig->onEndDrag.Add(op, [op](engine::PointerEventData& e) { op->OnAreaDragEnd(e); });
    trig->onPointerClick.Add(op, [op](engine::PointerEventData& e) { op->OnAreaPointerClick(e); });
    hud->m_CueOperateArea = op;

    BuildGuideLines(hud, root);

    // Placed after the guide lines and before the side panels: the marker covers the lines but
    // passes under the slider and the spin panel.
    Image* handRing = BuildImage(root, ImageDef::Ring("BallInHand", RectDef::Centered({0, 0}, {64, 64}), 0.14f, p.marker));
    GameObject* handGo = handRing->gameObject();
    auto* hand = handGo->AddComponent<BallInHand>();
    hand->m_Image = handRing;
    BuildImage(handGo->transform(), {.name = "Hand", .rect = RectDef::Centered({0, 0}, {32, 32}),
                                     .sprite = engine::Sprite::Find("UI/HandMarker"), .color = p.marker});
    hand->m_Animator = AddShowHide(handGo, false);
    hud->m_Hand = hand;

    BuildFireSlider(hud, root);
    BuildSpinPanel(hud, root);
    UIToolBar::Build(root);

    // Full width and exactly topBar high, the same value that BuildGuideLines cuts from the play
    // area, so the clipped cue ends where this strip begins.
    GameObject* top = BuildRect(root, "TopMenuRoot", RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, theme.battle.topBar}))->gameObject();
    hud->m_TopMenuRoot = top->transform();
    // The hud keeps the Transform and the GameManager the GameObject of the same strip.
    // BuildBattleScene adds the GameManager to "8Ball" before it builds the HUD, which is why it
    // can be found here.
    if (GameObject* owner = GameObject::Find("8Ball"))
        if (auto* gm = owner->GetComponent<GameManager>()) gm->m_TopMenuRoot = top;

    // Over the upper cloth, centred on the table (between the side columns), clear of the cushions.
    const float tableCentre = (theme.battle.leftBar - theme.battle.rightBar) * 0.5f;
    // Anchor and pivot are at the top, so the upper edge lies topBar + 112 below the canvas top.
    // With side bars of 120 and 150 the box moves 15 to the left of the canvas centre.
    GameObject* msg = BuildImage(root, ImageDef::RoundedRect("TextArea", RectDef::At({0.5f, 1}, {0.5f, 1}, {tableCentre, -(theme.battle.topBar + 112)}, {620, 52}),
                                                             theme.radius.control, p.chromeSoft))
                          ->gameObject();
    auto* area2 = msg->AddComponent<TextArea>();
    area2->m_Group = msg->AddComponent<engine::CanvasGroup>();
    // The message lies above the touch area; without this a drag that starts on it might not reach
    // the aiming.
    area2->m_Group->blocksRaycasts = false;
    area2->m_Text = BuildText(msg->transform(), {.name = "Text", .size = theme.text.lead});
    hud->m_Text = area2;

    // While balls roll the controls take no input and look dimmed.
    GameObject* mask = BuildImage(root, {.name = "GlobalMask", .color = p.clear, .raycastTarget = true})->gameObject();
    // Uses the control's own rect constant, so the dimmer keeps covering the slider when that rect
    // changes. As a child of the mask it appears and disappears with it.
    BuildImage(mask->transform(), ImageDef::RoundedRect("DimSlider", kSliderRect, theme.radius.panel, p.dim));
    BuildImage(mask->transform(), ImageDef::RoundedRect("DimSpin", kSpinRect, theme.radius.panel, p.dim));
    mask->SetActive(false);
    hud->m_GlobalMask = mask;
    BuildFineAimStrip(hud);

    // Built after the global mask and therefore above it, so the pause button still takes presses
    // while the mask blocks the controls.
    ButtonDef pauseDef;
    pauseDef.name = "PauseButton";
    pauseDef.rect = RectDef::At({0, 1}, {0, 1}, {12, -8}, {80, 80});
    pauseDef.text = "II";
    pauseDef.image.color = p.chrome;
    pauseDef.label.name = "Icon";
    pauseDef.label.size = 36;
    pauseDef.label.style = engine::FontStyle::Bold;
    pauseDef.onClick = [hud] { hud->OnMenuButtonClick(); };
    engine::Button* pause = BuildButton(root, pauseDef);
    // Hangs from the button's lower edge with its pivot at the top: 8 + 80 + 2 puts it from 90 to
    // 118 below the canvas top.
    BuildText(pause->transform(), {.name = "Caption",
                                   .rect = RectDef::At({0.5f, 0}, {0.5f, 1}, {0, -2}, {120, 28}),
                                   .text = Caption(512, "暂停"),
                                   .size = theme.text.caption});

    hud->m_Tips = "UI/BattleScene/TextTips";
    // The result windows lie over the dead controls of the last shot, under the pause menu.
    BuildSettlementUI(root);
    BuildPauseMenu(hud, root);

    Image* fadeImg = BuildImage(root, {.name = "FadeMask", .color = p.cover});
    GameObject* fade = fadeImg->gameObject();
    hud->m_FadeMask = fade;
    // Fades the cover from its palette alpha down to 0. Unscaled time lets it finish even when the
    // time scale is 0, which would otherwise leave the scene covered. Afterwards the object is
    // switched off, so no transparent full-screen image stays active.
    engine::Tweens::To<float>([fadeImg] { return fadeImg->color.a; }, [fadeImg](float a) { fadeImg->color.a = a; }, 0.0f,
                              theme.motion.cover, fadeImg)
        ->SetUnscaled()
        ->OnComplete([fade] { fade->SetActive(false); });

    // Comes after the fade cover, so it stacks above that as well.
    hud->m_RiseMask = RiseMask::Build(root);

    // The guide lines are initialised before the hud that holds them. Both calls must stay below
    // the wiring above, since fields such as m_FadeMask and m_RiseMask are set just before.
    hud->m_CueAndLines->Init();
    hud->Init();
}

}  // namespace game
