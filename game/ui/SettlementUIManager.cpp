/*
 * Builds the three end-of-game windows in code, hidden, and opens the one that fits when a battle
 * ends. Quick fire and missions come in through public calls that fill a window and hand it to
 * Focus. Eight-ball waits for two signals, the rules' game-over event and this manager's step in
 * the after-game chain; whichever comes second opens the result and lets the chain go on. Data
 * must go into a window before Focus, because switching it on runs code that reads what was set.
 * Focus keeps one result window in front and Appear animates it in.
 */
#include "game/ui/SettlementUIManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ai/AIPlayer.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "game/core/LadderHooks.h"
#include "game/core/Wallet.h"
#include "game/rules/BasePlayer.h"
#include "game/rules/BattleHooks.h"
#include "game/rules/PoolRulesBase.h"
#include "game/rules/PoolRulesStandard.h"
#include "game/table/GameManager.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/NumericalEffect.h"
#include "game/ui/SettlementWindows.h"
#include "game/ui/TextTips.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

using engine::GameObject;
using engine::Text;
using engine::Transform;
using engine::Vector2;

namespace {

bool EightBall() {
    const GameType t = GameManager::BattleType();
    return t == GameType::Standard || t == GameType::AI;
}

// An id with no localized text gives an empty string, and then the built-in caption is used, so a
// missing entry doesn't leave a blank button or heading.
std::string Caption(int id, const char* fallback) {
    const std::string s = OrvLocalizationConfiguration::GetValue(id);
    return s.empty() ? std::string(fallback) : s;
}

// The cast gives null for a null player as well as for one that isn't a BasePlayer, and both come
// out as an empty name; StandardGameOver relies on this when there is no winner or no loser. A
// ladder name goes before the display name.
std::string NameOf(const IPlayer* p) {
    const auto* bp = dynamic_cast<const BasePlayer*>(p);
    if (!bp) return {};
    const std::string ladder = bp->LadderName();
    return ladder.empty() ? bp->displayName() : ladder;
}

// ---- building blocks of the windows ----

constexpr float kButtonY = 34.0f;
const Vector2 kButtonSize{250, 80};

// A window: a dark backdrop over the whole canvas and the panel in the middle, hidden.
template <class W>
W* Frame(Transform* parent, const char* name, Vector2 size, Transform*& panel) {
    const Theme& theme = Theme::Get();
    GameObject* go = BuildRect(parent, name)->gameObject();
    W* window = go->AddComponent<W>();
    go->AddComponent<engine::CanvasGroup>();
    BuildImage(go->transform(), {.name = "Backdrop", .color = theme.palette.backdrop, .raycastTarget = true});
    ImageDef ground = ImageDef::Panel(theme.radius.window);
    // Appear looks the panel up by this name; with another one it would find nothing, skip the
    // growth and run its callback straight away.
    ground.name = "Window";
    ground.rect = RectDef::Centered({0, 0}, size);
    ground.gradientBottom = engine::Color(0.03f, 0.06f, 0.13f, 1);
    ground.color = engine::Color(0.10f, 0.16f, 0.32f, 1);
    panel = BuildImage(go->transform(), ground)->transform();
    // A thin gold rule under the heading band.
    BuildImage(panel, {.name = "Rule", .rect = RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -104}, {-80, 2}), .color = theme.palette.gold});
    go->SetActive(false);
    // The component was added while this was still false, so an OnEnable that runs during
    // construction returns at once. The flag goes up only after the object has been switched off;
    // set earlier, building the window could act like opening it and close the pause menu.
    window->m_Built = true;
    return window;
}

Text* Heading(Transform* panel, const char* name, const std::string& text, engine::Color color) {
    return BuildText(panel, {.name = name,
                             .rect = RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -22}, {-40, 68}),
                             .text = text,
                             .size = 54,
                             .title = true,
                             .color = color,
                             .style = engine::FontStyle::Bold,
                             .outlineWidth = 2.0f});
}

// A figure: a small caption over a rolling value.
NumericalEffect* Figure(Transform* panel, const char* name, Vector2 at, float width, const std::string& caption,
                        int valueSize = 38, const std::string& pattern = {}) {
    // The caption runs from 6 to 38 below the top of the 96-high cell and the value from 38 to 88,
    // so the two meet without overlapping; a change to one height needs the other moved.
    const Theme& theme = Theme::Get();
    Transform* cell = BuildImage(panel, ImageDef::RoundedRect(name, RectDef::Centered(at, {width, 96}), theme.radius.inset, theme.palette.wellSoft))
                          ->transform();
    BuildText(cell, {.name = "Caption",
                     .rect = RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {-8, 32}),
                     .text = caption,
                     .size = theme.text.caption,
                     .color = engine::Color(0.78f, 0.84f, 0.95f, 1)});
    Text* value = BuildText(cell, {.name = "Value",
                                   .rect = RectDef::Span({0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-8, 50}),
                                   .size = valueSize,
                                   .style = engine::FontStyle::Bold});
    auto* n = value->gameObject()->AddComponent<NumericalEffect>();
    n->m_Pattern = pattern;
    n->InitValue(0);
    return n;
}

// Anchored to the middle of the panel's bottom edge, so x is the offset from the centre line and
// panels of any size can share it.
engine::Button* Action(Transform* panel, const char* name, float x, const std::string& caption, bool primary, std::function<void()> click) {
    const Theme& theme = Theme::Get();
    ButtonDef def;
    def.name = name;
    def.rect = RectDef::At({0.5f, 0}, {0.5f, 0}, {x, kButtonY}, kButtonSize);
    def.text = caption;
    if (primary) {
        def.image.color = engine::Color(0.96f, 0.70f, 0.18f, 1);
        def.image.gradientBottom = engine::Color(0.85f, 0.48f, 0.10f, 1);
        def.label.color = engine::Color(0.20f, 0.10f, 0.02f, 1);
    } else {
        def.image.gradientBottom = theme.palette.chrome;
    }
    def.label.style = engine::FontStyle::Bold;
    def.onClick = std::move(click);
    return BuildButton(panel, def);
}

template <class W>
std::function<void()> Call(W* window, void (W::*fn)()) {
    // The click holds a handle and not the raw pointer, so a press that arrives after the window
    // is gone does nothing. Given the base class's member pointers, the virtual call still reaches
    // the window's own action.
    const engine::Handle<W> h(window);
    return [h, fn] {
        if (W* w = h.Get()) (w->*fn)();
    };
}

// Callers must expect null for missing art; the star and the chip icon draw a glyph or a plain
// disc in its place.
std::shared_ptr<engine::Sprite> Art(const char* name) { return engine::Sprite::Find(name); }

// A star: the unlit one always, the lit one over it when earned.
GameObject* Star(Transform* panel, int i, Vector2 at, float size) {
    const Theme& theme = Theme::Get();
    std::shared_ptr<engine::Sprite> unlit = Art("Icons/StarUnlit"), lit = Art("Icons/StarLit");
    Transform* slot = BuildRect(panel, "StarSlot" + std::to_string(i), RectDef::Centered(at, {size, size}))->transform();
    if (unlit) BuildImage(slot, {.name = "Unlit", .sprite = unlit});
    else BuildText(slot, {.name = "Unlit", .text = "★", .size = static_cast<int>(size), .color = engine::Color(0.2f, 0.25f, 0.35f, 1)});
    GameObject* star = lit ? BuildImage(slot, {.name = "Lit", .sprite = lit})->gameObject()
                           : BuildText(slot, {.name = "Lit", .text = "★", .size = static_cast<int>(size), .color = theme.palette.gold})->gameObject();
    // Only the lit part is returned, and it starts hidden; SetData hides it again for each result
    // and ShowStar pops it in, while the unlit one stays as the empty place.
    star->SetActive(false);
    return star;
}

SettlementStandardGameover* BuildStandard(Transform* root) {
    const Theme& theme = Theme::Get();
    Transform* panel = nullptr;
    auto* w = Frame<SettlementStandardGameover>(root, "StandardGameover", {700, 540}, panel);

    // Both outcomes are built on top of each other in the same place, and SetWinner shows one and
    // hides the other.
    GameObject* win = BuildRect(panel, "WinPanel")->gameObject();
    Heading(win->transform(), "Title", Caption(TextId::LabelVictory, "胜利！"), theme.palette.gold);
    w->m_winSubtitle = BuildText(win->transform(), {.name = "Subtitle", .rect = RectDef::Centered({0, 112}, {600, 36}), .text = "你击败了对手", .size = theme.text.body,
                                 .color = engine::Color(0.85f, 0.9f, 1, 1)});
    GameObject* lost = BuildRect(panel, "LostPanel")->gameObject();
    Heading(lost->transform(), "Title", Caption(TextId::LabelDefeat, "失败"), engine::Color(0.80f, 0.84f, 0.92f, 1));
    BuildText(lost->transform(), {.name = "Subtitle", .rect = RectDef::Centered({0, 112}, {600, 36}), .text = "不敌对手，再接再厉", .size = theme.text.body,
                                  .color = engine::Color(0.85f, 0.9f, 1, 1)});
    w->m_WinPanel = win;
    w->m_LostPaenl = lost;
    // Only the winning heading is kept for rewriting, since SetWinner replaces it with the
    // winner's name when two people play; it's found by the name given above, so the two must
    // match.
    w->m_title = win->transform()->Find("Title")->gameObject()->GetComponent<Text>();

    // The other side: a portrait disc with a gold ring, and the name beside it.
    Transform* opponent = BuildRect(panel, "Opponent", RectDef::Centered({0, 30}, {700, 140}))->transform();
    // SetWinner moves this row by its rect: up when the prize strip below is shown, down towards
    // the middle when it is not.
    w->m_opponent = opponent->gameObject()->GetComponent<engine::RectTransform>();
    Transform* portrait = BuildImage(opponent, ImageDef::Ring("PortraitRing", RectDef::Centered({-170, 0}, {132, 132}), 0.08f, theme.palette.gold))->transform();
    Transform* disc = BuildImage(portrait, ImageDef::Ellipse("Portrait", RectDef::Centered({0, 0}, {118, 118}), theme.palette.portrait2))->transform();
    w->m_opponentPicture = BuildImage(disc, {.name = "Picture"});
    w->m_opponentInitial = BuildText(disc, {.name = "Initial", .size = 56, .style = engine::FontStyle::Bold, .outlineWidth = 1.5f});
    BuildText(opponent, {.name = "OpponentCaption", .rect = RectDef::Centered({70, 28}, {320, 32}), .text = "对手",
                      .size = theme.text.caption, .color = engine::Color(0.78f, 0.84f, 0.95f, 1), .alignment = engine::TextAnchor::MiddleLeft});
    w->m_opponentName = BuildText(opponent, {.name = "OpponentName", .rect = RectDef::Centered({70, -16}, {320, 48}), .size = 38,
                                          .alignment = engine::TextAnchor::MiddleLeft, .style = engine::FontStyle::Bold});

    // The prize strip.
    Transform* strip = BuildImage(panel, ImageDef::RoundedRect("Prize", RectDef::Centered({0, -92}, {470, 84}), theme.radius.control, theme.palette.well))->transform();
    std::shared_ptr<engine::Sprite> chip = Art("Icons/Image_chip2");
    if (chip) BuildImage(strip, {.name = "ChipIcon", .rect = RectDef::At({0, 0.5f}, {0, 0.5f}, {18, 0}, {60, 60}), .sprite = chip});
    else BuildImage(strip, ImageDef::Ellipse("ChipIcon", RectDef::At({0, 0.5f}, {0, 0.5f}, {18, 0}, {56, 56}), theme.palette.gold));
    w->m_chipsCaption = BuildText(strip, {.name = "Caption", .rect = RectDef::At({0, 0.5f}, {0, 0.5f}, {92, 0}, {150, 40}),
                                          .text = Caption(TextId::LabelPrize, "奖励"), .size = theme.text.body,
                                          .color = engine::Color(0.85f, 0.9f, 1, 1), .alignment = engine::TextAnchor::MiddleLeft});
    Text* chips = BuildText(strip, {.name = "Chips", .rect = RectDef::At({1, 0.5f}, {1, 0.5f}, {-24, 0}, {220, 56}), .size = 44,
                                    .color = theme.palette.gold, .alignment = engine::TextAnchor::MiddleRight, .style = engine::FontStyle::Bold});
    w->m_chips = chips->gameObject()->AddComponent<NumericalEffect>();
    w->m_prize = strip->gameObject();

    Action(panel, "Back", -140, Caption(TextId::LabelBack, "返回"), false, Call<SettlementWindow>(w, &SettlementWindow::OnBack));
    Action(panel, "TryAgain", 140, Caption(TextId::LabelTryAgain, "再来一次"), true, Call<SettlementWindow>(w, &SettlementWindow::OnTryAgain));
    return w;
}

SettlementGameover* BuildQuickFire(Transform* root) {
    const Theme& theme = Theme::Get();
    Transform* panel = nullptr;
    auto* w = Frame<SettlementGameover>(root, "QuickFireGameover", {780, 580}, panel);
    Heading(panel, "Title", "时间到！", theme.palette.gold);
    w->m_Note = BuildText(panel, {.name = "Note", .rect = RectDef::Span({0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {-60, 28}), .size = theme.text.caption,
                                  .color = engine::Color(1.0f, 0.62f, 0.55f, 1)});
    // Hidden until SetNote gets a text that isn't empty; SetData leaves it alone.
    w->m_Note->gameObject()->SetActive(false);

    BuildText(panel, {.name = "ScoreCaption", .rect = RectDef::Centered({0, 152}, {300, 32}), .text = Caption(TextId::LabelScore, "得分"),
                      .size = theme.text.body, .color = engine::Color(0.85f, 0.9f, 1, 1)});
    Text* score = BuildText(panel, {.name = "Score", .rect = RectDef::Centered({0, 96}, {460, 84}), .size = 76, .color = theme.palette.gold,
                                    .style = engine::FontStyle::Bold, .outlineWidth = 2.0f});
    w->m_Score = score->gameObject()->AddComponent<NumericalEffect>();
    w->m_Score->playAudio = true;
    Transform* badge = BuildImage(panel, ImageDef::RoundedRect("NewRecord", RectDef::Centered({262, 118}, {150, 48}), theme.radius.small, theme.palette.warning))
                           ->transform();
    badge->SetLocalEulerAngles({0, 0, 12});
    BuildText(badge, {.name = "Text", .text = "新纪录！", .size = theme.text.body, .style = engine::FontStyle::Bold});
    w->m_NewRecord = badge->gameObject();

    const float cw = 168, gap = 12, row1 = 0, row2 = -106;
    // Centres of a row of four and a row of three, both around x 0 with a step of 168 + 12 = 180:
    // x4 gives -270, -90, 90, 270 and x3 gives -180, 0, 180. The wide row covers 708 of the
    // panel's 780.
    auto x4 = [&](int i) { return (static_cast<float>(i) - 1.5f) * (cw + gap); };
    auto x3 = [&](int i) { return (static_cast<float>(i) - 1.0f) * (cw + gap); };
    w->m_ShotCount = Figure(panel, "ShotCount", {x4(0), row1}, cw, "出杆数");
    w->m_PottedCount = Figure(panel, "PottedCount", {x4(1), row1}, cw, "进球杆数");
    w->m_Accuracy = Figure(panel, "Accuracy", {x4(2), row1}, cw, Caption(TextId::LabelHitRate, "命中率"), 38, "{0}%");
    // The caption tells what is shown here, not the field's name: the record's combo value is
    // labelled as the total of balls potted, and Round below takes the record's MaxRank.
    w->m_Combo = Figure(panel, "Combo", {x4(3), row1}, cw, "进球总数");
    w->m_PlayTime = Figure(panel, "PlayTime", {x3(0), row2}, cw, "游戏时长", 38, "{0}秒");
    w->m_Round = Figure(panel, "Round", {x3(1), row2}, cw, "轮数");
    w->m_HighScore = Figure(panel, "HighScore", {x3(2), row2}, cw, Caption(TextId::LabelBestRecord, "最佳纪录"));
    if (NumericalEffect* best = w->m_HighScore.Get())
        if (Text* t = best->gameObject()->GetComponent<Text>()) t->color = theme.palette.gold;

    Action(panel, "Back", -140, Caption(TextId::LabelBack, "返回"), false, Call<SettlementWindow>(w, &SettlementWindow::OnBack));
    Action(panel, "TryAgain", 140, Caption(TextId::LabelTryAgain, "再来一次"), true, Call<SettlementWindow>(w, &SettlementWindow::OnTryAgain));
    return w;
}

SettlementMissionComplete* BuildMission(Transform* root) {
    const Theme& theme = Theme::Get();
    Transform* panel = nullptr;
    auto* w = Frame<SettlementMissionComplete>(root, "MissionComplete", {760, 590}, panel);
    w->m_completeTitle = Heading(panel, "CompleteTitle", "任务完成！", theme.palette.gold)->gameObject();
    w->m_filedTitle = Heading(panel, "FailedTitle", "任务失败", engine::Color(1.0f, 0.45f, 0.40f, 1))->gameObject();
    w->m_LevelName = BuildText(panel, {.name = "Level", .rect = RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -110}, {0, 30}), .size = theme.text.caption,
                                       .color = engine::Color(0.78f, 0.84f, 0.95f, 1)});
    // The order is the order of lighting, left to right, with the middle star larger and higher.
    // SetData limits a result to three stars to match these three slots.
    w->m_stars = {Star(panel, 0, {-118, 82}, 88), Star(panel, 1, {0, 94}, 108), Star(panel, 2, {118, 82}, 88)};

    BuildText(panel, {.name = "ScoreCaption", .rect = RectDef::Centered({-110, 2}, {160, 40}), .text = Caption(TextId::LabelScore, "得分"),
                      .size = theme.text.lead, .color = engine::Color(0.85f, 0.9f, 1, 1), .alignment = engine::TextAnchor::MiddleRight});
    Text* score = BuildText(panel, {.name = "Score", .rect = RectDef::Centered({110, 2}, {240, 66}), .size = 56, .color = theme.palette.gold,
                                    .alignment = engine::TextAnchor::MiddleLeft, .style = engine::FontStyle::Bold, .outlineWidth = 2.0f});
    w->m_Score = score->gameObject()->AddComponent<NumericalEffect>();
    w->m_Score->playAudio = true;

    const float cw = 160, gap = 12, row = -100;
    auto x4 = [&](int i) { return (static_cast<float>(i) - 1.5f) * (cw + gap); };
    w->m_ShotsRemain = Figure(panel, "ShotsRemain", {x4(0), row}, cw, Caption(TextId::LabelShotsLeft, "剩余杆数"));
    w->m_HitRate = Figure(panel, "HitRate", {x4(1), row}, cw, Caption(TextId::LabelHitRate, "命中率"), 38, "{0}%");
    w->m_MaxLink = Figure(panel, "MaxLink", {x4(2), row}, cw, Caption(TextId::LabelMaxCombo, "最大连击"));
    w->m_HighScore = Figure(panel, "HighScore", {x4(3), row}, cw, Caption(TextId::LabelHighScore, "最高分"));

    engine::Button* back = Action(panel, "Back", -140, Caption(TextId::LabelBack, "返回"), false, Call<SettlementWindow>(w, &SettlementWindow::OnBack));
    engine::Button* next = Action(panel, "Next", 140, Caption(TextId::LabelNextLevel, "下一关"), true, Call<SettlementWindow>(w, &SettlementWindow::OnNext));
    // Sits exactly on the Next button. SetData shows Next after a win and this one after a
    // failure, so at most one of them can be pressed.
    engine::Button* retry = Action(panel, "TryAgain", 140, Caption(TextId::LabelTryAgain, "再来一次"), true, Call<SettlementWindow>(w, &SettlementWindow::OnTryAgain));
    w->m_BackButtonGO = back->GetComponent<engine::RectTransform>();
    // OnEnable puts the back button here before it decides whether to centre it; it has to equal
    // the x passed to Action above.
    w->m_BackX = -140;
    w->m_NextButtonGO = next->GetComponent<engine::RectTransform>();
    w->m_retryBtnGO = retry->gameObject();
    return w;
}

// The window comes up: it fades in and grows to its size, on real time.
void Appear(SettlementWindow* window, std::function<void()> done) {
    GameObject* go = window->gameObject();
    go->SetActive(true);
    const Theme& theme = Theme::Get();
    if (auto* group = go->GetComponent<engine::CanvasGroup>()) {
        group->alpha = 0.0f;
        const engine::Handle<engine::CanvasGroup> g(group);
        engine::Tweens::Float(0.0f, 1.0f, theme.motion.show, [g](float a) { if (g) g->alpha = a; }, go)->SetUnscaled();
    }
    if (Transform* panel = go->transform()->Find("Window")) {
        panel->SetLocalScale(engine::Vector3(0.85f));
        auto tw = engine::Tweens::Scale(panel, 1.0f, 0.3f)->SetEase(engine::Ease::OutBack)->SetUnscaled();
        if (done) tw->OnComplete(std::move(done));
    } else if (done) {
        // Without a panel there is nothing to wait for, but the callback must still run, or a
        // mission's stars wouldn't light.
        done();
    }
}

}  // namespace

SettlementUIManager* BuildSettlementUI(Transform* canvas) {
    GameObject* go = BuildRect(canvas, "Settlement")->gameObject();
    auto* manager = go->AddComponent<SettlementUIManager>();
    manager->m_StandardGameoverUI = BuildStandard(go->transform());
    manager->m_GameOverUI = BuildQuickFire(go->transform());
    manager->m_MissionCompleteUI = BuildMission(go->transform());
    return manager;
}

void SettlementUIManager::Awake() {
    s_Instance = this;
    PoolRulesBase::onGameOver.Add(this, &SettlementUIManager::OnRulesGameOver);
    // A step gets the rest of the chain as next and owes it one call; a battle that isn't
    // eight-ball passes it straight on. Otherwise next is held until the winner is known: if the
    // event came first the window opens here, if not OnRulesGameOver opens it.
    BattleHooks::beforeGameOver->Add(this, BattleHooks::ResultWindowStep, [this](std::function<void()> next) {
        if (!EightBall()) {
            next();
            return;
        }
        m_ResultNext = std::move(next);
        if (m_HaveWinner) OpenEightBall();
    });
}

void SettlementUIManager::OnDestroy() {
    PoolRulesBase::onGameOver.Remove(this, &SettlementUIManager::OnRulesGameOver);
    // Both registrations refer to this object, the step through a captured this, so they must go
    // before it does.
    BattleHooks::beforeGameOver->Remove(this);
    // A newer manager may have taken the instance already; only this one's own entry is cleared.
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void SettlementUIManager::OnRulesGameOver(IPlayer* winner) {
    if (!EightBall()) return;
    m_Winner = winner;
    // A flag of its own is needed because a null winner is a valid result, a game that ended
    // without one, and must not look like an event that hasn't come.
    m_HaveWinner = true;
    if (m_ResultNext) OpenEightBall();
}

void SettlementUIManager::OpenEightBall() {
    IPlayer* winner = m_Winner;
    IPlayer* loser = nullptr;
    // The loser is whichever player isn't the winner. With no winner the last player in the list
    // lands here, and with other rules it stays null; StandardGameOver uses the loser only when a
    // human has won.
    if (auto* rules = dynamic_cast<PoolRulesStandard*>(GameManager::Rules()))
        for (BasePlayer* p : rules->Players())
            if (p && p != winner) loser = p;
    StandardGameOver(winner, loser);
    m_HaveWinner = false;
    // The held step is cleared before it runs, so that a later game, or a next that leads back
    // here, starts fresh. Moving a std::function out leaves its state unspecified, hence the
    // explicit null.
    auto next = std::move(m_ResultNext);
    m_ResultNext = nullptr;
    if (next) next();
}

void SettlementUIManager::StandardGameOver(IPlayer* winner, IPlayer* loser) {
    // A copy, so the row used for the payment and for the window stays the same even if the hooks
    // below change the current battle.
    const std::optional<BattleInfo> row = *AIPlayer::curBattleInfo;
    // A game without a winner (ended from outside) wins nothing.
    const bool humanWon = winner && !winner->IsComputer();
    if (winner && winner->IsComputer()) engine::LoggerHelper::Info("AI Player Win!", false);
    // The prize is the ladder's: only a battle against a ladder opponent pays it, and only once.
    if (humanWon && row && GameManager::BattleType() == GameType::AI && !m_PrizePaid) {
        // Set before paying, so a call made from within the wallet or the hook can't pay a second
        // time. Nothing in the class sets it back: the limit holds for the manager's lifetime.
        m_PrizePaid = true;
        Wallet::Instance().Earn(row->chips);
        LadderHooks::opponentBeaten.Invoke(row->id);
    }
    SettlementStandardGameover* w = m_StandardGameoverUI.Get();
    // The prize is settled above, so it's paid even when there is no window to show.
    if (!w) return;
    // On a loss the computer's name is the one to show; without a winner this gives an empty name
    // on the losing panel.
    const std::string other = NameOf(humanWon ? loser : winner);
    std::string title;
    // Two people on one device: the heading names who won.
    if (GameManager::BattleType() == GameType::Standard && winner)
        if (const auto* bp = dynamic_cast<const BasePlayer*>(winner))
            title = OrvLocalizationConfiguration::GetFormatValue(TextId::LabelWinner, {bp->displayName()});
    // With a row of 500 chips a win passes 500 and counts up, a loss passes 500 as what was at
    // stake, and a game between two people passes 0, which hides the prize strip.
    const bool ladder = row && GameManager::BattleType() == GameType::AI;
    // The ladder's portraits are drawn by the opponent's id.
    w->SetWinner(ladder ? row->chips : 0, humanWon, other, title, ladder ? "Portraits/Title_" + std::to_string(row->id) : std::string());
    Focus(w);
}

void SettlementUIManager::GameOver(const QuickFirePlayerData& record) {
    SettlementGameover* w = m_GameOverUI.Get();
    if (!w) return;
    w->SetData(record);
    Focus(w);
}

void SettlementUIManager::MissionComplete(const MissionPlayer::PlayerData& record) {
    SettlementMissionComplete* w = m_MissionCompleteUI.Get();
    if (!w) return;
    w->SetData(record, true);
    Focus(w);
}

void SettlementUIManager::MissionFail(const MissionPlayer::PlayerData& record) {
    SettlementMissionComplete* w = m_MissionCompleteUI.Get();
    if (!w) return;
    w->SetData(record, false);
    Focus(w);
}

void SettlementUIManager::Focus(SettlementWindow* window) {
    if (SettlementWindow* open = m_FocusSettlementWindow.Get(); open && open != window) open->gameObject()->SetActive(false);
    // The floating tips of the last shot would float over the result: they go.
    if (BaseUIController* hud = BaseUIController::Instance())
        for (const auto& h : hud->tipsCache())
            if (TextTips* tip = h.Get()) tip->gameObject()->SetActive(false);
    m_FocusSettlementWindow = window;
    std::function<void()> done;
    // Only the mission window has something to play after it's up. The handle covers a window
    // destroyed before the growth ends; for the other windows done stays empty and Appear skips
    // it.
    if (auto* mission = dynamic_cast<SettlementMissionComplete*>(window)) {
        const engine::Handle<SettlementMissionComplete> h(mission);
        done = [h] {
            if (SettlementMissionComplete* m = h.Get()) m->TriggerAnimationEnd();
        };
    }
    Appear(window, std::move(done));
}

void SettlementUIManager::Back() {
    // Goes to the window's own back action, so the key does the same as the button, including a
    // mission's advert; with no window it does nothing.
    if (SettlementWindow* w = m_FocusSettlementWindow.Get()) w->OnBack();
}

}  // namespace game
