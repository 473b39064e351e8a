#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/WorldLocal.h"
#include "game/core/GameTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// One pocket: its body plays the drop sound; its marks show punishment, reward or a block; it knows
// where the hole is and where aiming should send a ball.
class PocketTrigger : public engine::Component {
public:
    PocketIndexes m_PocketIndex = PocketNone;
    engine::Handle<engine::Transform> m_RefTrans;          // the recycler box under the hole
    engine::Handle<engine::Transform> m_PointerTransform;  // where a ball is aimed
    bool m_debugmode = false;

    // The current world's: balls heard dropping into a pocket, and the marked pockets.
    static inline engine::WorldLocal<std::vector<uint64_t>> pocketTriggerBallList;
    static inline engine::WorldLocal<int> PunitivePocket{PocketNone};
    static inline engine::WorldLocal<int> RewardPocket{PocketNone};

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& c) override;

    PocketIndexes PocketIndex() const { return m_PocketIndex; }
    engine::Vector3 GetRealPosition() const;
    engine::Vector3 GetPointerPosition() const;
    engine::Vector3 GetBestPoint(const engine::Vector3& reference) const;
    void Punishment();
    void Reward();
    void Clear();
    void BlockOff();
    bool IsBlocked() const;

    static void MarkPocketType(int punishmentMask, int rewardMask);
    static void Block(int mask);
    static PocketTrigger* GetPocketWithIndexes(int mask);
    // The pocket's name as the tools print it ("TopLeft", ...).
    static const char* PocketName(int index);

private:
    engine::Handle<engine::GameObject> m_Punishment, m_Reward, m_Block;
    engine::Handle<engine::Transform> m_RealPosition;
};

}  // namespace game
