/*
 * Builds the quick-fire bar, its player and one dialog that serves both the continue offer and the
 * one-button notice. Build puts the menu and the player on the same object and gives the player
 * its texts, the ball icons and four callbacks. Offers and notices come back to ShowDialog, which
 * keeps the callbacks until Answer runs one of them, while the result and its note go to the
 * settlement windows. Update recolours the clock from the time the player reports.
 */
#include "game/ui/TopMenuQuickFire.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/SettlementWindows.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

using engine::GameObject;
using engine::Text;
using engine::Transform;

namespace {

// Uses the fallback when the localization table gives an empty string, so the label still has a
// text.
std::string Caption(int id, const char* fallback) {
    const std::string s = OrvLocalizationConfiguration::GetValue(id);
    return s.empty() ? std::string(fallback) : s;
}

// One figure of the bar: a small caption beside a large value.
Text* Figure(Transform* bar, const char* name, float x, float width, const std::string& caption, float captionShare = 0.45f) {
    // captionShare is the part of the width given to the caption, and the value takes the rest. At
    // 0.45 a 250 wide figure has 112.5 units for the caption and 137.5 for the value. Long
    // captions need a larger share, short ones leave more room for digits.
    const Theme& theme = Theme::Get();
    Transform* box = BuildRect(bar, name, RectDef::At({0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {width, 56}))->transform();
    BuildText(box, {.name = "Caption",
                    .rect = RectDef::Span({0, 0}, {captionShare, 1}, {0, 0.5f}, {0, 0}, {0, 0}),
                    .text = caption,
                    .size = theme.text.caption,
                    .color = theme.palette.gold,
                    .alignment = engine::TextAnchor::MiddleRight});
    return BuildText(box, {.name = "Value",
                           .rect = RectDef::Span({captionShare, 0}, {1, 1}, {0, 0.5f}, {10, 0}, {-10, 0}),
                           .size = theme.text.figure,
                           .alignment = engine::TextAnchor::MiddleLeft,
                           .style = engine::FontStyle::Bold});
}

GameObject* Build(Transform* parent) {
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;
    // The strip is 12 units lower than the theme's top bar and starts 6 below the edge, which
    // leaves 6 units free above and below it.
    GameObject* go = BuildRect(parent, "TopMenuQuickFire", RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {0, theme.battle.topBar - 12}))->gameObject();
    auto* menu = go->AddComponent<TopMenuQuickFire>();
    const engine::Handle<TopMenuQuickFire> self(menu);

    // The bar on the wooden rail; the clock in the middle, in a well of its own.
    Transform* bar = BuildImage(go->transform(), ImageDef::RoundedRect("Bar", RectDef::At({0.5f, 1}, {0.5f, 1}, {0, 0}, {960, 60}),
                                                                       theme.radius.control, p.chrome).TakingPointer())
                         ->transform();
    BuildImage(bar, ImageDef::RoundedRect("ClockWell", RectDef::Centered({0, 0}, {200, 52}), theme.radius.inset, p.well));
    Text* score = Figure(bar, "Score", -340, 250, Caption(TextId::LabelScore, "得分"));
    Text* multiplier = Figure(bar, "Multiplier", -140, 150, Caption(TextId::LabelMultiplier, "倍数"), 0.5f);
    // The starting text only fills the clock until the player writes its own time to it.
    Text* time = BuildText(BuildRect(bar, "Time", RectDef::Centered({0, 0}, {200, 56}))->transform(),
                           {.name = "Value", .text = "02:00", .size = 40, .color = p.text, .style = engine::FontStyle::Bold});
    Text* rack = Figure(bar, "Rack", 160, 170, "轮数", 0.5f);
    Text* best = Figure(bar, "Best", 360, 230, Caption(TextId::LabelBestRecord, "最佳纪录"), 0.55f);
    // Figure has no colour parameter, so the record's gold is set on the value text it returns.
    best->color = p.gold;

    // The icon row under the clock: filling it raises the multiplier.
    Transform* row = BuildImage(go->transform(), ImageDef::RoundedRect("BallIcons", RectDef::At({0.5f, 1}, {0.5f, 1}, {0, -60}, {5 * 34.0f + 16, 32}),
                                                                       theme.radius.small, p.wellSoft))
                         ->transform();
    // The player is added before the loop because the loop fills its icon list.
    auto* player = go->AddComponent<QuickFirePlayer>();
    for (int i = 0; i < TopMenuQuickFire::kIconSlots; ++i) {
        // The slots are 34 units apart around the middle one, giving x = -68, -34, 0, 34 and 68.
        // The 2.0 is the index of the middle slot out of five and has to change along with
        // kIconSlots, as does the 5 in the row's width.
        const float x = (static_cast<float>(i) - 2.0f) * 34.0f;
        BuildImage(row, ImageDef::Ellipse("Hole" + std::to_string(i), RectDef::Centered({x, 0}, {24, 24}), engine::Color(0, 0, 0, 0.35f)));
        engine::Image* icon = BuildImage(row, {.name = "Slot" + std::to_string(i), .rect = RectDef::Centered({x, 0}, {28, 28})});
        // The icon starts fully transparent, so only the dark hole shows until its alpha is
        // raised.
        icon->color.a = 0.0f;
        // Added from left to right, so an index in the player's list is also the position in the
        // row.
        player->m_BallIcons.emplace_back(icon);
    }
    player->m_Score = score;
    player->m_Multiplier = multiplier;
    player->m_Time = time;
    player->m_Rack = rack;
    player->m_HighScore = best;
    menu->m_Player = player;

    // The dialog covers the whole canvas: it hangs under the HUD's root.
    Transform* hud = BaseUIController::RootTransform();
    // Falls back to the menu's object when there is no HUD, so the dialog exists either way.
    GameObject* dialog = BuildRect(hud ? hud : go->transform(), "QuickFireDialog")->gameObject();
    BuildImage(dialog->transform(), {.name = "Backdrop", .color = p.backdrop, .raycastTarget = true});
    PanelDef window;
    window.name = "Window";
    window.rect = RectDef::Centered({0, 0}, {640, 340});
    // Has to be assigned before the colours below, which are set through it.
    window.background = ImageDef::Panel(theme.radius.window);
    // Opaque, as the result windows: the table does not show through the question.
    window.background->color = engine::Color(0.10f, 0.16f, 0.32f, 1);
    window.background->gradientBottom = engine::Color(0.03f, 0.06f, 0.13f, 1);
    Transform* w = BuildPanel(dialog->transform(), window)->transform();
    menu->m_OfferText = BuildText(w, {.name = "Text",
                                      .rect = RectDef::Span({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 50}, {-70, -150}),
                                      .size = theme.text.lead,
                                      .wrap = true});
    // This lambda captures by reference and is used only inside Build. The click handler it
    // creates outlives Build, so that one copies the handle and the flag instead.
    auto button = [&](const char* name, float x, std::string caption, bool sure) {
        ButtonDef def;
        def.name = name;
        def.rect = RectDef::At({0.5f, 0}, {0.5f, 0}, {x, 28}, {240, 76});
        def.text = std::move(caption);
        def.label.style = engine::FontStyle::Bold;
        if (sure) {
            def.image.color = engine::Color(0.96f, 0.70f, 0.18f, 1);
            def.image.gradientBottom = engine::Color(0.85f, 0.48f, 0.10f, 1);
            def.label.color = engine::Color(0.20f, 0.10f, 0.02f, 1);
        }
        def.onClick = [self, sure] { if (self) self->Answer(sure); };
        return BuildButton(w, def)->gameObject();
    };
    // Sure stands on the right and Cancel on the left. Their objects are kept because ShowDialog
    // moves the first and hides the second.
    menu->m_OfferSure = button("Sure", 130, Caption(TextId::LabelOk, "确定"), true);
    menu->m_OfferCancel = button("Cancel", -130, Caption(TextId::LabelCancel, "取消"), false);
    dialog->SetActive(false);
    menu->m_Offer = dialog;

    player->showResult = [](const QuickFirePlayer::PlayerData& data) {
        if (SettlementUIManager* s = SettlementUIManager::Instance()) s->GameOver(data);
    };
    player->offerContinue = [self](const std::string& text, std::function<void()> sure, std::function<void()> cancel) {
        if (self) self->ShowDialog(text, std::move(sure), std::move(cancel));
    };
    // The empty cancel callback is what turns the dialog into a notice with one button.
    player->confirmContinue = [self](const std::string& text, std::function<void()> ok) {
        if (self) self->ShowDialog(text, std::move(ok), nullptr);
    };
    // What could not be done comes with the result that follows it.
    player->notice = [](const std::string& text) {
        if (SettlementUIManager* s = SettlementUIManager::Instance())
            if (SettlementGameover* w = s->m_GameOverUI.Get()) w->SetNote(text);
    };
    return go;
}

}  // namespace

void TopMenuQuickFire::RegisterTemplate() { engine::Resources::Register(kTemplate, [](Transform* parent) { return Build(parent); }); }

// One entry, for the single player; it is null when the handle is empty.
std::vector<IPlayer*> TopMenuQuickFire::GetPlayers() { return {static_cast<IPlayer*>(m_Player.Get())}; }

void TopMenuQuickFire::Update() {
    // The last ten seconds in the warning colour.
    QuickFirePlayer* p = m_Player.Get();
    // The text can only be found through the player, so a non-null t also means that p is valid on
    // the next line.
    engine::Text* t = p ? p->m_Time.Get() : nullptr;
    // The colour is set anew at each update, so it goes back to normal when extra time lifts the
    // clock again. Exactly 10 still shows the normal colour, 9.9 the warning.
    if (t) t->color = p->timeShowing() < 10.0f ? Theme::Get().palette.warning : Theme::Get().palette.text;
}

// The number of buttons is read from cancel before it is moved away; afterwards the parameter no
// longer tells whether there was a second answer.
void TopMenuQuickFire::ShowDialog(const std::string& text, std::function<void()> sure, std::function<void()> cancel) {
    const bool two = static_cast<bool>(cancel);
    m_Sure = std::move(sure);
    m_Cancel = std::move(cancel);
    if (Text* t = m_OfferText.Get()) t->SetText(text);
    if (GameObject* c = m_OfferCancel.Get()) c->SetActive(two);
    // Sure stands at 130 beside Cancel, or at 0 when alone. It is placed on each call, because the
    // same dialog may have been a notice the time before.
    if (GameObject* s = m_OfferSure.Get())
        if (auto* rt = s->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({two ? 130.0f : 0.0f, 28.0f});
    if (GameObject* o = m_Offer.Get()) {
        o->SetActive(true);
        // Moved behind its siblings in order, so the dialog is drawn above HUD parts that were
        // added after it.
        o->transform()->SetAsLastSibling();
    }
}

// Hides the dialog and clears both callbacks before running the chosen one, so an answer that
// opens the next dialog, such as a notice after an offer, does not have it closed or emptied
// again. A repeated click finds an empty callback and does nothing.
void TopMenuQuickFire::Answer(bool sure) {
    if (GameObject* o = m_Offer.Get()) o->SetActive(false);
    auto answer = sure ? std::move(m_Sure) : std::move(m_Cancel);
    m_Sure = m_Cancel = nullptr;
    if (answer) answer();
}

// Looks at the dialog's own active flag, and is false when the dialog does not exist.
bool TopMenuQuickFire::dialogOpen() const { return m_Offer && m_Offer->activeSelf(); }

}  // namespace game
