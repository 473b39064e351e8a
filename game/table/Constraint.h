#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// The boxes on the table plane that the cue ball may be placed in: one for the break (turn 1),
// one for every other ball in hand. Only the data is used; the component stays disabled.
class Constraint : public engine::Component {
public:
    engine::Vector3 m_Min{-12.63f, 0, -2.5f};
    engine::Vector3 m_Max{-2.56f, 0, 2.5f};
    engine::Vector3 m_FirstRoundMin{-12.63f, 0, -2.5f};
    engine::Vector3 m_FirstRoundMax{-2.56f, 0, 2.5f};
    bool m_FirstRound = false;

    // Shrinks both boxes by `a` on every side (the cue ball's radius keeps it off the cushions).
    void SetAdjustment(float a);
    float adjustment() const { return m_Adjustment; }

    // The box of the current turn: the break box in turn 1, else the normal one.
    engine::Vector3 min() const;
    engine::Vector3 max() const;
    engine::Vector3 realMin() const { return m_RealMin; }
    engine::Vector3 realMax() const { return m_RealMax; }
    engine::Vector3 firstRoundRealMin() const { return m_FirstRoundRealMin; }
    engine::Vector3 firstRoundRealMax() const { return m_FirstRoundRealMax; }

private:
    float m_Adjustment = 0;
    engine::Vector3 m_RealMin{-12.63f, 0, -2.5f}, m_RealMax{-2.56f, 0, 2.5f};
    engine::Vector3 m_FirstRoundRealMin{-12.63f, 0, -2.5f}, m_FirstRoundRealMax{-2.56f, 0, 2.5f};
};

}  // namespace game
