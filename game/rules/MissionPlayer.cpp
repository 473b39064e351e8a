/*
 * Keeps a mission's running figures and carries the mission from its last shot to its result. Rule
 * events feed the figures: a fired ball counts a shot and changes the shots left, a new turn
 * rearms the potted mark, and the game-over event leads to Win or Lose. The result needs two
 * things that may come in either order, an outcome and the end-of-game chain's `next`;
 * ShowResultAndGoOn acts once both are there. The setters for shots and score also refresh the
 * labels, and the HUD callbacks may be empty.
 */
#include "game/rules/MissionPlayer.h"

#include <algorithm>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/render/Input.h"
#include "engine/ui/Text.h"
#include "game/config/LayoutConfiguration.h"
#include "game/config/LevelData.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "game/core/MathTools.h"
#include "game/rules/BattleHooks.h"
#include "game/rules/PoolRulesBase.h"
#include "game/rules/PoolRulesMission.h"
#include "game/storage/GameStatistics.h"
#include "game/storage/MissionRecords.h"
#include "game/storage/RecordLoader.h"
#include "game/table/GameManager.h"
#include "game/table/PocketTrigger.h"

namespace game {

namespace {
const engine::Color kGain{1.0f, 0.84f, 0.2f, 1};  // yellow: shots gained, points
const engine::Color kLoss{0.95f, 0.2f, 0.2f, 1};  // red: shots lost
constexpr int kWinBonusPerShot = 200;
// Continue offer of the mission, in the UI's rich text.
constexpr const char* kContinueOffer =
    "Watch video and install the app to \nGet extra <color=#ff0000><size=75>+2 cues</size></color>";
}  // namespace

std::string MissionPlayer::PlayerData::ToString() const {
    std::ostringstream s;
    s << "FireCount : " << ShotCount << "\nPotted count : " << PottedCount << "\nHit rate : " << HitRate
      << "\nLink : " << Combo << "\nMax link : " << MaxCombo << "\nShot remain : " << ShotsRemain
      << "\nHight score : " << HighScore << "\nScore : " << Score << "\nStar : " << Star;
    return s.str();
}

// The events and the hook all hold this object, so OnDestroy has to undo each of the four
// registrations.
void MissionPlayer::Awake() {
    PoolRulesBase::onGameOver.Add(this, &MissionPlayer::OnGameOver);
    PoolRulesBase::onNewTurn.Add(this, &MissionPlayer::OnNewTurn);
    PoolRulesBase::onFireBall.Add(this, &MissionPlayer::OnFireBall);
    // The result is the last step after a game: it waits for the game-over handler below when the
    // chain gets here first.
    BattleHooks::beforeGameOver->Add(this, BattleHooks::ResultWindowStep, [this](std::function<void()> next) {
        // An outcome of None means the mission is undecided, which includes an open continue
        // offer; the chain then stays parked in m_ResultNext.
        m_ResultNext = std::move(next);
        if (m_Outcome != Outcome::None) ShowResultAndGoOn();
    });
}

void MissionPlayer::OnDestroy() {
    PoolRulesBase::onGameOver.Remove(this, &MissionPlayer::OnGameOver);
    PoolRulesBase::onNewTurn.Remove(this, &MissionPlayer::OnNewTurn);
    PoolRulesBase::onFireBall.Remove(this, &MissionPlayer::OnFireBall);
    BattleHooks::beforeGameOver->Remove(this);
}

void MissionPlayer::Start() {
    std::shared_ptr<LevelData> level = PoolRulesMission::Level();
    if (engine::Text* t = m_LevelName.Get()) t->SetText(level ? level->FileName : "");
    Refresh();
}

void MissionPlayer::Refresh() {
    if (engine::Text* t = m_ShotsRemain.Get()) t->SetText(std::to_string(m_PlayerData.ShotsRemain));
    if (engine::Text* t = m_Score.Get()) t->SetText(std::to_string(m_PlayerData.Score));
}

void MissionPlayer::Update() {
    // The rebound geometry this toggles is drawn by the computer opponent's own debug view.
    if (engine::Input::GetKeyDown(engine::KeyCode::T)) {
        engine::LoggerHelper::Info("press T!", false);
        _startDraw = !_startDraw;
    }
}

void MissionPlayer::SetData(const PlayerData& data) {
    m_PlayerData = data;
    Refresh();
}

void MissionPlayer::SetShotsRemain(int value) {
    m_PlayerData.ShotsRemain = std::max(0, value);
    Refresh();
}

void MissionPlayer::SetScore(int value) {
    m_PlayerData.Score = std::max(0, value);
    m_PlayerData.HighScore = std::max(m_PlayerData.HighScore, m_PlayerData.Score);
    Refresh();
}

void MissionPlayer::SetCombo(int value) {
    m_PlayerData.Combo = value;
    m_PlayerData.MaxCombo = std::max(m_PlayerData.MaxCombo, value);
    GameStatistics::MarkMaxCombo(value);
}

void MissionPlayer::Tip(const std::string& text, const engine::Color& color, const engine::Vector3& uiPosition) {
    if (showTip) showTip(text, color, uiPosition, false);
}

void MissionPlayer::CentredTip(const std::string& text, const engine::Color& color, bool stationary) {
    if (showTip) showTip(text, color, std::nullopt, stationary);
}

engine::Vector3 MissionPlayer::ShotsTextPosition() const {
    const engine::Text* t = m_ShotsRemain.Get();
    return t ? t->transform()->position() : engine::Vector3(0.0f);
}

void MissionPlayer::AddCues(int count, const engine::Vector3& uiPosition) {
    if (count == 0) return;
    // The total is held at zero but the tip names the full change: with 1 shot left, -3 leaves 0
    // and still announces -3.
    SetShotsRemain(m_PlayerData.ShotsRemain + count);
    Tip(OrvLocalizationConfiguration::GetFormatValue(TextId::MissionShotChange, {std::to_string(count)}),
        count > 0 ? kGain : kLoss, uiPosition);
}

void MissionPlayer::AddCues(int count, const PocketTrigger* pocket) {
    if (count == 0) return;
    AddCues(count, pocket ? MathTools::World2UI(pocket->GetRealPosition()) : ShotsTextPosition());
}

// Combo 1 pays the base and each further step adds a fifth of it: 100 gives 100 at combo 1 and 140
// at combo 3. Truncation drops the rest, so 33 at combo 2 is 198 / 5 = 39.
int MissionPlayer::ComboPoints(int basePoints, int combo) {
    // base x (combo + 4) x 0.2 in whole numbers: the product is a multiple of 1/5, so dividing by 5
    // truncates exactly where the fraction would.
    return basePoints * (combo + 4) / 5;
}

void MissionPlayer::AddScore(int basePoints, const PocketTrigger* pocket) {
    const int points = ComboPoints(basePoints, m_PlayerData.Combo);
    SetScore(m_PlayerData.Score + points);
    // The points are already booked; only the announcement needs a place, which is how the win
    // bonus arrives without a tip.
    if (!pocket) return;
    const int combo = m_PlayerData.Combo;
    const std::string text =
        combo <= 1 ? "+" + std::to_string(points) : "组合 " + std::to_string(combo) + "\n+" + std::to_string(points);
    Tip(text, kGain, MathTools::World2UI(pocket->GetRealPosition()));
}

void MissionPlayer::Continue() {
    // Back to undecided, so that the chain waits for the next ending instead of showing this one.
    m_Outcome = Outcome::None;
    AddCues(2, ShotsTextPosition());
}

void MissionPlayer::MarkPotted() {
    if (m_MarkPotted) return;
    m_PlayerData.PottedCount += 1;
    m_MarkPotted = true;
}

void MissionPlayer::OnNewTurn(int) { m_MarkPotted = false; }

void MissionPlayer::OnFireBall() {
    m_PlayerData.ShotCount += 1;
    AddCues(ConstantData::MissionFireShots, ShotsTextPosition());
}

int MissionPlayer::StarsFor(const std::string& levelName, int score) {
    const LayoutConfiguration* layout = LayoutConfiguration::instance();
    const LayoutInfo* row = layout ? layout->Item(levelName) : nullptr;
    if (!row) {
        engine::LoggerHelper::Warning("level " + levelName + " has no layout row: no stars", false);
        return 0;
    }
    return row->GetStarWithScore(score);
}

void MissionPlayer::GameOver(IPlayer* winner) {
    // Settled before Win or Lose because the result window gets these figures: 3 turns with a pot
    // in 4 shots give 0.75. The check keeps a game without a shot from dividing by zero.
    m_PlayerData.HitRate =
        m_PlayerData.ShotCount > 0 ? static_cast<float>(m_PlayerData.PottedCount) / static_cast<float>(m_PlayerData.ShotCount) : 0.0f;
    if (winner && winner->playerID() == playerID()) Win();
    else Lose();
}

void MissionPlayer::Win() {
    // The bonus goes through the combo factor as well: 3 shots left are 600 at combo 1 but 720 at
    // combo 2. It has to be added before the stars and the records, which are taken from the final
    // score.
    AddScore(m_PlayerData.ShotsRemain * kWinBonusPerShot, nullptr);
    std::shared_ptr<LevelData> level = PoolRulesMission::Level();
    const std::string name = level ? level->FileName : "";
    m_PlayerData.Star = StarsFor(name, m_PlayerData.Score);
    if (MissionRecords* records = ConstantData::missionRecords(); records && !name.empty()) {
        const int oldStars = records->GetStar(name);
        // Only the improvement counts: 2 stars before and 3 now add 1, while 3 before and 2 now
        // add 0. The old value must therefore be read before Record.
        GameStatistics::MarkMissionStars(std::max(0, m_PlayerData.Star - oldStars));
        // A later, poorer win keeps the best score the level ever had, as it keeps its best stars.
        const int best = std::max(records->GetHighScore(name), m_PlayerData.HighScore);
        records->Record(name, std::max(oldStars, m_PlayerData.Star), best);
        RecordLoader::StoreMissionRecords();
    }
    // Won with the first shot: both kinds of achievement.
    const PoolRulesBase* rules = GameManager::Rules();
    if (BattleHooks::markAchievement && !name.empty())
        BattleHooks::markAchievement(name, rules && rules->firstRound() ? 3 : 1, 1);
    m_Outcome = Outcome::Won;
    ShowResultAndGoOn();
}

void MissionPlayer::Lose() {
    const bool videoReady = BattleHooks::rewardedVideoReady && BattleHooks::rewardedVideoReady();
    // The offer needs all four: offers left, no video agreed to yet in this battle, a video ready
    // and a HUD that can ask. Otherwise the loss is final at once.
    if (ConstantData::vedioMissionCount() <= 0 || *ConstantData::watchedAdAtThisBattle || !videoReady || !offerContinue) {
        if (!videoReady) engine::LoggerHelper::Info("no video available: the mission ends", false);
        m_Outcome = Outcome::Lost;
        ShowResultAndGoOn();
        return;
    }
    // The answer may come long after this call, so the callback holds a handle and does nothing
    // once the player is gone.
    auto fail = [handle = engine::Handle<MissionPlayer>(this)] {
        if (MissionPlayer* p = handle.Get()) {
            p->m_Outcome = Outcome::Lost;
            p->ShowResultAndGoOn();
        }
    };
    // The battle's one chance is marked used on agreeing, before the video plays, so breaking it
    // off does not bring a second offer.
    auto sure = [fail] {
        *ConstantData::watchedAdAtThisBattle = true;
        if (!BattleHooks::playRewardedVideo) {
            fail();
            return;
        }
        BattleHooks::playRewardedVideo(0, [fail](bool watched) {
            if (!watched) {
                fail();
                return;
            }
            if (PoolRulesBase* rules = GameManager::Rules()) rules->Continue();
        });
    };
    offerContinue(kContinueOffer, sure, fail);
    // The offer itself costs one of the count, whatever the answer.
    ConstantData::SetVedioMissionCount(ConstantData::vedioMissionCount() - 1);
}

void MissionPlayer::ShowResultAndGoOn() {
    if (!m_ResultNext) return;
    if (showResult) showResult(m_Outcome, m_PlayerData);
    // Taken out of the member before the call, so a second call finds nothing to run and the chain
    // goes on once.
    auto next = std::move(m_ResultNext);
    m_ResultNext = nullptr;
    next();
}

}  // namespace game
