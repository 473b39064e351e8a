#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/WorldLocal.h"

namespace engine {
class Camera;
class Transform;
class Sprite;
}  // namespace engine

namespace game {

class BallStorageRack;
class PocketTrigger;
class PoolBall;
class PoolCue;
class TableProfile;
class WhiteBall;

// The table's registry of balls, pockets and spots; racks the object balls and finds free spots.
// One per battle world: Instance() is the table of the current world.
class Pools : public engine::Component {
public:
    static Pools* Instance() { return s_Instance.Get(); }
    // The cue and the cue ball of the current table, or nothing without one.
    static PoolCue* CurrentCue();
    static WhiteBall* CurrentCueBall();

    // Spots and profile, set by the scene before the component is created (or right after).
    engine::Handle<engine::Transform> m_CueBallOrigin;
    engine::Handle<engine::Transform> m_Black8Origin;
    engine::Handle<engine::Transform> m_CenterOrigin;
    engine::Handle<TableProfile> m_Table;

    void Awake() override;
    void OnDestroy() override;
    // Finds the balls, camera, rack and pockets of the scene (also called by Awake).
    void Collect();

    const std::map<int, engine::Handle<PoolBall>>& Balls() const { return m_Balls; }
    std::map<int, engine::Handle<PoolBall>>& CustomBalls() { return m_CustomBalls; }
    std::vector<PoolBall*> BallsArray() const;
    std::vector<PoolBall*> CustomBallsArray() const;
    PoolBall* Ball(int id) const;
    WhiteBall* CueBall() const;
    PoolCue* Cue() const { return s_Cue.Get(); }
    // The cue of this world's table announces itself as it wakes and goes (the table does not
    // know the cue's type: the shot controls sit above it).
    static void SetCue(const engine::Handle<PoolCue>& cue) { s_Cue.Value() = cue; }
    engine::Camera* SceneCamera() const { return m_SceneCamera.Get(); }
    BallStorageRack* StorageRack() const { return m_BallStorageRack.Get(); }
    const std::vector<std::shared_ptr<engine::Sprite>>& BallIcons() const { return m_BallIcons; }
    std::vector<PocketTrigger*> PocketTriggers() const;
    engine::Transform* CueBallOrigin() const { return m_CueBallOrigin.Get(); }
    engine::Transform* Black8Origin() const { return m_Black8Origin.Get(); }
    engine::Transform* CenterOrigin() const { return m_CenterOrigin.Get(); }
    TableProfile* poolTable() const { return m_Table.Get(); }

    std::vector<PoolBall*> GetSolidBalls() const { return GetBalls(1, 7); }
    std::vector<PoolBall*> GetStripeBalls() const { return GetBalls(9, 15); }
    std::vector<PoolBall*> GetSolidAndStripeBalls() const;
    std::vector<PoolBall*> GetBalls(int minId, int maxId) const;

    void DisableStandardBalls();
    void EnableStandardBalls();
    void AllBallsKinematic(bool cueBallKinematic);
    void AllBallsNonKinematic();

    void ResetAllBalls(bool pottedOnly, bool black8Origin);
    void CheckAnyBallInTheResetBallArea();
    void PutBallToThePoint(PoolBall* ball, engine::Vector3& point);

    engine::Vector2 GetTableSize() const;
    void GetTableMinAndMaxPoints(engine::Vector3& min, engine::Vector3& max) const;

    // The rack position of slot i (1..15) around the black spot, with d the spacing of centres.
    static engine::Vector3 RackPosition(int i, const engine::Vector3& black8, float d);

private:
    static inline engine::WorldLocal<engine::Handle<Pools>> s_Instance;
    static inline engine::WorldLocal<engine::Handle<PoolCue>> s_Cue;
    std::map<int, engine::Handle<PoolBall>> m_Balls;
    std::map<int, engine::Handle<PoolBall>> m_CustomBalls;
    engine::Handle<engine::Camera> m_SceneCamera;
    engine::Handle<BallStorageRack> m_BallStorageRack;
    std::vector<std::shared_ptr<engine::Sprite>> m_BallIcons;
    std::vector<engine::Handle<PocketTrigger>> m_PocketTriggers;
};

}  // namespace game
