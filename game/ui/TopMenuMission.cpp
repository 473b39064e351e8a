/*
 * Builds the mission's top bar, its player and three windows (level info, result, continue offer),
 * and runs those windows afterwards. Build puts the menu and the player on one object, gives the
 * player the value texts, and hangs the windows under the HUD's root when there is one. The player
 * calls back through showTip, showResult and offerContinue, which lead to the HUD's tips,
 * ShowResult and OfferContinue. The menu keeps handles to what it changes later, and the windows
 * start hidden. An offer's two callbacks wait in the menu until AnswerOffer takes them.
 */
#include "game/ui/TopMenuMission.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/LevelData.h"
#include "game/config/LevelDataIndex.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "game/core/ConstantData.h"
#include "game/core/SceneIndex.h"
#include "game/rules/PoolRulesMission.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/SettlementUIManager.h"
#include "game/ui/NewBie.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

using engine::GameObject;
using engine::Text;
using engine::Transform;

namespace {

// Looks the id up in the localization table and uses the fallback when the result is empty, so a
// label does not end up blank. Bar captions and button labels are looked up once, while the menu
// is built; ShowResult looks its own up again each time it runs.
std::string Caption(int id, const char* fallback) {
    const std::string s = OrvLocalizationConfiguration::GetValue(id);
    return s.empty() ? std::string(fallback) : s;
}

// One figure of the bar: a small caption beside a large value, on one line.
Text* Figure(Transform* bar, const char* name, float x, float width, const std::string& caption) {
    const Theme& theme = Theme::Get();
    // Figures are placed by their centre on the bar, so x is the middle of the box and half of the
    // width lies on either side of it.
    Transform* box = BuildRect(bar, name, RectDef::At({0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {width, 56}))->transform();
    BuildText(box, {.name = "Caption",
                    .rect = RectDef::Span({0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}),
                    .text = caption,
                    .size = theme.text.caption,
                    .color = theme.palette.gold,
                    .alignment = engine::TextAnchor::MiddleRight});
    // Only the value text is returned, because the caption does not change after this. The two
    // halves meet in the middle, the caption aligned right and the value aligned left, so they
    // read as one phrase whatever the length of the value.
    return BuildText(box, {.name = "Value",
                           .rect = RectDef::Span({0.5f, 0}, {1, 1}, {0, 0.5f}, {12, 0}, {-12, 0}),
                           .size = theme.text.figure,
                           .alignment = engine::TextAnchor::MiddleLeft,
                           .style = engine::FontStyle::Bold});
}

// Packs the fields used here into a ButtonDef and leaves the rest at their defaults. Inside this
// file the plain name Button means this function, so the widget class is written engine::Button.
ButtonDef Button(const char* name, RectDef rect, std::string caption, std::function<void()> click) {
    ButtonDef def;
    def.name = name;
    def.rect = rect;
    def.text = std::move(caption);
    def.onClick = std::move(click);
    return def;
}

// A modal window over a dark backdrop, hidden until asked for.
Transform* Modal(Transform* parent, const char* name, engine::Vector2 size, GameObject*& holder) {
    const Theme& theme = Theme::Get();
    // The holder is the object to show and hide, since it carries the backdrop as well as the
    // window. It goes back through the reference, while the return value is the window that takes
    // the contents. A caller has to store the holder in the menu, or the window can't be opened
    // later.
    holder = BuildRect(parent, name)->gameObject();
    // The backdrop takes the pointer, so a click beside the window does not reach the table or the
    // HUD behind it. It is built before the window so that it lies underneath.
    BuildImage(holder->transform(), {.name = "Backdrop", .color = theme.palette.backdrop, .raycastTarget = true});
    PanelDef window;
    window.name = "Window";
    window.rect = RectDef::Centered({0, 0}, size);
    window.background = ImageDef::Panel(theme.radius.window);
    Transform* w = BuildPanel(holder->transform(), window)->transform();
    // Hidden from the start; callers go on adding texts and buttons to the window while it is
    // inactive.
    holder->SetActive(false);
    return w;
}

GameObject* Build(Transform* parent) {
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;
    // The strip begins 8 units below the top edge and the bar 4 units below that, so the 64 high
    // bar covers 12 to 76 units from the top.
    GameObject* go = BuildRect(parent, "TopMenuMission", RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {0, 110}))->gameObject();
    auto* menu = go->AddComponent<TopMenuMission>();
    // The windows hang under the HUD, apart from the menu: they reach it through a handle.
    const engine::Handle<TopMenuMission> self(menu);

    // One low bar along the top edge: it stays on the wooden rail, clear of the pockets below it.
    Transform* bar = BuildImage(go->transform(), ImageDef::RoundedRect("Bar", RectDef::At({0.5f, 1}, {0.5f, 1}, {0, -4}, {840, 64}),
                                                                       theme.radius.control, p.chrome).TakingPointer())
                         ->transform();
    // The three figures sit edge to edge: Level covers -400 to -180, Shots -180 to 100 and Score
    // 100 to 340. The info button starts at 342 on the 840 wide bar, so widening one figure means
    // moving its neighbours.
    Text* level = Figure(bar, "Level", -290, 220, Caption(TextId::LabelMission, "任务"));
    Text* shots = Figure(bar, "Shots", -40, 280, Caption(TextId::LabelShotsLeft, "剩余杆数"));
    Text* score = Figure(bar, "Score", 220, 240, Caption(TextId::LabelScore, "得分"));
    menu->m_btnLevelInfo = BuildButton(bar, Button("LevelInfo", RectDef::At({1, 0.5f}, {1, 0.5f}, {-6, 0}, {72, 64}), "i",
                                                   [self] { if (self) self->ClickShowLevelInfo(); }));
    // The HUD gets the button's object as well, so it can refer to it without knowing this menu.
    // Without a HUD the button still works, as its click goes straight to the menu.
    if (BaseUIController* hud = BaseUIController::Instance()) hud->m_btnLevelInfo = menu->m_btnLevelInfo->gameObject();

    // The player lives on the menu's object: the HUD and the rules reach it through the menu.
    auto* player = go->AddComponent<MissionPlayer>();
    // These are the value texts that Figure returned, not the captions, so what the player writes
    // leaves the labels alone.
    player->m_LevelName = level;
    player->m_ShotsRemain = shots;
    player->m_Score = score;
    menu->m_Player = player;

    // The windows cover the whole canvas, not only the bar: they hang under the HUD's root.
    Transform* hud = BaseUIController::RootTransform();
    // Without a HUD the windows fall back to the menu's own object, so they still exist and the
    // handles below still get filled.
    Transform* windows = hud ? hud : go->transform();

    GameObject* info = nullptr;
    Transform* infoWindow = Modal(windows, "LevelInfoDialog", {640, 360}, info);
    BuildText(infoWindow, {.name = "Title",
                           .rect = RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 52}),
                           .text = Caption(TextId::LabelLevelInfo, "关卡信息"),
                           .size = theme.text.title,
                           .title = true,
                           .color = p.gold,
                           .style = engine::FontStyle::Bold});
    // Built without text: ClickShowLevelInfo fills it at each opening with the description of the
    // level being played.
    menu->m_InfoText = BuildText(infoWindow, {.name = "Description",
                                              .rect = RectDef::Span({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-60, -170}),
                                              .size = theme.text.lead,
                                              .wrap = true});
    BuildButton(infoWindow, Button("Ok", RectDef::At({0.5f, 0}, {0.5f, 0}, {0, 24}, {240, 72}), Caption(TextId::LabelOk, "确定"),
                                   [self] { if (self) self->CloseLevelInfo(); }));
    menu->m_InfoDialog = info;

    GameObject* result = nullptr;
    Transform* resultWindow = Modal(windows, "MissionResult", {560, 420}, result);
    menu->m_ResultTitle = BuildText(resultWindow, {.name = "Title",
                                                   .rect = RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 56}),
                                                   .size = theme.text.title,
                                                   .title = true,
                                                   .color = p.gold,
                                                   .style = engine::FontStyle::Bold});
    menu->m_ResultStars = BuildText(resultWindow, {.name = "Stars",
                                                   .rect = RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -84}, {0, 64}),
                                                   .size = 56,
                                                   .color = p.gold});
    menu->m_ResultFigures = BuildText(resultWindow, {.name = "Figures",
                                                     .rect = RectDef::Span({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-60, -250}),
                                                     .size = theme.text.lead,
                                                     .wrap = true});
    // The two 240 wide buttons stand at -130 and 130, which leaves a gap of 20 between them.
    // ShowResult moves this one to the middle when there is no next level.
    menu->m_Restart = BuildButton(resultWindow, Button("Restart", RectDef::At({0.5f, 0}, {0.5f, 0}, {-130, 24}, {240, 72}),
                                                       Caption(TextId::LabelTryAgain, "再来一次"),
                                                       [] {
                                                           // The HUD's retry, which a mission's stamina cost belongs to.
                                                           if (BaseUIController* hud = BaseUIController::Instance()) hud->RestartScene();
                                                           else engine::SceneManager::LoadScene(kBattleScene);
                                                       }));
    menu->m_Next = BuildButton(resultWindow, Button("Next", RectDef::At({0.5f, 0}, {0.5f, 0}, {130, 24}, {240, 72}),
                                                    Caption(TextId::LabelNextLevel, "下一关"), [] {
                                                        // Level and index are read at the click, not when
                                                        // the menu is built, so the lambda needs no captured
                                                        // state. The index is picked as in ShowResult,
                                                        // ConstantData's own before the shipped one, so the
                                                        // button leads to the level whose existence made it
                                                        // visible.
                                                        std::shared_ptr<LevelData> current = PoolRulesMission::Level();
                                                        auto index = ConstantData::LevelDatas ? ConstantData::LevelDatas : LevelDataIndex::Shipped();
                                                        if (!current || !index) return;
                                                        if (auto next = index->Next(*current)) {
                                                            // The next level is made current before the scene
                                                            // loads, so that the new battle starts with it
                                                            // already chosen.
                                                            LevelDataIndex::CurrentLevel = next;
                                                            engine::SceneManager::LoadScene(kBattleScene);
                                                        }
                                                    }));
    menu->m_Result = result;

    GameObject* offer = nullptr;
    Transform* offerWindow = Modal(windows, "ContinueOffer", {640, 360}, offer);
    // The text field is 220 high (360 less 140) and centred 40 above the middle, so it ends 110
    // above the window's bottom edge. The buttons reach up to 96 and stay clear of it.
    menu->m_OfferText = BuildText(offerWindow, {.name = "Text",
                                                .rect = RectDef::Span({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 40}, {-60, -140}),
                                                .size = theme.text.lead,
                                                .wrap = true});
    BuildButton(offerWindow, Button("Sure", RectDef::At({0.5f, 0}, {0.5f, 0}, {-130, 24}, {240, 72}), Caption(TextId::LabelOk, "确定"),
                                    [self] { if (self) self->AnswerOffer(true); }));
    BuildButton(offerWindow, Button("Cancel", RectDef::At({0.5f, 0}, {0.5f, 0}, {130, 24}, {240, 72}),
                                    Caption(TextId::LabelCancel, "取消"), [self] { if (self) self->AnswerOffer(false); }));
    menu->m_Offer = offer;

    // A tip without a position of its own appears at the HUD's position. The HUD is looked up at
    // each call, and without one the tip is dropped.
    player->showTip = [](const std::string& text, const engine::Color& color, std::optional<engine::Vector3> at, bool stationary) {
        BaseUIController* ui = BaseUIController::Instance();
        if (!ui) return;
        ui->GenerateTips(text, color, at ? *at : ui->transform()->position(), stationary);
    };
    // The callbacks hold the menu by handle and test it at each call, so a call that comes after
    // the menu is gone does nothing.
    player->showResult = [self](MissionPlayer::Outcome outcome, const MissionPlayer::PlayerData& data) {
        if (self) self->ShowResult(outcome, data);
    };
    player->offerContinue = [self](const std::string& text, std::function<void()> sure, std::function<void()> cancel) {
        if (self) self->OfferContinue(text, std::move(sure), std::move(cancel));
    };
    return go;
}

}  // namespace

// Ties Build to the template's path. This has to run before the menu is asked for by that path.
void TopMenuMission::RegisterTemplate() { engine::Resources::Register(kTemplate, [](Transform* parent) { return Build(parent); }); }

// A mission has a single player, so the list has one entry. That entry is null when the handle no
// longer leads to a player, so the size alone does not prove there is one.
std::vector<IPlayer*> TopMenuMission::GetPlayers() { return {static_cast<IPlayer*>(m_Player.Get())}; }

void TopMenuMission::ClickShowLevelInfo() {
    std::shared_ptr<LevelData> level = PoolRulesMission::Level();
    // The text is set before the dialog is shown, so an earlier description does not appear first.
    // With no current level the dialog still opens, with an empty text.
    if (Text* t = m_InfoText.Get()) t->SetText(level ? OrvLocalizationConfiguration::GetValue(level->DescriptionID()) : "");
    if (GameObject* d = m_InfoDialog.Get()) d->SetActive(true);
}

void TopMenuMission::CloseLevelInfo() {
    if (GameObject* d = m_InfoDialog.Get()) d->SetActive(false);
}

// Reached through the player's showResult. The guide is ended before a window is chosen, so a win
// counts for it whichever window shows the result.
void TopMenuMission::ShowResult(MissionPlayer::Outcome outcome, const MissionPlayer::PlayerData& data) {
    const bool won = outcome == MissionPlayer::Outcome::Won;
    // The first mission won ends the newbie guide.
    if (won) NewBie::instance().Finish();
    // The battle canvas's result window when there is one.
    if (SettlementUIManager* s = SettlementUIManager::Instance()) {
        if (won) s->MissionComplete(data);
        else s->MissionFail(data);
        // The settlement window has taken over; without this return the menu's own result window
        // would open as well.
        return;
    }
    if (Text* t = m_ResultTitle.Get()) t->SetText(won ? Caption(TextId::LabelVictory, "胜利！") : Caption(TextId::LabelDefeat, "失败"));
    if (Text* t = m_ResultStars.Get()) {
        std::string stars;
        // Stars count only for a win: a won game with Star 2 gives two filled and one hollow, and
        // a lost game gives three hollow whatever Star says. A Star above 3 still shows three.
        for (int i = 0; i < 3; ++i) stars += i < data.Star && won ? "★" : "☆";
        t->SetText(stars);
    }
    if (Text* t = m_ResultFigures.Get())
        t->SetText(Caption(TextId::LabelScore, "得分") + "  " + std::to_string(data.Score) + "\n" +
                   Caption(TextId::LabelMaxCombo, "最大连击") + "  " + std::to_string(data.MaxCombo));
    std::shared_ptr<LevelData> current = PoolRulesMission::Level();
    auto index = ConstantData::LevelDatas ? ConstantData::LevelDatas : LevelDataIndex::Shipped();
    // Next is offered only after a win, and only if the index knows a level after the current one.
    // The tests run from left to right, so current and index are known to be set before they are
    // dereferenced.
    const bool hasNext = won && current && index && index->Next(*current);
    if (engine::Button* b = m_Next.Get()) b->gameObject()->SetActive(hasNext);
    if (engine::Button* b = m_Restart.Get())
        if (auto* rt = b->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({hasNext ? -130.0f : 0.0f, 24.0f});
    // Shown last, once texts and buttons are in place.
    if (GameObject* r = m_Result.Get()) r->SetActive(true);
}

// Stores the pair of callbacks for AnswerOffer. A second offer made before the first is answered
// replaces its callbacks, and the replaced ones are not called.
void TopMenuMission::OfferContinue(const std::string& text, std::function<void()> sure, std::function<void()> cancel) {
    m_OfferSure = std::move(sure);
    m_OfferCancel = std::move(cancel);
    if (Text* t = m_OfferText.Get()) t->SetText(text);
    if (GameObject* o = m_Offer.Get()) o->SetActive(true);
}

// The window is hidden and both callbacks are cleared before the chosen one runs. The answer may
// itself make a new offer: if the hiding or clearing came after the call, that new offer would be
// closed or lose its callbacks at once.
void TopMenuMission::AnswerOffer(bool sure) {
    if (GameObject* o = m_Offer.Get()) o->SetActive(false);
    auto answer = sure ? std::move(m_OfferSure) : std::move(m_OfferCancel);
    m_OfferSure = m_OfferCancel = nullptr;
    // Empty when the offer was already answered, so a second click does not run the answer twice.
    if (answer) answer();
}

}  // namespace game
