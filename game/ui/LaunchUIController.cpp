/*
 * Runs the launch screen: the chapter cards, the level grid, the opponent list, the stamina and
 * chip displays, and the start of each game mode. Awake builds the buttons and picks the opening
 * animation from ConstantData::BattleSceneType; Start fills the displays and cards and reopens the
 * level page after a mission. A mode starter sets the game type and BattleSceneType, then calls
 * LoadScene, whose m_SceneChanging flag lets one scene change through. Missions first pay stamina
 * and may wait for the countdown animation. Features kept elsewhere are reached through slots,
 * each with a fallback when unset.
 */
#include "game/ui/LaunchUIController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/render/Input.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ai/AIPlayer.h"
#include "game/audio/AudioManager.h"
#include "game/config/ChapterConfiguration.h"
#include "game/config/LayoutConfiguration.h"
#include "game/config/LevelDataIndex.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "game/config/Utils.h"
#include "game/core/ConstantData.h"
#include "game/core/LaunchScreenHooks.h"
#include "game/core/SceneIndex.h"
#include "game/core/StoredSettings.h"
#include "game/storage/MissionRecords.h"
#include "game/storage/GameStatistics.h"
#include "game/table/GameManager.h"
#include "game/ui/AnimationTools.h"
#include "game/ui/ChapterCities.h"
#include "game/ui/NumericalEffect.h"
#include "game/ui/CountdownText.h"
#include "game/ui/RiseMask.h"
#include "game/ui/ScrollRectSnapElement.h"
#include "game/ui/TextDialog.h"
#include "game/ui/UIAIPlayerItem.h"

namespace game {

using engine::GameObject;
using engine::RectTransform;

namespace {

constexpr const char* kBattleTable = "Cfg/Battle";

// A level with no layout row, or no layout configuration at all, costs 0, and EnterLevel then
// starts it without the countdown.
int PhysicalCost(const LevelData& level) {
    const LayoutInfo* row = LayoutConfiguration::instance() ? LayoutConfiguration::instance()->Item(level.FileName) : nullptr;
    return row ? row->PhysicalStrengh : 0;
}

// The stars that open a chapter: OpenStar of its level 1.
int OpenStarOf(int chapter) {
    // The row is looked up by level name, so chapter 3 reads "3-1". A missing row gives 0 stars,
    // which leaves the chapter open to everyone.
    const LayoutInfo* row =
        LayoutConfiguration::instance() ? LayoutConfiguration::instance()->Item(std::to_string(chapter) + "-1") : nullptr;
    return row ? row->OpenStar : 0;
}

std::string TextOr(int id, const char* fallback) {
    std::string s = OrvLocalizationConfiguration::GetValue(id);
    return s.empty() ? std::string(fallback) : s;
}

}  // namespace

// BattleSceneType is empty until a mode has been started, so it tells a first launch from a
// return. A first launch plays the loading clip and finishes in LoadingDone; a return skips both.
void LaunchUIController::Awake() {
    GameManager::GType = GameType::None;
    GameManager::SetCurrentUIRoot(gameObject());
    s_Instance = this;
    // Registered under this, the key OnDestroy uses to remove it again.
    LaunchScreenHooks::SetPhysical.Add(this, [](int v) { LaunchUIController::SetPhysical(v); });

    if (GameObject* g = m_Blank.Get()) g->SetActive(false);
    if (GameObject* g = m_RiseMask.Get()) g->SetActive(false);
    if (GameObject* g = m_LaunchMask.Get()) g->SetActive(false);
    if (GameObject* g = m_LoadingFlag.Get()) g->SetActive(true);

    // Ten buttons on each page of the level grid, filled when a chapter opens.
    for (RectTransform* page : {m_LevelPanel1.Get(), m_LevelPanel2.Get()})
        for (int i = 0; page && i < kLevelsPerPage; ++i)
            if (GameObject* node = engine::Resources::Instantiate(m_ChapterLevelPrefab, page->transform())) {
                node->SetActive(false);
                if (auto* level = node->GetComponent<ChapterLevel>()) level->onClick = [this](ChapterLevel* l) { GoMisstion(l); };
            }

    BuildOpponentList();

    engine::Animator* a = m_Animator.Get();
    if (ConstantData::BattleSceneType.empty()) {
        if (a) a->Play("Loading");
        Invoke([this] { LoadingDone(); }, kLoadingTime);
    } else {
        // The stored scene type doubles as the animator trigger, so the player comes back to the
        // page the game was started from.
        if (a) a->SetTrigger(ConstantData::BattleSceneType);
        if (GameObject* g = m_LoadingFlag.Get()) g->SetActive(false);
        if (GameObject* g = m_Blank.Get()) g->SetActive(true);
        engine::LoggerHelper::Info("home screen interactive", false);
    }
}

// Makes one item per row of the battle table; without a grid there is no list. A row whose
// template can't be instantiated or lacks the item component is passed over.
void LaunchUIController::BuildOpponentList() {
    engine::Transform* grid = battleLevelGrid.Get();
    if (!grid) return;
    for (const BattleInfo& row : Utils::LoadXML<BattleInfo>(kBattleTable)) {
        GameObject* go = engine::Resources::Instantiate(UIAIPlayerItem::kTemplate, grid);
        UIAIPlayerItem* item = go ? go->GetComponent<UIAIPlayerItem>() : nullptr;
        if (!item) continue;
        go->transform()->SetLocalScale(engine::Vector3(1.0f));
        item->SetBattleInfo(row);
        item->onClick = [this](UIAIPlayerItem* i) { OnClickAIPlayerItem(i); };
        // With no matching sprite the item keeps the portrait its template came with.
        if (engine::Image* img = item->portrait.Get())
            if (auto sprite = GetSpriteFromName("Title_" + row.name)) img->sprite = sprite;
        if (engine::ScrollRect* s = grid->gameObject()->GetComponentInParent<engine::ScrollRect>()) item->scroller = s;
        // The slot, when set, decides the lock by itself; the table's default counts only without
        // it.
        item->SetLock(slots.opponentLocked ? slots.opponentLocked(row) : row.defaultLock);
        m_AIPlayerItems.emplace_back(item);
    }
}

void LaunchUIController::Start() {
    // ConstantData::SetPhysical changes the stored stamina, while the plain SetPhysical is this
    // class's own and only paints the value it is given.
    if (infinitePower) ConstantData::SetPhysical(ConstantData::maxPhysical);
    else SetPhysical(ConstantData::physical());
    // Shown as it is; the rolling number is another widget's.
    RefreshChips();
    ConstantData::onChangeChips.Add(this, &LaunchUIController::RefreshChips);

    RefreshTips();
    BuildChapterCards();
    if (ScrollRectSnapElement* snap = m_ChapterSnapElement.Get()) {
        // Whichever card comes to rest becomes the loaded chapter, so a click on it opens its
        // levels at once in LoadLevelWithChapter.
        snap->onSnapElementComplete = [this](engine::Transform* card) {
            if (auto* c = card ? card->gameObject()->GetComponent<ChapterCities>() : nullptr) ConstantData::LoadedChapter = c->chapter;
        };
        snap->onSnapElementObjectEnable = [this] {
            // A one-time latch: later enables leave the scroller where the player put it.
            if (!m_FirstChapterSnap) return;
            m_FirstChapterSnap = false;
            // The cards have their places once the screen has been laid out: a frame from now.
            StartRoutine([](LaunchUIController* self) -> engine::Routine {
                // self is a parameter because the coroutine frame copies parameters; a captured
                // this would live in the temporary lambda, which is gone by the time the routine
                // resumes.
                co_await engine::NextFrame{};
                self->SnapChapter(ConstantData::LoadedChapter);
            }(this));
        };
        snap->Initialize();
        // Raised by hand, after Initialize, so the first snap is scheduled without waiting for the
        // scroller to report an enable.
        snap->onSnapElementObjectEnable();
    }
    // The chapter passed equals LoadedChapter, so this opens the level page directly instead of
    // taking the branch that only centres a card.
    if (ConstantData::BattleSceneType == ConstantData::ToLevel) LoadLevelWithChapter(ConstantData::LoadedChapter);
}

// Builds one card per configured chapter, in the dictionary's order. The player's total stars
// decide which are open; with no mission records the total is 0, so only chapters asking for no
// stars open.
void LaunchUIController::BuildChapterCards() {
    RectTransform* content = m_ChapterRoot.Get();
    if (!content) return;
    MissionRecords* records = ConstantData::missionRecords();
    const int total = records ? records->GetTotalStar() : 0;
    for (const auto& [number, info] : ChapterConfiguration::chapterDictionary()) {
        GameObject* go = engine::Resources::Instantiate(m_ChapterCardPrefab, content->transform());
        ChapterCities* card = go ? go->GetComponent<ChapterCities>() : nullptr;
        if (!card) continue;
        if (engine::Text* t = card->text.Get()) t->SetText(info.name);
        // Drops the first six characters of the image name; a name of six or fewer is kept whole,
        // so the object is never left with an empty name by the cut.
        go->SetName(info.imageName.size() > 6 ? info.imageName.substr(6) : info.imageName);
        card->chapter = number;
        card->openStar = OpenStarOf(number);
        if (auto pic = engine::Sprite::Find("UI/LaunchScene/MissionCards/" + info.imageName))
            if (engine::Image* img = card->image.Get()) img->sprite = pic;
        if (auto title = engine::Sprite::Find("UI/LaunchScene/ChapterTitle/" + info.titleName))
            if (engine::Image* img = card->title.Get()) img->sprite = title;
        const bool open = total >= card->openStar;
        // unlockAllLevels lifts only the mask. A chapter still short of stars shows 0 stars and
        // isn't recorded as open below.
        if (GameObject* m = card->lockMask.Get()) m->SetActive(!open && !unlockAllLevels);
        int stars = 0;
        if (open) {
            stars = records ? records->GetChapterStars(number) : 0;
            // Records level 1 of an open chapter; AddLevelNode compares level numbers with
            // GetOpenLevel to decide its locks.
            if (records) records->RecordOpenLevel(number, 1);
        }
        if (engine::Text* t = card->process.Get())
            t->SetText(OrvLocalizationConfiguration::GetFormatValue(TextId::ChapterStars, {std::to_string(stars), std::to_string(kChapterStars)}));
        card->onClick = [this](ChapterCities* c) { LoadLevel(c); };
        if (engine::ScrollRect* s = content->gameObject()->GetComponentInParent<engine::ScrollRect>()) card->m_ScrollRect = s;
        m_ChapterCities.emplace_back(card);
    }
    const float n = static_cast<float>(m_ChapterCities.size());
    // Each card brings one full spacing, the last included: 3 cards of 100 with a spacing of 20
    // give 360, not 340. Cards that failed to build aren't counted.
    content->SetSizeDelta({n * (m_CardWidth + m_CardSpacing), m_CardHeight});
}

// Turns a chapter number into the index of its card among the scroller's elements, since the two
// needn't agree. An unknown chapter moves nothing.
void LaunchUIController::SnapChapter(int chapter) {
    ScrollRectSnapElement* snap = m_ChapterSnapElement.Get();
    if (!snap) return;
    for (size_t i = 0; i < snap->elements().size(); ++i)
        if (engine::Transform* t = snap->elements()[i].Get())
            if (auto* c = t->gameObject()->GetComponent<ChapterCities>(); c && c->chapter == chapter) {
                snap->Snap2Element(static_cast<int>(i));
                return;
            }
}

void LaunchUIController::OnDestroy() {
    // Cleared only if it still points here: another controller's Awake may already have taken the
    // place, and it must stay reachable.
    if (s_Instance.Get() == this) s_Instance.Reset();
    LaunchScreenHooks::SetPhysical.Remove(this);
    ConstantData::onChangeChips.Remove(this, &LaunchUIController::RefreshChips);
    GameStatistics::Serialize();
    if (CountdownText* c = m_CountdownText.Get()) c->onFinish.Remove(this, &LaunchUIController::OnCountdownShowFinish);
}

// ---- displays ----

void LaunchUIController::SetPhysical(int value) {
    // Static, so the hook can call it without a controller; with no launch screen alive the call
    // does nothing. The value is only displayed, not stored.
    LaunchUIController* self = instance();
    if (!self) return;
    if (engine::Text* t = self->m_Physical.Get()) t->SetText(LaunchScreenHooks::PhysicalText(value));
    if (engine::Image* bar = self->m_PhysicalBar.Get()) bar->SetFillAmount(LaunchScreenHooks::PhysicalFill(value));
    self->RefreshCooldown();
}

// The chips roll to a new value (a prize, a fee) over about half a second; the first value shows at once.
void LaunchUIController::RefreshChips() {
    engine::Text* t = m_chipText.Get();
    if (!t) return;
    const int chips = ConstantData::chips();
    auto* roll = t->gameObject()->GetComponent<NumericalEffect>();
    // The roller is added on first use and given the current value directly, so the count doesn't
    // roll up from nothing when the screen opens.
    if (!roll) {
        roll = t->gameObject()->AddComponent<NumericalEffect>();
        roll->m_Text = t;
        roll->InitValue(chips);
        return;
    }
    roll->RollTo(chips, 0.5f);
}

// Shows the time to the next stamina point as mm:ss and hides it once stamina is at its maximum.
// Update calls it about once a second, SetPhysical on each change.
void LaunchUIController::RefreshCooldown() {
    engine::Text* t = m_PhysicalCooldownText.Get();
    if (!t) return;
    const bool show = ConstantData::physical() < ConstantData::maxPhysical;
    t->gameObject()->SetActive(show);
    if (!show) return;
    // The slot's answer takes precedence; without it the time left is the recovery interval less
    // the stored PhysicalTime value.
    float left = slots.secondsToNextPhysical ? slots.secondsToNextPhysical()
                                             : ConstantData::PhysicalRecoverInterval - StoredSettings::Get(StoredKeys::PhysicalTime);
    // Rounding up keeps 00:00 for when the time has run out: 125.4 seconds becomes 126 and reads
    // 02:06, 0.3 reads 00:01. An overdue, negative time is held at 0.
    const int s = std::max(0, static_cast<int>(std::ceil(left)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
    t->SetText(buf);
}

// Exact match on the sprite's name, first one wins, empty entries skipped. Callers must handle
// null.
std::shared_ptr<engine::Sprite> LaunchUIController::GetSpriteFromName(const std::string& name) const {
    for (const auto& s : spriteIcons)
        if (s && s->name() == name) return s;
    return nullptr;
}

// ---- mode starters ----

void LaunchUIController::OnClickAIPlayerItem(UIAIPlayerItem* item) {
    if (item) ChallengeOpponent(item->battleInfo());
}

// Returns false with nothing charged when a scene change is under way or the chips fall short. The
// first check also keeps a second tap from taking the fee again, as LoadScene raises the flag
// during the first.
bool LaunchUIController::ChallengeOpponent(const BattleInfo& opponent) {
    if (m_SceneChanging) return false;
    // A fee equal to the whole balance is accepted: 500 chips can pay a fee of 500, 499 can't.
    if (ConstantData::chips() < opponent.fee) {
        TextDialog::Show("筹码不足！", nullptr);
        return false;
    }
    AIPlayer::curBattleInfo = opponent;
    LoadBattleWithBatleInfo(opponent);
    Wallet::Instance().Spend(opponent.fee);
    return true;
}

void LaunchUIController::LoadBattleWithBatleInfo(const BattleInfo& opponent) {
    AIPlayer::UseOpponent(opponent);
    GameManager::GType = GameType::AI;
    ConstantData::BattleSceneType = ConstantData::ToAI;
    LoadScene();
}

void LaunchUIController::LoadBattleWithAI(AIDifficulty difficulty) {
    AIPlayer::difficulty = difficulty;
    GameManager::GType = GameType::AI;
    ConstantData::BattleSceneType = ConstantData::ToAI;
    LoadScene();
}

void LaunchUIController::LoadQuickFire() {
    GameManager::GType = GameType::QuickFire;
    ConstantData::BattleSceneType = ConstantData::ToPratice;
    LoadScene();
}

void LaunchUIController::LoadStandard() {
    GameManager::GType = GameType::Standard;
    ConstantData::BattleSceneType = ConstantData::ToPratice;
    LoadScene();
}

void LaunchUIController::GoMisstion(ChapterLevel* level) {
    if (level) GoMisstion(level->levelData);
}

// Returns true once the level is accepted, which may be before the scene changes. Stamina equal to
// the cost is enough.
bool LaunchUIController::GoMisstion(const std::shared_ptr<LevelData>& level) {
    // m_PendingLevel closes the gap m_SceneChanging leaves: while the countdown plays no scene
    // change has begun, yet a second tap must not pay again or swap the level.
    if (!level || m_SceneChanging || m_PendingLevel) return false;
    if (ConstantData::physical() < PhysicalCost(*level)) {
        TextDialog::Show(TextId::NotEnoughStamina, nullptr);
        return false;
    }
    LevelDataIndex::CurrentLevel = level;
    GameManager::GType = GameType::Mission;
    m_PendingLevel = level;
    EnterLevel();
    return true;
}

// Pays the stamina, then goes on to OnCountdownShowFinish, either directly or when the countdown's
// clip ends.
void LaunchUIController::EnterLevel() {
    const int cost = m_PendingLevel ? PhysicalCost(*m_PendingLevel) : 0;
    CountdownText* countdown = m_CountdownText.Get();
    if (cost <= 0 || !countdown) {
        // The cost is still taken when there is no countdown widget to show it.
        if (cost > 0) ConstantData::SetPhysical(ConstantData::physical() - cost);
        OnCountdownShowFinish();
        return;
    }
    ConstantData::SetPhysical(ConstantData::physical() - cost);
    // Subscribed before Show so the end of the clip can't be missed; OnCountdownShowFinish takes
    // the subscription off again.
    countdown->onFinish.Add(this, &LaunchUIController::OnCountdownShowFinish);
    countdown->Show(cost);
    if (GameObject* m = m_LaunchMask.Get()) m->SetActive(true);
}

// Reached from the countdown's event or straight from EnterLevel; in the second case there is no
// subscription to remove.
void LaunchUIController::OnCountdownShowFinish() {
    if (CountdownText* c = m_CountdownText.Get()) c->onFinish.Remove(this, &LaunchUIController::OnCountdownShowFinish);
    if (m_PendingLevel && ConstantData::LevelDatas) ConstantData::LevelDatas->TracingLevel(m_PendingLevel->FileName);
    GameManager::GType = GameType::Mission;
    // This value makes Start reopen the level page of the loaded chapter when the launch screen
    // comes back.
    ConstantData::BattleSceneType = ConstantData::ToLevel;
    LoadScene();
}

void LaunchUIController::LoadScene(int) {
    // The first caller wins; later ones return before the music or the rising mask is touched
    // again.
    if (m_SceneChanging) return;
    m_SceneChanging = true;
    AudioManager::StopBGM();
    RiseMask::Raise(m_RiseMask.Get(), kBattleScene);
}

// ---- pages ----

void LaunchUIController::ClickMission() {
    if (engine::Animator* a = m_Animator.Get()) a->SetTrigger("ToMission");
}

void LaunchUIController::ClickBattle() {
    if (engine::Animator* a = m_Animator.Get()) a->SetTrigger("ToAI");
}

void LaunchUIController::ClickPratice() {
    if (engine::Animator* a = m_Animator.Get()) a->SetTrigger("ToPratice");
}

void LaunchUIController::ClickMain() {
    if (engine::Animator* a = m_Animator.Get()) a->SetTrigger("ToMain");
}

void LaunchUIController::LoadLevel(ChapterCities* card) {
    if (card) LoadLevelWithChapter(card->chapter);
}

// Either centres the chapter's card or opens its level page, depending on whether it is the loaded
// chapter. With chapter 2 loaded, a click on 3 stores 3 and snaps to it; the next click on 3 finds
// them equal and goes on to fill the grid.
void LaunchUIController::LoadLevelWithChapter(int chapter) {
    if (chapter != ConstantData::LoadedChapter) {
        // A side card only comes to the middle; a second click opens it.
        ConstantData::LoadedChapter = chapter;
        Invoke([this, chapter] { SnapChapter(chapter); }, 0.1f);
        return;
    }
    std::vector<std::shared_ptr<LevelData>> levels;
    if (ConstantData::LevelDatas) levels = ConstantData::LevelDatas->DumpLevelDatasWithChapter(chapter);
    RectTransform* p1 = m_LevelPanel1.Get();
    RectTransform* p2 = m_LevelPanel2.Get();
    // Walks every slot of both pages, not just the levels found, so buttons left from a chapter
    // with more levels are hidden. With ten to a page, i = 13 is index 3 on page 2.
    for (int i = 0; i < 2 * kLevelsPerPage; ++i) {
        RectTransform* page = i < kLevelsPerPage ? p1 : p2;
        const int index = i % kLevelsPerPage;
        if (i < static_cast<int>(levels.size())) {
            AddLevelNode(levels[i], page, index);
        } else if (page && index < static_cast<int>(page->transform()->children().size())) {
            page->transform()->children()[index]->gameObject()->SetActive(false);
        }
    }
    // Two pages have one gap between them, so the spacing is added once.
    if (RectTransform* root = m_LevelRoot.Get()) root->SetSizeDelta({2 * m_PageWidth + m_PageSpacing, m_PageHeight});
    if (ScrollRectSnapElement* snap = m_LevelSnap2Element.Get()) {
        snap->Initialize();
        const int traced = ConstantData::LevelDatas ? ConstantData::LevelDatas->GetLevelTraceInt(chapter) : 1;
        // Opens on the page holding the traced level: 10 stays on the first page, 11 goes to the
        // second. Without level data the trace counts as 1.
        snap->Snap2Element(traced > kLevelsPerPage ? 1 : 0);
    }
    if (engine::Image* title = m_ChapterTitle.Get()) {
        std::shared_ptr<engine::Sprite> sprite;
        // The sprite already on the chapter's card is preferred; the resource lookup serves only
        // when no card supplies one. If both fail, the title keeps its previous picture.
        for (auto& h : m_ChapterCities)
            if (ChapterCities* c = h.Get(); c && c->chapter == chapter && c->title) sprite = c->title->sprite;
        if (!sprite) {
            auto it = ChapterConfiguration::chapterDictionary().find(chapter);
            if (it != ChapterConfiguration::chapterDictionary().end())
                sprite = engine::Sprite::Find("UI/LaunchScene/ChapterTitle/" + it->second.titleName);
        }
        if (sprite) title->sprite = sprite;
    }
    if (engine::Text* name = m_ChapterTitleText.Get()) {
        auto it = ChapterConfiguration::chapterDictionary().find(chapter);
        name->SetText(it != ChapterConfiguration::chapterDictionary().end() ? it->second.name : std::string());
    }
    if (engine::Animator* a = m_Animator.Get()) a->SetTrigger("ToLevel");
}

// Fills one grid slot with a level, reusing the button there or making one if the page has too
// few. Everything shown is set anew, because the button may still carry another chapter's level.
void LaunchUIController::AddLevelNode(const std::shared_ptr<LevelData>& level, RectTransform* page, int index) {
    if (!page || !level) return;
    const auto& children = page->transform()->children();
    GameObject* go = index < static_cast<int>(children.size()) ? children[index]->gameObject()
                                                               : engine::Resources::Instantiate(m_ChapterLevelPrefab, page->transform());
    ChapterLevel* button = go ? go->GetComponent<ChapterLevel>() : nullptr;
    if (!button) return;
    // Buttons made in Awake already have a handler; this serves the ones instantiated just above.
    if (!button->onClick) button->onClick = [this](ChapterLevel* l) { GoMisstion(l); };
    go->SetActive(true);
    button->levelData = level;
    const std::string& name = level->FileName;
    const size_t dash = name.find('-');
    // Keeps what follows the first dash, so "3-12" shows "12"; a name without a dash is shown
    // whole.
    const std::string number = dash == std::string::npos ? name : name.substr(dash + 1);
    if (engine::Text* t = button->text.Get()) t->SetText(number);
    go->SetName("Level-" + number);
    MissionRecords* records = ConstantData::missionRecords();
    button->SetStar(records ? records->GetStar(name) : 0);
    if (engine::Text* t = button->physicalText.Get()) t->SetText(std::to_string(PhysicalCost(*level)));
    // The badge is the parent of the cost text, so hiding it removes the cost and its backing
    // together on a locked level.
    engine::GameObject* badge = button->physicalText ? button->physicalText->transform()->parent()->gameObject() : nullptr;
    bool locked = false;
    if (!unlockAllLevels) {
        const int open = records ? records->GetOpenLevel(LevelDataIndex::GetChapter(name)) : 1;
        // The recorded open level itself is playable: with 4 recorded, level 4 is open and 5 is
        // locked. Without records only level 1 is open.
        locked = open < LevelDataIndex::GetLevel(name);
    }
    if (GameObject* m = button->mask.Get()) m->SetActive(locked);
    if (GameObject* l = button->lockIcon.Get()) l->SetActive(locked);
    if (badge) badge->SetActive(!locked);
}

// Lists the buttons in use, page 1 before page 2. It tests each button's own active flag, so
// surplus buttons are left out but those on a hidden page still count.
std::vector<ChapterLevel*> LaunchUIController::LevelButtons() const {
    std::vector<ChapterLevel*> out;
    for (RectTransform* page : {m_LevelPanel1.Get(), m_LevelPanel2.Get()})
        if (page)
            for (engine::Transform* t : page->transform()->children())
                if (t->gameObject()->activeSelf())
                    if (auto* l = t->gameObject()->GetComponent<ChapterLevel>()) out.push_back(l);
    return out;
}

bool LaunchUIController::levelPage2() const {
    ScrollRectSnapElement* snap = m_LevelSnap2Element.Get();
    return snap && snap->currentIndex() == 1;
}

// Ends a first launch, kLoadingTime after Awake; a return from a game doesn't come here, so the
// lucky panel opens by itself only on that first showing.
void LaunchUIController::LoadingDone() {
    engine::Animator* a = m_Animator.Get();
    if (a) {
        a->SetBool("GameStart", true);
        a->SetTrigger("ToMain");
    }
    if (GameObject* g = m_LoadingFlag.Get()) g->SetActive(false);
    if (GameObject* g = m_Blank.Get()) g->SetActive(true);
    engine::LoggerHelper::Info("home screen interactive", false);
    if (slots.luckyDueAtStart && slots.luckyDueAtStart()) OpenLucklyPanel();
}

// ---- side buttons ----

void LaunchUIController::RefreshTips() {
    auto show = [](engine::Handle<GameObject>& badge, const std::function<bool()>& due) {
        // An unset slot counts as nothing due and hides the badge; the test before the call
        // matters because calling an empty std::function throws.
        if (GameObject* g = badge.Get()) g->SetActive(due && due());
    };
    show(ahieveTipIcon, slots.achieveTip);
    show(luckyTipIcon, slots.luckyTip);
    show(activityTip, slots.activityTip);
}

// Gives the button to its slot if one is set; otherwise a tip names the feature, using the
// localized caption or, when that is empty, the built-in one.
void LaunchUIController::SidePanel(const std::function<void()>& slot, int captionId, const char* caption) {
    if (slot) {
        slot();
        return;
    }
    TopBarTip::Show(TextOr(captionId, caption) + "即将开放，敬请期待");
}

void LaunchUIController::OpenShop() { SidePanel(slots.openShop, 505, "商店"); }
void LaunchUIController::OpenAchieve() { SidePanel(slots.openAchieve, 506, "成就"); }
void LaunchUIController::OpenRank() { SidePanel(slots.openRank, 507, "排行榜"); }
void LaunchUIController::OpenLucklyPanel() { SidePanel(slots.openLucky, 449, "幸运转盘"); }
void LaunchUIController::OpenActivityPanel() { SidePanel(slots.openActivity, 508, "星星活动"); }

// ---- back key ----

void LaunchUIController::Update() {
    if (engine::Input::backKeyDown()) HandleBackKey();
    // The tips are polled every 60 frames rather than pushed, so a badge can lag its slot by that
    // long.
    if (engine::Time::frameCount() % 60 == 0) RefreshTips();
    // Unscaled time keeps the countdown text refreshing even when the time scale is 0.
    m_CooldownClock -= engine::Time::unscaledDeltaTime();
    if (m_CooldownClock <= 0.0f) {
        m_CooldownClock = 1.0f;
        RefreshCooldown();
    }
}

// Gives the key to one taker, in order: the newest active back button, an open dialog, then the
// page's own animation state. It is ignored once a scene change has begun.
void LaunchUIController::HandleBackKey() {
    if (m_SceneChanging) return;
    // The newest window's back button first: a reward window over the wheel closes before it.
    const auto& objects = engine::World::Current()->objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject* back = it->get();
        // Buttons being destroyed or hidden by a parent are passed over, and one without
        // listeners, tested next, doesn't swallow the key.
        if (back->IsDestroyPending() || !back->activeInHierarchy() || back->name() != "BackButton") continue;
        if (auto* b = back->GetComponent<engine::Button>(); b && b->onClick.Count() > 0) {
            b->onClick.Invoke();
            // Must leave at once: the handler may create or destroy objects, and the iterators
            // into the world's list may no longer hold.
            return;
        }
    }
    if (TextDialog::CancelLast(transform())) return;
    engine::Animator* a = m_Animator.Get();
    if (!a) return;
    const std::string& state = a->currentStateName();
    // The level page goes back one step to the chapters, also while the transition into it is
    // still playing.
    if (state == "LevelLoop" || state == "MissionToLevel") {
        a->SetTrigger("ToMission");
    } else if (state == "MainLoop") {
        Quit();
    } else if (state != "Start" && state != "GameTitle" && state != "TitleToMain" && state != "Loading") {
        a->SetTrigger("ToMain");
    }
}

void LaunchUIController::Quit() {
    engine::LoggerHelper::Info("Quit", false);
    TextDialog::Show2Button("确定要退出游戏吗？", [] {
        // The slot is looked up when the dialog's callback runs, not when it opens; with none set,
        // the callback does nothing.
        if (slots.quit) slots.quit();
    }, nullptr);
}

}  // namespace game
