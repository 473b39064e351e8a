#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "game/control/CueAndGuidelines.h"
#include "game/control/PoolCue.h"
#include "game/control/ShotParams.h"
#include "game/core/ConstantData.h"
#include "game/rules/BattleHooks.h"
#include "game/rules/PoolRulesBase.h"
#include "game/table/GameManager.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/core/TableGeometry.h"
#include "game/table/WhiteBall.h"
#include "game/ui/BaseUIController.h"
#include "tests/support/BattleWorld.h"

namespace {

using engine::Vector3;
using namespace game;

class AimAndPower : public ::testing::Test {
protected:
    testsupport::BattleWorld bw;
    void SetUp() override {
        bw.ClearTable();
        bw.ReadyToAim();
    }
    void TearDown() override {
        BattleHooks::currentPlayerGroup = nullptr;
        GameManager::GType = GameType::Free;
    }
    PoolCue* cue() { return bw.pools()->Cue(); }
    WhiteBall* ball() { return bw.pools()->CueBall(); }
    CueAndGuidelines* lines() { return BaseUIController::cueAndLines(); }
};

// The object-ball and deflection lines share GuidelineLength by the cosine of the cut angle.
TEST_F(AimAndPower, DirectionLinesSplitTheGuidelineLengthByTheCut) {
    struct Case {
        float cutDegrees, c;
    };
    const float R = TableGeometry::BallRadius;
    const float L = static_cast<float>(ConstantData::GuidelineLength);
    ASSERT_GT(L, 0.0f);
    bw.Place(0, -3.0f, 0.0f);
    PoolBall* target = bw.pools()->Ball(3);
    const Vector3 aim(1, 0, 0);
    for (const Case k : {Case{0, 1.0f}, Case{60, 0.5f}, Case{90, 0.0f}, Case{120, 0.0f}}) {
        SCOPED_TRACE(k.cutDegrees);
        // Line of centres f at the cut angle from the aim; the ghost ball sits 2R behind the target.
        const float a = glm::radians(k.cutDegrees);
        const Vector3 f(std::cos(a), 0, std::sin(a));
        const Vector3 ghost = ball()->GetPosition() + aim * 2.0f;
        bw.Place(3, ghost.x + 2 * R * f.x, ghost.z + 2 * R * f.z);
        const Vector3 hit = target->transform()->position() - f * R;
        lines()->Allow();
        lines()->GuidePointerAt(hit, target->transform(), -f, aim);
        EXPECT_TRUE(lines()->m_TargetBallDir.active());
        EXPECT_TRUE(lines()->m_CueBallDir.active());
        EXPECT_NEAR(lines()->m_TargetBallDir.size().x, k.c * L, 0.02f * L);
        EXPECT_NEAR(lines()->m_CueBallDir.size().x, (1 - k.c) * L, 0.02f * L);
        EXPECT_NEAR(lines()->m_TargetBallDir.size().x + lines()->m_CueBallDir.size().x, L, 1e-3f);
    }
    // Aiming at a rail leaves only the ghost ball, the aim line and the cue image.
    engine::Transform* rail = engine::GameObject::Find("Rail_Right")->transform();
    lines()->GuidePointerAt(Vector3(5.3f, R, 0), rail, Vector3(-1, 0, 0), aim);
    EXPECT_FALSE(lines()->m_TargetBallDir.active());
    EXPECT_FALSE(lines()->m_CueBallDir.active());
    EXPECT_TRUE(lines()->m_Aim.active());
    EXPECT_TRUE(lines()->m_CueBall.active());
}

// Aiming through the cue's own cast straight at a ball puts the whole length on its line.
TEST_F(AimAndPower, StraightAimThroughTheCastPutsAllOnTheObjectBallLine) {
    bw.Place(0, -2.0f, 0.0f);
    bw.Place(5, 1.0f, 0.0f);
    cue()->AimAtWorld(Vector3(1.0f, 0, 0));
    bw.hw().Step(2);
    ASSERT_EQ(cue()->targetBall(), bw.pools()->Ball(5));
    const float L = static_cast<float>(ConstantData::GuidelineLength);
    EXPECT_NEAR(lines()->m_TargetBallDir.size().x, L, 0.01f * L);
    EXPECT_NEAR(lines()->m_CueBallDir.size().x, 0.0f, 0.01f * L);
}

// In eight-ball games the current player's group decides whether the aimed ball may be hit first;
// the ruling only changes the guide lines.
TEST_F(AimAndPower, ForbiddenMarkerFollowsTheCurrentPlayersGroup) {
    struct Case {
        GameType type;
        BallType group;
        int target;
        bool forbidden;
    };
    const Case cases[] = {
        {GameType::Standard, BallType::NONE, 8, true},    // open table: the black
        {GameType::Standard, BallType::NONE, 3, false},
        {GameType::AI, BallType::SOLID, 12, true},        // the other group
        {GameType::Standard, BallType::SOLID, 3, false},
        {GameType::Standard, BallType::STRIPE, 8, true},  // the black before the group is cleared
        {GameType::Standard, BallType::BLACK, 8, false},
        {GameType::Mission, BallType::NONE, 8, false},    // no ruling outside eight-ball
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.target);
        SCOPED_TRACE(static_cast<int>(k.group));
        GameManager::SetBattleType(k.type);
        const BallType group = k.group;
        BattleHooks::currentPlayerGroup = [group] { return group; };
        bw.ClearTable();
        bw.Place(0, -2.0f, 0.0f);
        bw.Place(k.target, 1.0f, 0.0f);
        cue()->AimAtWorld(Vector3(1.0f, 0, 0));
        bw.hw().Step(2);
        ASSERT_EQ(cue()->targetBall(), bw.pools()->Ball(k.target));
        EXPECT_EQ(lines()->forbidden(), k.forbidden);
        EXPECT_EQ(lines()->m_Forbidden->gameObject()->activeInHierarchy(), k.forbidden);
        EXPECT_EQ(lines()->m_CueBall.active(), !k.forbidden);
        EXPECT_EQ(lines()->m_TargetBallDir.active(), !k.forbidden);
        EXPECT_EQ(lines()->m_CueBallDir.active(), !k.forbidden);
    }
    // A forbidden aim can still be shot.
    lines()->AdjustingChange(0.5f);
    lines()->ReleaseCue();
    bw.hw().RunSeconds(0.3f);
    EXPECT_EQ(bw.rules()->State(), GlobalState::ROLLING);
}

// The break is up to 1.5 times as strong as the slider says, except in missions.
TEST(FirstShotPower, RandomFactorOnTheBreakOutsideMissions) {
    // Speed of the cue ball one frame after a centred shot at strength 0.5.
    auto shotSpeed = [](GameType type, int turn, uint64_t seed) {
        testsupport::BattleWorld bw;
        bw.ClearTable();
        bw.Place(0, -2.0f, 0.0f);
        bw.rules()->SetTurn(turn);
        bw.rules()->SetState(GlobalState::IDLE);
        bw.hw().Step();
        GameManager::SetBattleType(type);
        engine::Random::InitState(seed);
        ShotParams shot;
        shot.aimPoint = Vector3(3.0f, 0, 0);
        shot.strength = 0.5f;
        bw.pools()->Cue()->Strike(shot);
        bw.hw().Step();
        const Vector3 v = bw.pools()->CueBall()->body()->velocity();
        GameManager::GType = GameType::Free;
        return glm::length(Vector3(v.x, 0, v.z));
    };
    const float plain = shotSpeed(GameType::Free, 2, 1);
    ASSERT_GT(plain, 0.5f);
    std::vector<float> ratios;
    for (GameType type : {GameType::Free, GameType::Standard, GameType::AI})
        for (uint64_t seed : {11u, 12u, 13u}) ratios.push_back(shotSpeed(type, 1, seed) / plain);
    float lo = 10, hi = 0;
    for (float r : ratios) {
        EXPECT_GE(r, 1.0f - 1e-3f);
        EXPECT_LE(r, 1.5f + 1e-3f);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    EXPECT_GT(hi - lo, 0.01f);  // the factor is drawn, not fixed
    for (uint64_t seed : {11u, 12u}) EXPECT_NEAR(shotSpeed(GameType::Mission, 1, seed) / plain, 1.0f, 1e-3f);
}

}  // namespace
