/*
 * Judges eight-ball: who shoots, which group belongs to whom, what is a foul and who wins. During
 * a shot the contact, rail and pot reports only gather facts; CheckResultAndChangeTurn() then
 * weighs them in a fixed order, first the black ball, next the fouls, last whether the shooter
 * keeps the table. m_CurPlayerIndex is the state shared by nearly all of this: CheckGameOver() may
 * move it to the winner, so code that needs the shooter must fetch it beforehand.
 */
#include "game/rules/PoolRulesStandard.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "game/config/ConfigReaders.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "game/rules/BasePlayer.h"
#include "game/rules/BattleHooks.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"

namespace game {

namespace {
constexpr int kBlackId = 8;
}

// Seats keep their index, so an entry may be null and callers test for it.
std::vector<BasePlayer*> PoolRulesStandard::Players() const {
    std::vector<BasePlayer*> out;
    for (const auto& h : m_Players) out.push_back(h.Get());
    return out;
}

BasePlayer* PoolRulesStandard::CurrentPlayer() const {
    if (m_CurPlayerIndex < 0 || m_CurPlayerIndex >= static_cast<int>(m_Players.size())) return nullptr;
    return m_Players[static_cast<size_t>(m_CurPlayerIndex)].Get();
}

// The index wraps: with two players, seat 1 gives (1 + 1) % 2 = 0. A lone player is its own
// opponent, which is why PotBall() compares the two.
BasePlayer* PoolRulesStandard::OpponentPlayer() const {
    if (m_Players.empty()) return nullptr;
    return m_Players[static_cast<size_t>((m_CurPlayerIndex + 1) % static_cast<int>(m_Players.size()))].Get();
}

// Null gets -1 like a stranger; without the test on p it would match a seat whose player is gone.
int PoolRulesStandard::PlayerIndex(const IPlayer* p) const {
    for (size_t i = 0; i < m_Players.size(); ++i)
        if (static_cast<const IPlayer*>(m_Players[i].Get()) == p && p) return static_cast<int>(i);
    return -1;
}

void PoolRulesStandard::SetPlayers(const std::vector<IPlayer*>& players) {
    m_Players.clear();
    // A player of another class still takes a seat, as null, so the indices match the list passed
    // in.
    for (IPlayer* p : players) m_Players.emplace_back(dynamic_cast<BasePlayer*>(p));
}

void PoolRulesStandard::Start() {
    EnsureConfigReaders();
    // The upper bound is exclusive: seat 0 or 1 breaks. It is drawn before the announcement below,
    // which names the current player.
    m_CurPlayerIndex = engine::Random::Range(0, 2);
    m_TimePerRound = 30;
    m_Time = 30;
    NamePlayers();
    // The hook holds a handle, not this, so a call after the rules are gone answers NONE.
    const auto self = engine::Handle<PoolRulesStandard>(this);
    BattleHooks::currentPlayerGroup = [self] {
        const PoolRulesStandard* r = self.Get();
        const BasePlayer* p = r ? r->CurrentPlayer() : nullptr;
        return p ? p->TargetBallType() : BallType::NONE;
    };
    Announce(TextId::EightBallBreaker, true);
    PoolRulesBase::Start();
}

// Against the computer the person is "你"; two people at one device are told apart by seat. A
// ladder opponent has its own name, any other computer player a made-up one.
void PoolRulesStandard::NamePlayers() {
    const auto players = Players();
    // Holds only while no seat is empty or played by the computer.
    bool twoPeople = !players.empty();
    for (const BasePlayer* p : players)
        if (!p || p->IsComputer()) twoPeople = false;
    int seat = 0;
    for (BasePlayer* p : players) {
        if (!p) continue;
        std::string name;
        if (p->IsComputer()) {
            name = p->LadderName();
            // Gives a number from 1000 to 99999.
            if (name.empty()) name = "玩家 " + std::to_string(engine::Random::Range(1000, 100000));
        } else if (twoPeople) {
            name = OrvLocalizationConfiguration::GetValue(seat == 0 ? TextId::EightBallPlayerOne : TextId::EightBallPlayerTwo);
        } else {
            name = "你";
        }
        p->SetDisplayName(name);
        p->SetPortrait(p->PortraitArt());
        ++seat;
    }
}

void PoolRulesStandard::OnDestroy() {
    BattleHooks::currentPlayerGroup = nullptr;
    PoolRulesBase::OnDestroy();
}

void PoolRulesStandard::Announce(int textId, bool withName, float delay) {
    // Recorded even when no message hook is set, so the last verdict can be read without a
    // display.
    m_LastMessageId = textId;
    if (!BattleHooks::showMessage) return;
    const BasePlayer* p = CurrentPlayer();
    // The text is built now, not when the delay ends, so it names the player who is current at the
    // call even if the turn moves on.
    std::string text = withName && p ? OrvLocalizationConfiguration::GetFormatValue(textId, {p->WrappedName()})
                                     : OrvLocalizationConfiguration::GetValue(textId);
    if (delay <= 0) {
        BattleHooks::showMessage(text);
        return;
    }
    // The hook is tested again because it may have been cleared during the delay.
    Invoke([text] { if (BattleHooks::showMessage) BattleHooks::showMessage(text); }, delay);
}

void PoolRulesStandard::TurnBegin() {
    PoolRulesBase::TurnBegin();
    // Comes after the base turn so that dragging is the state the turn opens in. The flag starts
    // true, so the breaker may place the cue ball too.
    if (m_HandleWhiteball) SetState(GlobalState::DRAG_WHITEBALL);
    m_Countdown = true;
    m_Time = m_TimePerRound;
    m_WhiteHitBallType = BallType::NONE;
    m_HittedRailBallsThisRound.clear();
    for (BasePlayer* p : Players())
        if (p) p->UpdateBallIcon();
    if (BasePlayer* p = CurrentPlayer()) p->Begin();
}

void PoolRulesStandard::OnBallFired() {
    PoolRulesBase::OnBallFired();
    // The clock covers aiming only; a shot still rolling cannot run out of time.
    m_Countdown = false;
}

void PoolRulesStandard::WhiteBallHitBall(PoolBall* ball) {
    // Only the first contact counts, since the foul rules ask which ball was struck first; later
    // ones are dropped.
    if (m_WhiteHitBall || !ball) return;
    m_WhiteHitBall = true;
    m_WhiteHitBallType = ball->ballType;
}

void PoolRulesStandard::BallHitRail(PoolBall* ball) {
    // Rail contacts before the cue ball has met a ball are ignored, so they cannot satisfy the
    // rail rule in HandleFouls().
    if (m_WhiteHitBall) PoolRulesBase::BallHitRail(ball);
}

void PoolRulesStandard::PotBall(PoolBall* ball, int pocket) {
    PoolRulesBase::PotBall(ball, pocket);
    if (!ball) return;
    BasePlayer* cur = CurrentPlayer();
    BasePlayer* opp = OpponentPlayer();
    const BallType type = ball->ballType;
    // The first group ball potted after the break settles both groups. Pots on the break leave the
    // table open.
    if (cur && cur->TargetBallType() == BallType::NONE && type != BallType::WHITE && type != BallType::BLACK &&
        !firstRound()) {
        cur->SetTargetBallType(type);
        // Spares the shot that settles the groups: striking a stripe first and potting a solid
        // makes the group SOLID, and without this HandleFouls() would call the stripe a wrong
        // first ball.
        m_WhiteHitBallType = type;
        if (opp && opp != cur) opp->SetTargetBallType(type == BallType::SOLID ? BallType::STRIPE : BallType::SOLID);
    }
    if (type != BallType::WHITE && cur) cur->SetCombo(cur->combo() + 1);
}

void PoolRulesStandard::TimeOut() {
    // Stopped first, or CustomUpdate() would start another judgement on the next frame.
    m_Countdown = false;
    m_TimeOut = true;
    StartRoutine(CheckResultAndChangeTurn(0));
}

void PoolRulesStandard::CustomUpdate() {
    if (m_Countdown && m_State != GlobalState::GAMEOVER) {
        m_Time -= engine::Time::deltaTime();
        // Passes the share of time left: 15 of 30 seconds is 0.5. The last frame may go slightly
        // below 0.
        if (BasePlayer* p = CurrentPlayer()) p->Countdown(m_Time / m_TimePerRound);
        if (m_Time <= 0) TimeOut();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::T)) ShowResult(CurrentPlayer(), OpponentPlayer());
}

void PoolRulesStandard::ShowResult(BasePlayer* winner, BasePlayer*) {
    // The end-of-game window is not in this build: the message line names the winner.
    if (!winner || !BattleHooks::showMessage) return;
    BattleHooks::showMessage(OrvLocalizationConfiguration::GetFormatValue(TextId::LabelWinner, {winner->WrappedName()}));
}

engine::Routine PoolRulesStandard::CheckResultAndChangeTurn(float waitTime) {
    co_await engine::Wait{waitTime};
    m_LastMessageId = 0;
    m_LastFoul = false;
    // Kept before CheckGameOver(), which can hand the index to the opponent; comparing the two
    // afterwards shows whether the shooter won.
    BasePlayer* shooter = CurrentPlayer();
    if (CheckGameOver()) {
        SetState(GlobalState::GAMEOVER);
        BasePlayer* winner = CurrentPlayer();
        const bool shooterWon = winner == shooter;
        const int id = m_BlackVerdict;
        if (BattleHooks::showMessage && shooter && winner) {
            std::string text = OrvLocalizationConfiguration::GetFormatValue(id, {shooter->WrappedName()});
            if (!shooterWon)
                text += " " + OrvLocalizationConfiguration::GetFormatValue(TextId::LabelWinner, {winner->WrappedName()});
            BattleHooks::showMessage(text);
        }
        m_LastMessageId = id;
        onGameOver.Invoke(winner);
        co_return;
    }
    // A foul gives the next player ball in hand, through the flag TurnBegin() reads.
    m_HandleWhiteball = HandleFouls();
    m_LastFoul = m_HandleWhiteball;
    BasePlayer* cur = CurrentPlayer();
    bool ownPotted = false;
    // Read after the shot, so a group settled by this very shot already counts. While the table is
    // open, a ball of either group keeps the turn.
    const BallType group = cur ? cur->TargetBallType() : BallType::NONE;
    for (const auto& h : m_PottedBallListThisRound)
        if (const PoolBall* b = h.Get(); b && (group == BallType::NONE || b->ballType == group)) ownPotted = true;
    if (m_HandleWhiteball || !ownPotted) {
        if (cur) {
            cur->SetCombo(0);
            cur->End();
        }
        if (!m_Players.empty()) m_CurPlayerIndex = (m_CurPlayerIndex + 1) % static_cast<int>(m_Players.size());
        const int foulMessage = m_LastMessageId;
        // The index has moved, so this names the next shooter. After a foul it waits three seconds
        // to leave the foul's message on show.
        Announce(TextId::EightBallTurnPasses, true, m_HandleWhiteball ? 3.0f : 0.0f);
        // The foul's message is what this judgement showed; the turn message only follows it.
        if (m_HandleWhiteball) m_LastMessageId = foulMessage;
    }
    // Unlike in a mission, pots stand even after a foul.
    for (auto& h : m_PottedBallListThisRound)
        if (PoolBall* b = h.Get()) m_PottedBallList[b->GetBallID()] = h;
    m_PottedBallListThisRound.clear();
    TurnBegin();
}

// More than a query: it sets m_BlackVerdict and, on a loss, moves the index so that the current
// player is the winner. A second call in one judgement would move it back.
bool PoolRulesStandard::CheckGameOver() {
    Pools* pools = Pools::Instance();
    PoolBall* black = pools ? pools->Ball(kBlackId) : nullptr;
    if (!black || black->BallState() != PoolBall::State::POTTED) return false;
    BasePlayer* cur = CurrentPlayer();
    if (cur) cur->UpdateBallIcon();
    m_BlackVerdict = TextId::EightBallBlackPottedWin;
    if (firstRound()) return true;  // the black on the break wins, whatever else went down
    // After the break the black wins only for a shooter whose group is down (before or in this
    // shot) and whose cue ball stayed up. An open table has no group to have cleared: the black
    // then loses, as does the black ahead of the group.
    const WhiteBall* cue = pools->CueBall();
    const bool cuePotted = m_WhiteBallPotted || (cue && cue->BallState() == PoolBall::State::POTTED);
    const bool cleared = cur && cur->TargetBallType() != BallType::NONE && cur->BallsList().empty();
    if (cleared && !cuePotted) return true;
    // A cleared group can reach this line only with the cue ball down, hence the scratch verdict;
    // with balls of the group left it is a plain loss, whether or not the cue ball fell.
    m_BlackVerdict = cleared ? TextId::EightBallBlackPottedScratch : TextId::EightBallBlackPottedLoss;
    if (!m_Players.empty()) m_CurPlayerIndex = (m_CurPlayerIndex + 1) % static_cast<int>(m_Players.size());
    return true;
}

// Checks run in order of precedence and stop at the first foul, so a shot announces one at most: a
// potted cue ball hides a wrong first contact.
bool PoolRulesStandard::HandleFouls() {
    const BasePlayer* cur = CurrentPlayer();
    const BallType group = cur ? cur->TargetBallType() : BallType::NONE;
    const bool anyPotted = !m_PottedBallListThisRound.empty();
    auto foul = [this](int id, bool withName) {
        Announce(id, withName);
        return true;
    };
    if (m_WhiteBallPotted) return foul(TextId::EightBallFoulCueBallPotted, true);
    if (m_TimeOut) return foul(TextId::EightBallFoulTimeOut, false);
    if (firstRound()) {
        // The set holds ids, so one ball touching twice counts once. Four balls on a rail make a
        // fair break; three with nothing potted do not.
        if (m_HittedRailBallsThisRound.size() > 3 || anyPotted) return false;
        return foul(TextId::EightBallFoulBadBreak, false);
    }
    if (!m_WhiteHitBall) return foul(TextId::EightBallFoulNoContact, false);
    if (group != BallType::NONE && m_WhiteHitBallType != group) return foul(TextId::EightBallFoulWrongBallFirst, true);
    // On an open table either group may be struck first, but not the black.
    if (group == BallType::NONE && m_WhiteHitBallType == BallType::BLACK)
        return foul(TextId::EightBallFoulWrongBallFirst, true);
    // After a fair contact something must still reach a rail or drop.
    if (m_HittedRailBallsThisRound.empty() && !anyPotted) return foul(TextId::EightBallFoulNoRail, false);
    return false;
}

}  // namespace game
