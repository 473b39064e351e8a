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

// Nudges the cue ball near its spot while "thinking" about the placement.
class ExecuteDragThink : public ExecuteThink {
public:
    ExecuteDragThink(const DecidedMessage* msg, AIPlayer* player) : ExecuteThink(msg, player, 0.5f) {}
    void Do() override;
};

// Puts the cue ball on its decided spot.
class ExecuteDrag : public ExecuteBehaviour {
public:
    using ExecuteBehaviour::ExecuteBehaviour;
    void Do() override;
};

// A swing of the cue towards the aim with a wobble of up to a target-ball radius.
class ExecuteAimThink : public ExecuteThink {
public:
    ExecuteAimThink(const DecidedMessage* msg, AIPlayer* player) : ExecuteThink(msg, player, 1.0f) {}
    void Do() override;
    // The wobbled point of the last swing.
    engine::Vector3 aimPoint{0.0f};
};

// Ends ball in hand and settles the cue on the aim point.
class ExecuteAim : public ExecuteBehaviour {
public:
    using ExecuteBehaviour::ExecuteBehaviour;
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
