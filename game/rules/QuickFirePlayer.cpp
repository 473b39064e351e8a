/*
 * Keeps score, multiplier, ball icons and clock for a quick-fire game and steers its ending. Awake
 * hooks the rules' events, while score, rack, time and potted balls come in through public
 * methods. Potted balls take icon slots; a full row raises the multiplier after its last icon has
 * faded in, and a break lowers it and empties the row. At game over the result needs two things,
 * in either order: the next step handed over by the beforeGameOver chain, and m_ResultReady, set
 * once no continue offer is pending.
 */
#include "game/rules/QuickFirePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "game/core/ConstantData.h"
#include "game/rules/BattleHooks.h"
#include "game/rules/PoolRulesBase.h"
#include "game/storage/GameStatistics.h"
#include "game/table/GameManager.h"
#include "game/table/Pools.h"

namespace game {

namespace {
constexpr const char* kNoVideo = "暂无可用视频";

// A null image is ignored, so a fade can outlive its icon or run for a slot that has none.
void SetAlpha(engine::Image* image, float a) {
    if (image) image->color.a = a;
}
}  // namespace

// %g drops trailing zeros, so 2.0 gives "2x" and not "2.000000x".
std::string QuickFirePlayer::MultiplierText(float multiplier) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%gx", static_cast<double>(multiplier));
    return buf;
}

// The fraction is cut, not rounded (59.9 gives "00:59"), and minutes don't roll over into hours
// (3600 gives "60:00").
std::string QuickFirePlayer::ClockText(float seconds) {
    const int whole = static_cast<int>(std::max(0.0f, seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", whole / 60, whole % 60);
    return buf;
}

void QuickFirePlayer::Awake() {
    PoolRulesBase::onGameOver.Add(this, &QuickFirePlayer::OnGameOver);
    PoolRulesBase::onFireBall.Add(this, &QuickFirePlayer::OnFireBall);
    PoolRulesBase::onCueballPotted.Add(this, &QuickFirePlayer::OnCueballPotted);
    PoolRulesBase::onNewTurn.Add(this, &QuickFirePlayer::OnNewTurn);
    m_MultiplierValue = 1.0f;
    m_PlayerData = PlayerData{};
    m_PlayerData.MaxRank = 1;
    // Only the high score carries over from the stored record; the other figures start afresh for
    // this game.
    if (const QuickFirePlayerData* best = ConstantData::quickFireRecords()) m_PlayerData.HighScore = best->HighScore;
    // The result is the last step after a game: it waits here until the game-over handler has
    // decided between the continue offer and the result.
    BattleHooks::beforeGameOver->Add(this, BattleHooks::ResultWindowStep, [this](std::function<void()> next) {
        // Holding the step instead of calling it halts the chain here until ShowResultAndGoOn runs
        // it.
        m_ResultNext = std::move(next);
        // The decision can fall before the chain gets here; the flag then tells this step to go on
        // at once.
        if (m_ResultReady) ShowResultAndGoOn();
    });
    Refresh();
}

void QuickFirePlayer::Start() {
    EnsureSlots();
    Refresh();
}

void QuickFirePlayer::EnsureSlots() {
    // The HUD hands over the slots after creation.
    if (m_SlotBall.size() == m_BallIcons.size()) return;
    // A change in the number of icons empties each slot and hides the icons, so that slots and
    // pictures start in step.
    m_SlotBall.assign(m_BallIcons.size(), 0);
    for (auto& h : m_BallIcons) SetAlpha(h.Get(), 0.0f);
}

// Mirrors Awake: a subscription added there needs its removal here.
void QuickFirePlayer::OnDestroy() {
    PoolRulesBase::onGameOver.Remove(this, &QuickFirePlayer::OnGameOver);
    PoolRulesBase::onFireBall.Remove(this, &QuickFirePlayer::OnFireBall);
    PoolRulesBase::onCueballPotted.Remove(this, &QuickFirePlayer::OnCueballPotted);
    PoolRulesBase::onNewTurn.Remove(this, &QuickFirePlayer::OnNewTurn);
    BattleHooks::beforeGameOver->Remove(this);
}

void QuickFirePlayer::Refresh() {
    if (engine::Text* t = m_Multiplier.Get()) t->SetText(MultiplierText(m_MultiplierValue));
    if (engine::Text* t = m_Rack.Get()) t->SetText(std::to_string(m_PlayerData.MaxRank));
    if (engine::Text* t = m_Score.Get()) t->SetText(std::to_string(m_PlayerData.Score));
    // The higher of record and running score is shown, so with a record of 500 and a score of 620
    // it reads 620 before the game has ended.
    if (engine::Text* t = m_HighScore.Get()) t->SetText(std::to_string(std::max(m_PlayerData.HighScore, m_PlayerData.Score)));
    WriteClock();
}

void QuickFirePlayer::WriteClock() {
    if (engine::Text* t = m_Time.Get()) t->SetText(ClockText(m_TimeShowing));
}

// Moves the shown clock towards the true one at m_TimeTurningSpeed. At 60 and a frame of 0.02 s
// the step is 1.2, so going from 10 to 30 takes 17 frames.
void QuickFirePlayer::Update() {
    if (m_TimeShowing == m_TimeValue) return;
    const float step = engine::Time::deltaTime() * static_cast<float>(m_TimeTurningSpeed);
    // Landing exactly on the target lets the equality test above stop the count; without it the
    // clock would swing around the value.
    if (std::fabs(m_TimeValue - m_TimeShowing) <= step) m_TimeShowing = m_TimeValue;
    else m_TimeShowing += m_TimeShowing < m_TimeValue ? step : -step;
    WriteClock();
}

// Without immediate only the target changes, and Update brings the shown time to it.
void QuickFirePlayer::SetTime(float seconds, bool immediate) {
    m_TimeValue = std::max(seconds, 0.0f);
    if (immediate) {
        m_TimeShowing = m_TimeValue;
        WriteClock();
    }
}

void QuickFirePlayer::SetRank(int rank) {
    m_PlayerData.MaxRank = rank;
    Refresh();
}

void QuickFirePlayer::AddScore(int points) {
    // The multiplier counts as it stands now: at 1.5, 5 points add 7.
    m_PlayerData.Score += static_cast<int>(std::trunc(m_MultiplierValue * static_cast<float>(points)));
    Refresh();
}

// While a full row waits to be cleared there is no free slot; a ball potted then gets no icon but
// still counts in the figures below.
void QuickFirePlayer::AddBall(int ballId) {
    EnsureSlots();
    const auto free = std::find(m_SlotBall.begin(), m_SlotBall.end(), 0);
    if (free != m_SlotBall.end()) {
        const size_t slot = static_cast<size_t>(free - m_SlotBall.begin());
        *free = ballId;
        engine::Image* image = m_BallIcons[slot].Get();
        if (image) {
            Pools* pools = Pools::Instance();
            const auto& icons = pools ? pools->BallIcons() : std::vector<std::shared_ptr<engine::Sprite>>{};
            // Ball ids start at 1 and the icons at 0, so ball 8 takes icons[7]. An id outside the
            // list leaves the sprite as it is.
            if (ballId >= 1 && static_cast<size_t>(ballId) <= icons.size()) image->sprite = icons[static_cast<size_t>(ballId - 1)];
            engine::Tweens::Kill(image);
            SetAlpha(image, 0.0f);
        }
        // The first free slot is always taken, so reaching the last one means the row is full:
        // with five icons, slot 4.
        const bool last = slot + 1 == m_SlotBall.size();
        const engine::Handle<engine::Image> h(image);
        // The fade runs even for a slot without an image, because its completion is what triggers
        // Combo.
        auto tween = engine::Tweens::Float(0.0f, 1.0f, kIconFade, [h](float a) { SetAlpha(h.Get(), a); }, this);
        if (last) {
            const engine::Handle<QuickFirePlayer> self(this);
            tween->OnComplete([self] {
                if (QuickFirePlayer* p = self.Get()) p->Combo();
            });
        }
    }
    // Counts at most one pot per turn, however many balls drop; OnNewTurn clears the mark.
    if (!m_MarkPotted) {
        m_PlayerData.PottedCount += 1;
        m_MarkPotted = true;
    }
    m_PlayerData.combo += 1;
    GameStatistics::MarkMaxCombo(m_PlayerData.combo);
}

void QuickFirePlayer::Combo() {
    m_MultiplierValue += kMultiplierStep;
    Refresh();
    BallIconFadeoff();
}

// Goes down one step with a floor of 1: 2 becomes 1.5, and 1 stays 1. A partly filled row is lost
// as well.
void QuickFirePlayer::ComboBreak() {
    m_MultiplierValue = std::max(1.0f, m_MultiplierValue - kMultiplierStep);
    Refresh();
    BallIconFadeoff();
}

void QuickFirePlayer::BallIconFadeoff() {
    EnsureSlots();
    if (m_SlotBall.empty()) return;
    const engine::Handle<QuickFirePlayer> self(this);
    for (size_t i = 0; i < m_BallIcons.size(); ++i) {
        engine::Image* image = m_BallIcons[i].Get();
        // Starting from the present alpha keeps empty or half-faded icons from flashing up.
        const float from = image ? image->color.a : 0.0f;
        const engine::Handle<engine::Image> h(image);
        auto tween = engine::Tweens::Float(from, 0.0f, kIconFade, [h](float a) { SetAlpha(h.Get(), a); }, this);
        // The fades share one length, so the last one clears the whole row. Until then the slots
        // stay taken.
        if (i + 1 == m_BallIcons.size())
            tween->OnComplete([self] {
                if (QuickFirePlayer* p = self.Get()) p->ClearBallIcons();
            });
    }
}

void QuickFirePlayer::ClearBallIcons() {
    std::fill(m_SlotBall.begin(), m_SlotBall.end(), 0);
    for (auto& h : m_BallIcons)
        if (engine::Image* image = h.Get()) {
            image->sprite = nullptr;
            SetAlpha(image, 0.0f);
        }
}

void QuickFirePlayer::OnGameOver(IPlayer*) {
    // Share of shots with a pot: 4 out of 10 give 0.4, and a game without a shot gives 0. Worked
    // out before the record is copied, so the copy includes it.
    m_PlayerData.HitRate =
        m_PlayerData.ShotCount > 0 ? static_cast<float>(m_PlayerData.PottedCount) / static_cast<float>(m_PlayerData.ShotCount) : 0.0f;
    if (m_PlayerData.Score > m_PlayerData.HighScore) {
        m_PlayerData.HighScore = m_PlayerData.Score;
        // Kept at once: a continue that follows may end lower, or never end.
        ConstantData::SetQuickFireRecords(std::make_shared<QuickFirePlayerData>(m_PlayerData));
    }
    GameStatistics::MarkQuickFireHighScore(m_PlayerData.Score);
    Refresh();

    const bool videoLeft = ConstantData::vedioQuickFireCount() > 0;
    const bool videoReady = BattleHooks::rewardedVideoReady && BattleHooks::rewardedVideoReady();
    // The offer needs a remaining count, a ready video, none watched in this battle and a HUD that
    // can show it; otherwise the result follows directly.
    if (!videoLeft || !videoReady || *ConstantData::watchedAdAtThisBattle || !offerContinue) {
        if (videoLeft && !videoReady && !*ConstantData::watchedAdAtThisBattle) {
            engine::LoggerHelper::Info("no video available: the quick-fire game ends", false);
            if (notice) notice(kNoVideo);
        }
        // Set before the call: if the chain has not delivered its step yet, the call returns and
        // the handler from Awake finds the flag.
        m_ResultReady = true;
        ShowResultAndGoOn();
        return;
    }
    const engine::Handle<QuickFirePlayer> self(this);
    offerContinue(OrvLocalizationConfiguration::GetValue(TextId::QuickFireContinueOffer),
                  [self] { if (QuickFirePlayer* p = self.Get()) p->OnDialogSure(); },
                  [self] { if (QuickFirePlayer* p = self.Get()) p->OnDialogCancel(); });
    // The offer itself lowers the count, whichever answer is given.
    ConstantData::SetVedioQuickFireCount(ConstantData::vedioQuickFireCount() - 1);
}

void QuickFirePlayer::OnDialogSure() {
    *ConstantData::watchedAdAtThisBattle = true;
    const engine::Handle<QuickFirePlayer> self(this);
    // Both ways of failing end in OnDialogCancel, so the waiting chain is released and the game
    // can finish.
    auto fail = [self] {
        if (QuickFirePlayer* p = self.Get()) {
            if (p->notice) p->notice(kNoVideo);
            p->OnDialogCancel();
        }
    };
    if (!BattleHooks::playRewardedVideo) {
        engine::LoggerHelper::Info("no video available: the quick-fire game ends", false);
        fail();
        return;
    }
    BattleHooks::playRewardedVideo(kVideoCustom, [self, fail](bool watched) {
        if (!watched) {
            fail();
            return;
        }
        // The video's answer may come after this player is gone; the game is then not continued.
        if (!self) return;
        if (PoolRulesBase* rules = GameManager::Rules()) rules->Continue();
    });
}

void QuickFirePlayer::OnDialogCancel() {
    m_ResultReady = true;
    ShowResultAndGoOn();
}

// Drops the held step without calling it, so the chain of this end stops here. A flag left set
// would let the next end show its result before its own decision.
void QuickFirePlayer::ConfirmContinue(float extraSeconds, std::function<void()> resume) {
    // The game goes on: the result of this end is not shown, the next end brings its own.
    m_ResultReady = false;
    m_ResultNext = nullptr;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(extraSeconds));
    const std::string text = OrvLocalizationConfiguration::GetFormatValue(TextId::QuickFireExtraTime, {seconds});
    if (confirmContinue) confirmContinue(text, std::move(resume));
    else if (resume) resume();
}

void QuickFirePlayer::ShowResultAndGoOn() {
    // Returning here leaves m_ResultReady set for the handler in Awake.
    if (!m_ResultNext) return;
    m_ResultReady = false;
    if (showResult) showResult(m_PlayerData);
    // The member is emptied before the call, so a step stored while next runs is not wiped and a
    // repeated call does nothing.
    auto next = std::move(m_ResultNext);
    m_ResultNext = nullptr;
    next();
}

}  // namespace game
