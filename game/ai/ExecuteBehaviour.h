#pragma once
#include "game/ai/AIMessages.h"

namespace game {

class AIPlayer;

// One timed step of the computer's act: Preparing until ready, then Do once.
class ExecuteBehaviour {
public:
    ExecuteBehaviour(const DecidedMessage* msg, AIPlayer* player) : msg(msg), player(player) {}
    virtual ~ExecuteBehaviour() = default;
    const DecidedMessage* msg;
    AIPlayer* player;
    virtual bool Preparing() { return true; }
    virtual void Do() = 0;
};

// A pause.
class ExecuteThink : public ExecuteBehaviour {
public:
    ExecuteThink(const DecidedMessage* msg, AIPlayer* player, float time)
        : ExecuteBehaviour(msg, player), m_ThinkTime(time) {}
    float m_ThinkTime;
    bool Preparing() override;
    void Do() override {}
};

// The computer's motions (the cue ball carried, the cue turned) take their time, and the step
// after one waits for it to end: every move of the act is seen whole, none is cut off by the next.
bool ComputerMotionDone();
// Brings a motion still running to its end at once (a new act begins).
void FinishComputerMotion();

// Carries the cue ball near its spot (over 2 s) while "thinking" about the placement.
class ExecuteDragThink : public ExecuteThink {
public:
    ExecuteDragThink(const DecidedMessage* msg, AIPlayer* player) : ExecuteThink(msg, player, 0.5f) {}
    void Do() override;
};

// Once the ball has been carried there, puts it on its decided spot (over 1 s).
class ExecuteDrag : public ExecuteBehaviour {
public:
    using ExecuteBehaviour::ExecuteBehaviour;
    bool Preparing() override { return ComputerMotionDone(); }
    void Do() override;
};

// Once the ball lies on its spot, lets go of it: ball in hand ends and the cue comes up, so the
// swings that follow are seen.
class ExecuteDrop : public ExecuteBehaviour {
public:
    using ExecuteBehaviour::ExecuteBehaviour;
    bool Preparing() override { return ComputerMotionDone(); }
    void Do() override;
};

// A swing of the cue towards the aim with a wobble of up to a target-ball radius.
class ExecuteAimThink : public ExecuteThink {
public:
    ExecuteAimThink(const DecidedMessage* msg, AIPlayer* player) : ExecuteThink(msg, player, 1.0f) {}
    bool Preparing() override { return ExecuteThink::Preparing() && ComputerMotionDone(); }
    void Do() override;
    // The wobbled point of the last swing.
    engine::Vector3 aimPoint{0.0f};
};

// Once the last swing has ended, settles the cue on the aim point (ending ball in hand, should it
// still be on).
class ExecuteAim : public ExecuteBehaviour {
public:
    using ExecuteBehaviour::ExecuteBehaviour;
    bool Preparing() override { return ComputerMotionDone(); }
    void Do() override;
};

// Pulls the cue back up to the strength, then releases.
class ExecuteFire : public ExecuteBehaviour {
public:
    using ExecuteBehaviour::ExecuteBehaviour;
    float m_Time = 0.2f;
    float _Time = 0;
    // The strength the pull-back last reached: the one released.
    float m_Strength = 0;
    bool Preparing() override;
    void Do() override;
};

// Turns the cue towards a world point over a second.
void TurnCueTowards(const engine::Vector3& point);

}  // namespace game
