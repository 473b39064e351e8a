#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "game/control/CueAndGuidelines.h"
#include "game/control/OperateArea.h"
#include "game/control/PointerOperation.h"
#include "game/control/PoolCue.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"
#include "game/ui/BaseUIController.h"
#include "tests/support/BattleWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using namespace game;

// A tap exactly behind the cue ball, against the aim, turns the cue right round. Where the dot of
// the two screen directions rounds past -1 the unclamped arccos was NaN and the tap did nothing.
TEST(PointerAngle, ATapExactlyOppositeTheAimTurnsTheCueRound) {
    testsupport::BattleWorld bw;
    bw.ClearTable();
    bw.ReadyToAim();
    CueAndGuidelines* lines = BaseUIController::cueAndLines();
    OperateArea* area = BaseUIController::cueOperateArea();
    ASSERT_TRUE(lines && area && area->pointerOperation());
    const Vector3 s = bw.pools()->CueBall()->GetScreenPosition();
    // Look for an aim and a distance whose rounding goes past -1, as the operation computes it.
    Vector2 tap(0.0f);
    bool found = false;
    for (int deg = 0; deg < 360 && !found; ++deg) {
        const float a = glm::radians(static_cast<float>(deg) + 0.37f);
        lines->m_Aim.SetDirection(Vector3(std::cos(a), std::sin(a), 0));
        const Vector3 d3 = lines->GetPointerDirection();
        const Vector2 d(d3.x, d3.y);
        for (int k = 20; k < 200 && !found; k += 7) {
            const Vector2 at(s.x - static_cast<float>(k) * d.x, s.y - static_cast<float>(k) * d.y);
            const Vector2 v(at.x - s.x, at.y - s.y);
            if (glm::dot(glm::normalize(v), glm::normalize(d)) < -1.0f) {
                tap = at;
                found = true;
            }
        }
    }
    ASSERT_TRUE(found) << "no direction rounds past -1 here";
    PoolCue* cue = bw.pools()->Cue();
    const Vector3 before = cue->transform()->forward();
    area->pointerOperation()->PointerAt(Vector3(tap, 0.0f));
    const Vector3 after = cue->transform()->forward();
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.z));
    EXPECT_LT(glm::dot(before, after), -0.999f) << "the cue points the other way";
}

}  // namespace
