/*
 * Turns level data into a playable table, then decides what a shot earned and whether the mission
 * goes on. Start() builds the level and opens the first turn. While the balls roll, PotBall() and
 * SpecialBallReport() shorten m_TargetBalls, the list that decides a win; afterwards
 * CheckResultAndChangeTurn() takes the pots back or files them, then opens a turn or ends the
 * game. SetPlayers() must come before Start(), or the level's shot count reaches no player.
 * Pockets travel as bit masks, so one test against a mark tells whether a pot fell there.
 */
#include "game/rules/PoolRulesMission.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/config/LevelData.h"
#include "game/config/LevelDataIndex.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "game/core/ConstantData.h"
#include "game/rules/BattleHooks.h"
#include "game/rules/MissionPlayer.h"
#include "game/rules/TableReport.h"
#include "game/table/AbsorbBall.h"
#include "game/table/BallStorageRack.h"
#include "game/table/GameManager.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/table/TableProfile.h"
#include "game/table/WhiteBall.h"

namespace game {

namespace {
const engine::Color kGreat{1.0f, 0.84f, 0.2f, 1};
constexpr int kGreatCombo = 5;
}  // namespace

std::shared_ptr<LevelData> PoolRulesMission::Level() {
    const std::shared_ptr<LevelData>& pinned = *s_PinnedLevel;
    return pinned ? pinned : LevelDataIndex::CurrentLevel;
}

// Pinning null hands the choice back to the launcher, since Level() falls through to CurrentLevel
// when nothing is pinned.
void PoolRulesMission::PinLevel(std::shared_ptr<LevelData> level) { *s_PinnedLevel = std::move(level); }

// Absorb and demon balls land on the default 0, and PotBall() relies on that: it reaches their own
// branches only when a kind has no points.
int PoolRulesMission::PointsOf(BallType type) {
    switch (type) {
        case BallType::REDCUSTOM: return ConstantData::MissionRedBallPoint;
        case BallType::YELLOWCUSTOM: return ConstantData::MissionYellowBallPoint;
        case BallType::BLUECUSTOM: return ConstantData::MissionBlueBallPoint;
        case BallType::BOMB: return ConstantData::MissionBombPottedPoint;
        case BallType::SINGULARITY: return ConstantData::MissionSingularityPottedPoint;
        default: return 0;
    }
}

// An empty list, or a first player of another class, leaves m_Player null; the methods below test
// for that and go on without scoring or shots.
void PoolRulesMission::SetPlayers(const std::vector<IPlayer*>& players) {
    m_Player = players.empty() ? nullptr : dynamic_cast<MissionPlayer*>(players.front());
}

void PoolRulesMission::Start() {
    std::shared_ptr<LevelData> level = Level();
    if (!level) {
        engine::LoggerHelper::Error("mission without a level: nothing to build", false);
        if (Pools* pools = Pools::Instance()) pools->DisableStandardBalls();
        TurnBegin();
        return;
    }
    BuildLevel(*level);
}

void PoolRulesMission::BuildLevel(LevelData& level) {
    Pools* pools = Pools::Instance();
    if (!pools) return;
    pools->DisableStandardBalls();
    if (TableProfile* table = pools->poolTable()) table->SetSurfaceColor(LevelDataIndex::GetChapter(level.FileName) - 1);

    engine::GameObject* parentGo = engine::GameObject::Find(kBallsParent);
    engine::Transform* parent = parentGo ? parentGo->transform() : nullptr;
    m_TargetBalls.clear();
    for (LevelData::BallData& record : level.ballDatas()) {
        const char* name = LevelData::BallTypeName(record.Type);
        engine::GameObject* go = engine::Resources::Has(name) ? engine::Resources::Instantiate(name, parent) : nullptr;
        PoolBall* ball = go ? go->GetComponent<PoolBall>() : nullptr;
        // A missing template, or one without a PoolBall, costs only this record. Its id never
        // joins the targets, so the rest of the level can still be won.
        if (!ball) {
            engine::LoggerHelper::Error(std::string("level ") + level.FileName + ": no ball template " + name, false);
            continue;
        }
        record.Position.y = 0.0f;
        // The table's cloth is at height 0: a ball stands on it at its own resting height.
        ball->ResetState({record.Position.x, ball->m_MaxYAxis, record.Position.z}, go->transform()->rotation());
        ball->SetBallID(record.ID);
        ball->ballType = record.Type;
        // These two kinds need not be potted for a win; a demon ball must even stay up, as potting
        // it loses the mission.
        if (record.Type != BallType::JIANGYOU && record.Type != BallType::DEMON) m_TargetBalls.push_back(record.ID);
        pools->CustomBalls()[record.ID] = ball;
    }

    if (WhiteBall* cue = pools->CueBall()) {
        const engine::Vector3 at = level.cueBallData().Position;
        // The level's height is only raised, never lowered: a cue ball recorded below its resting
        // height would otherwise start inside the cloth.
        cue->ResetState({at.x, std::max(at.y, cue->m_MaxYAxis), at.z}, cue->transform()->rotation());
    }
    PocketTrigger::MarkPocketType(level.StartPunishmentPocket(), level.StartRewardPocket());
    PocketTrigger::Block(level.BlockPockets());
    // The shots are set before the first turn opens, because CheckGameOver() reads 0 shots left as
    // the end.
    if (MissionPlayer* p = m_Player.Get()) p->SetShotsRemain(level.shotCount());
    TurnBegin();

    const char* tutorial = level.FileName == "1-1" ? "Tutorial/Tutorial" : level.FileName == "2-1" ? "Tutorial/SidingTutorial" : nullptr;
    engine::GameObject* root = GameManager::CurrentUIRoot();
    if (tutorial && root && engine::Resources::Has(tutorial)) {
        engine::GameObject* t = engine::Resources::Instantiate(tutorial, root->transform());
        if (t) {
            // With five children under the root the index is 3, leaving one sibling after the
            // tutorial. The cast to int comes before the subtraction so that a single child gives
            // -1, which max lifts to 0, and not a huge unsigned number.
            t->transform()->SetSiblingIndex(std::max(0, static_cast<int>(root->transform()->children().size()) - 2));
            if (auto* rt = t->GetComponent<engine::RectTransform>()) rt->Stretch();
        }
    } else if (MissionPlayer* p = m_Player.Get()) {
        // Until the tutorials exist their levels show the description as every other level does.
        const std::string text = OrvLocalizationConfiguration::GetValue(level.DescriptionID());
        if (!text.empty()) p->CentredTip(text, engine::Colors::white, true);
    }
}

void PoolRulesMission::TurnBegin() {
    PoolRulesBase::TurnBegin();
    std::shared_ptr<LevelData> level = Level();
    // On turn 1 the marks BuildLevel() took from the level stand; redrawing starts with turn 2,
    // and only in levels that ask for it.
    if (m_Turn < 2 || !level || !level->SpecificPocket()) return;
    auto draw = [] {
        // Each mark shows with 69 chances in 100, on one of the five pockets before bottom-right.
        const int r = engine::Random::Range(0, 100);
        return r > ConstantData::SpecialPocketProbability ? 1 << engine::Random::Range(0, 5) : 0;
    };
    // The two draws are independent, so either may be 0 (no pocket) or both may name the same one.
    // A drawn 3 becomes mask 8.
    const int punishment = draw();
    const int reward = draw();
    PocketTrigger::MarkPocketType(punishment, reward);
}

void PoolRulesMission::PotBall(PoolBall* ball, int pocket) {
    if (!ball) return;
    PoolRulesBase::PotBall(ball, pocket);
    MissionPlayer* player = m_Player.Get();
    const bool punished = (pocket & *PocketTrigger::PunitivePocket) != 0;
    const bool rewarded = (pocket & *PocketTrigger::RewardPocket) != 0;
    const PocketTrigger* at = PocketTrigger::GetPocketWithIndexes(pocket);
    // The marks are applied before the ball's kind is looked at, so a cue ball changes the shot
    // count here too, on top of its own penalty below.
    if (player && punished) player->AddCues(ConstantData::PunitiveShots, at);
    if (player && rewarded) player->AddCues(ConstantData::RewardShots, at);

    const BallType type = ball->ballType;
    if (type == BallType::WHITE) {
        if (player) {
            player->SetCombo(0);
            player->AddCues(ConstantData::MissionCueballPottedPunishment, at);
        }
        return;
    }
    if (const int points = PointsOf(type); points > 0) {
        // A scoring ball in a punishment pocket earns nothing and leaves the combo as it was.
        if (!punished && player) {
            // The combo goes up first, so it already includes this pot when AddScore() runs.
            player->SetCombo(player->Combo() + 1);
            player->AddScore(points, at);
            m_ScoreThisRound = points;
        }
    } else if (type == BallType::ABSORB) {
        if (auto* absorb = dynamic_cast<AbsorbBall*>(ball)) {
            // The list is copied and then cleared before the loop, so potting the swallowed balls
            // walks a private copy that nothing they trigger can change.
            const std::vector<PoolBall*> swallowed = absorb->AbsorbList();
            absorb->ClearAbsorbList();
            Pools* pools = Pools::Instance();
            BallStorageRack* rack = pools ? pools->StorageRack() : nullptr;
            for (PoolBall* b : swallowed) {
                // Swallowed balls go through the full pot rules at the same pocket: three red ones
                // in an unmarked pocket raise the combo by three and leave the target list.
                PotBall(b, pocket);
                if (rack && b->ballType != BallType::JIANGYOU) rack->Add(b);
            }
        }
    } else if (type == BallType::DEMON && m_State != GlobalState::GAMEOVER) {
        EndWithLoss();
    }
    if (player && player->Combo() >= kGreatCombo) player->CentredTip("Great!", kGreat, false);
    if (player) player->MarkPotted();
    // The target is struck off even when a punishment pocket denied the points. This is
    // provisional: CheckResultAndChangeTurn() lists it again if the cue ball dropped in the same
    // shot.
    RemoveBall(ball->GetBallID());
}

void PoolRulesMission::SpecialBallReport(const TableReport& report) {
    PoolBall* ball = report.ball;
    switch (report.type) {
        case TableReport::Type::BallBroken:
            if (!ball) return;
            // Gone at once: a broken ball takes no further contact and no pot.
            RemoveBall(ball->GetBallID());
            ball->Hide();
            engine::Destroy(ball->gameObject());
            break;
        case TableReport::Type::BombExploded:
            if (ball) RemoveBall(ball->GetBallID());
            break;
        case TableReport::Type::BombGameOver:
            if (m_State != GlobalState::GAMEOVER) EndWithLoss();
            break;
        default: break;
    }
}

// A null winner is how listeners learn of a loss. The state changes before the event, so the
// callers' GAMEOVER checks keep a second bomb or demon from raising it again.
void PoolRulesMission::EndWithLoss() {
    SetState(GlobalState::GAMEOVER);
    onGameOver.Invoke(nullptr);
}

// Removes all entries with this id; an id that is not listed changes nothing, so callers need not
// check the ball's kind.
void PoolRulesMission::RemoveBall(int id) { std::erase(m_TargetBalls, id); }

// Tells only that the mission is over, not how; the caller looks at the target list again to tell
// a win from a loss.
bool PoolRulesMission::CheckGameOver() {
    const MissionPlayer* player = m_Player.Get();
    return m_TargetBalls.empty() || (player && player->ShotsRemain() == 0);
}

engine::Routine PoolRulesMission::CheckResultAndChangeTurn(float waitTime) {
    co_await engine::Wait{waitTime};
    MissionPlayer* player = m_Player.Get();
    // A shot without a pot breaks the combo.
    if (m_PottedBallListThisRound.empty() && player) player->SetCombo(0);
    if (m_WhiteBallPotted) {
        if (player) player->SetScore(player->Score() - m_ScoreThisRound);
        if (BattleHooks::showMessage)
            BattleHooks::showMessage(
                OrvLocalizationConfiguration::GetFormatValue(TextId::MissionCueBallPenalty, {std::to_string(m_ScoreThisRound)}));
        co_await engine::Wait{static_cast<float>(ConstantData::MissionFoulTimeWait)};
        for (auto& h : m_PottedBallListThisRound)
            if (PoolBall* b = h.Get()) {
                b->BackToPrevRoundState();
                // PotBall() had struck the id off; it is listed again, unless it is there already,
                // so the ball must be potted once more.
                if (std::find(m_TargetBalls.begin(), m_TargetBalls.end(), b->GetBallID()) == m_TargetBalls.end())
                    m_TargetBalls.push_back(b->GetBallID());
            }
    } else {
        // Pots become permanent only here, when the cue ball stayed up. A handle whose ball has
        // been destroyed is passed over.
        for (auto& h : m_PottedBallListThisRound)
            if (PoolBall* b = h.Get()) m_PottedBallList[b->GetBallID()] = h;
    }
    m_PottedBallListThisRound.clear();
    // Judged after the put-back on purpose: when the last target falls together with the cue ball,
    // it is listed again and the shot does not win.
    if (!CheckGameOver()) {
        TurnBegin();
        co_return;
    }
    SetState(GlobalState::GAMEOVER);
    if (onGameOver.Empty()) co_return;
    // Targets are tested before shots, so clearing the table with the very last shot is a win.
    if (m_TargetBalls.empty()) onGameOver.Invoke(player);
    else onGameOver.Invoke(nullptr);
}

void PoolRulesMission::Continue() {
    if (MissionPlayer* p = m_Player.Get()) p->Continue();
    // Leaving GAMEOVER lets a later bomb or demon end the mission again, as those checks ignore a
    // game already over.
    SetState(GlobalState::IDLE);
    TurnBegin();
}

}  // namespace game
