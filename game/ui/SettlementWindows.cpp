/*
 * Fills the result windows and carries out their buttons. A caller sets the data first; activation
 * then closes the pause menu and, for a mission, arranges the buttons. The mission's stars start
 * only when TriggerAnimationEnd is called after the window has grown in, and their beginning and
 * end drive the advert requests. The buttons leave through two shared helpers, and going on to the
 * next level is a retry with the current level changed first.
 */
#include "game/ui/SettlementWindows.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/LevelData.h"
#include "game/config/LevelDataIndex.h"
#include "game/core/ConstantData.h"
#include "game/core/SceneIndex.h"
#include "game/rules/PoolRulesMission.h"
#include "game/storage/MissionRecords.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/NumericalEffect.h"

namespace game {

namespace {

// Every way out of a result goes through the HUD, which owns the scene changes (and what a
// retry costs); a canvas without one reloads the battle.
void Back2Main() {
    if (BaseUIController* hud = BaseUIController::Instance()) hud->Back2MainScene();
    else engine::SceneManager::LoadScene(kBattleScene);
}

void Retry() {
    if (BaseUIController* hud = BaseUIController::Instance()) hud->RestartScene();
    else engine::SceneManager::LoadScene(kBattleScene);
}

// Starts from 0 each time, so a window shown again counts up afresh; an empty handle is passed
// over.
void Roll(const engine::Handle<NumericalEffect>& h, int value) {
    if (NumericalEffect* n = h.Get()) {
        n->InitValue(0);
        n->RollTo(value, kSettlementRoll);
    }
}

void Show(const engine::Handle<engine::GameObject>& h, bool on) {
    if (engine::GameObject* go = h.Get()) go->SetActive(on);
}

std::shared_ptr<LevelDataIndex> Index() { return ConstantData::LevelDatas ? ConstantData::LevelDatas : LevelDataIndex::Shipped(); }

}  // namespace

void SettlementWindow::OnEnable() {
    if (!m_Built) return;
    // A result over the pause menu: the menu goes first.
    if (BaseUIController* hud = BaseUIController::Instance(); hud && !hud->menuHide()) hud->OnMenuButtonClick();
}

// ---- eight-ball ----

void SettlementStandardGameover::SetWinner(int chips, bool humanWon, const std::string& opponentName, const std::string& title,
                                           const std::string& portraitArt) {
    m_HumanWon = humanWon;
    Show(m_WinPanel, humanWon);
    Show(m_LostPaenl, !humanWon);
    if (engine::Text* t = m_title.Get(); t && !title.empty()) t->SetText(title);
    // Two people: the heading names the winner; the line under it says the game is over.
    if (engine::Text* t = m_winSubtitle.Get()) t->SetText(title.empty() ? "你击败了对手" : "对局结束");
    Show(m_prize, chips > 0);
    // With the prize strip hidden the opponent row drops by 40 towards the middle.
    if (engine::RectTransform* o = m_opponent.Get()) o->SetAnchoredPosition({0.0f, chips > 0 ? 30.0f : -10.0f});
    // A stake of 500 counts from +0 to +500 on a win and stands as 500 on a loss.
    if (NumericalEffect* n = m_chips.Get()) {
        // The prize counts up on a win; on a loss it stands, what was at stake.
        n->m_Pattern = humanWon ? "+{0}" : "{0}";
        n->InitValue(humanWon ? 0 : chips);
        if (humanWon) n->RollTo(chips, kSettlementRoll);
    }
    if (engine::Text* t = m_opponentName.Get()) t->SetText(opponentName);
    // The ladder's portrait when there is one, else the name's first character (UTF-8) on a disc.
    std::shared_ptr<engine::Sprite> picture = portraitArt.empty() ? nullptr : engine::Sprite::Find(portraitArt);
    if (!picture && !opponentName.empty()) picture = engine::Sprite::Find("Title_" + opponentName);
    // Without a picture the image is switched off, so the disc and the initial show.
    if (engine::Image* p = m_opponentPicture.Get()) {
        p->sprite = picture;
        p->gameObject()->SetActive(picture != nullptr);
    }
    if (engine::Text* t = m_opponentInitial.Get()) {
        size_t n = 0;
        if (!opponentName.empty()) {
            const unsigned char c = static_cast<unsigned char>(opponentName[0]);
            // The first byte gives the character's length: 李 begins with 0xE6, below 0xF0, so 3
            // bytes are taken. Cutting after one byte would leave broken text.
            n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        }
        t->SetText(picture ? std::string() : opponentName.substr(0, n));
    }
}

void SettlementStandardGameover::OnBack() { Back2Main(); }

void SettlementStandardGameover::OnTryAgain() { Retry(); }

// ---- quick fire ----

int SettlementGameover::Accuracy(float hitRate) { return static_cast<int>(hitRate * 100.0f); }

void SettlementGameover::SetData(const QuickFirePlayerData& record) {
    Roll(m_ShotCount, record.ShotCount);
    Roll(m_PottedCount, record.PottedCount);
    // Accuracy cuts the fraction off: 0.756 shows as 75. The play time below loses its part
    // seconds the same way.
    Roll(m_Accuracy, Accuracy(record.HitRate));
    Roll(m_Combo, record.combo);
    Roll(m_PlayTime, static_cast<int>(record.PlayTime));
    Roll(m_Score, record.Score);
    Roll(m_HighScore, record.HighScore);
    Roll(m_Round, record.MaxRank);
    // A tie counts, so a HighScore that already includes this run still shows the badge; a score
    // of 0 doesn't.
    Show(m_NewRecord, record.Score > 0 && record.Score >= record.HighScore);
}

void SettlementGameover::SetNote(const std::string& text) {
    if (engine::Text* t = m_Note.Get()) {
        t->SetText(text);
        t->gameObject()->SetActive(!text.empty());
    }
}

void SettlementGameover::OnBack() { Back2Main(); }

void SettlementGameover::OnTryAgain() { Retry(); }

// ---- mission ----

std::string SettlementMissionComplete::LevelName() {
    std::shared_ptr<LevelData> level = PoolRulesMission::Level();
    return level ? level->FileName : std::string();
}

bool SettlementMissionComplete::HasNextLevel() {
    std::shared_ptr<LevelData> level = PoolRulesMission::Level();
    std::shared_ptr<LevelDataIndex> index = Index();
    return level && index && index->Next(*level) != nullptr;
}

void SettlementMissionComplete::SetData(const MissionPlayer::PlayerData& record, bool won) {
    m_Won = won;
    // OnNext steps from this name, which stays put even after the current level has moved on.
    m_PlayedLevel = LevelName();
    Roll(m_ShotsRemain, record.ShotsRemain);
    Roll(m_HitRate, SettlementGameover::Accuracy(record.HitRate));
    Roll(m_MaxLink, record.MaxCombo);
    Roll(m_Score, record.Score);
    // The level's best, this run's included.
    int best = record.HighScore;
    // With 1200 in the record and 1500 stored for the level, 1500 is shown.
    if (const MissionRecords* records = ConstantData::missionRecords(); records && !LevelName().empty())
        best = std::max(best, records->GetHighScore(LevelName()));
    Roll(m_HighScore, best);
    // There are three slots, so 5 becomes 3; a failure has 0 and its star routine ends at once.
    m_Star = won ? std::clamp(record.Star, 0, 3) : 0;
    starAnimationFinishTimes = 0;
    if (engine::RectTransform* next = m_NextButtonGO.Get()) next->gameObject()->SetActive(won);
    Show(m_retryBtnGO, !won);
    Show(m_completeTitle, won);
    Show(m_filedTitle, !won);
    if (engine::Text* t = m_LevelName.Get()) t->SetText(LevelName());
    for (auto& h : m_stars)
        if (engine::GameObject* s = h.Get()) s->SetActive(false);
}

void SettlementMissionComplete::OnEnable() {
    if (!m_Built) return;
    SettlementWindow::OnEnable();
    engine::LoggerHelper::Info("STAR:" + std::to_string(m_Star), false);
    engine::RectTransform* back = m_BackButtonGO.Get();
    // An earlier opening may have centred the button, so its place is restored before the choice
    // below.
    if (back) back->SetAnchoredPosition({m_BackX, back->anchoredPosition().y});
    // A won last level hides Next and centres Back; a failed one keeps Back at its side because
    // the retry button stands beside it. SetData must have run by now, as it decides whether retry
    // is active.
    if (!HasNextLevel()) {
        if (engine::RectTransform* next = m_NextButtonGO.Get()) next->gameObject()->SetActive(false);
        // Alone or beside the retry: a lone back button stands in the middle.
        if (back && !(m_retryBtnGO && m_retryBtnGO->activeSelf())) back->SetAnchoredPosition({0.0f, back->anchoredPosition().y});
    }
}

void SettlementMissionComplete::TriggerAnimationEnd() {
    adHaveBeenShown = false;
    StartRoutine(StarRoutine());
}

engine::Routine SettlementMissionComplete::StarRoutine() {
    // Stars start 0.2 seconds apart and take 0.35 to land, so their pops overlap: three begin at
    // about 0, 0.2 and 0.4 and land at 0.35, 0.55 and 0.75.
    for (int i = 0; i < m_Star && i < static_cast<int>(m_stars.size()); ++i) {
        ShowStar(i);
        co_await engine::Wait{0.2f};
    }
}

void SettlementMissionComplete::ShowStar(int i) {
    engine::GameObject* star = m_stars[static_cast<size_t>(i)].Get();
    if (!star) return;
    if (i == 0) Star1AnimBegin();
    star->SetActive(true);
    engine::Transform* t = star->transform();
    t->SetLocalScale(engine::Vector3(2.2f));
    const engine::Handle<SettlementMissionComplete> self(this);
    engine::Tweens::Scale(t, 1.0f, 0.35f)->SetEase(engine::Ease::OutBack)->OnComplete([self] {
        if (SettlementMissionComplete* w = self.Get()) w->StarAnimEndOnce();
    });
}

void SettlementMissionComplete::Star1AnimBegin() {
    // ShowAd sets the flag, so it's cleared afterwards; otherwise the last star's landing would
    // find it set and make no request of its own.
    ShowAd(1);
    starAnimationFinishTimes = 0;
    adHaveBeenShown = false;
}

void SettlementMissionComplete::StarAnimEndOnce() {
    starAnimationFinishTimes += 1;
    // With two stars the second landing brings the count to 2 and asks once.
    if (starAnimationFinishTimes == m_Star && !adHaveBeenShown) ShowAd(0);
}

void SettlementMissionComplete::ShowAd(int order) {
    const std::string name = LevelName();
    // These two levels ask for no advert, and the flag stays as it was for them.
    if (name == "1-1" || name == "2-1") return;
    SettlementAds::specialInterstitial->Invoke(order);
    adHaveBeenShown = true;
}

void SettlementMissionComplete::OnBack() {
    const std::string name = LevelName();
    // Leaving a failed mission, or leaving before the last star has landed, still asks for the
    // advert; after that landing the flag prevents another.
    if (name != "1-1" && name != "2-1" && !adHaveBeenShown) ShowAd(1);
    Back2Main();
}

void SettlementMissionComplete::OnNext() {
    std::shared_ptr<LevelDataIndex> index = Index();
    // The level after the one this result is of: a second press (or a retry refused for want of
    // stamina, which leaves the window up) does not skip a level.
    std::shared_ptr<LevelData> level = index && !m_PlayedLevel.empty() ? index->Item(m_PlayedLevel) : nullptr;
    // An empty or unknown name falls back to the level the rules hold.
    if (!level) level = PoolRulesMission::Level();
    std::shared_ptr<LevelData> next = level && index ? index->Next(*level) : nullptr;
    if (!next) return;
    // The new level and its chapter must be in place before Retry, since that call starts the load
    // that plays them.
    LevelDataIndex::CurrentLevel = next;
    ConstantData::LoadedChapter = LevelDataIndex::GetChapter(next->FileName);
    index->TracingLevel(next->FileName);
    // The retry path loads it, with what the new level costs.
    Retry();
}

void SettlementMissionComplete::OnTryAgain() { Retry(); }

}  // namespace game
