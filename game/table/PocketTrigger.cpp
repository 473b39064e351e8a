/*
 * Runs a single pocket and, through its static functions, the table's whole set. The first contact
 * of a ball with the pocket body plays the drop sound, and its collider id stays in a list shared
 * by the pockets until PoolRecycler erases it. Marks are child objects switched on and off:
 * punishment and reward replace each other, and a blocked pocket accepts neither. The static
 * functions treat a pocket index as a bit and match masks against it.
 */
#include "game/table/PocketTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/audio/AudioManager.h"
#include "game/table/PoolBall.h"
#include "game/table/PocketParts.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"

namespace game {

using engine::Vector3;

void PocketTrigger::Awake() {
    auto child = [this](const char* name) -> engine::GameObject* {
        engine::Transform* t = transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    };
    // Each child is optional: a missing one leaves its handle empty, and later uses check for
    // that.
    m_Punishment = child("PunishmentSprite");
    m_Reward = child("RewardSprite");
    m_Block = child("BlockOff");
    m_RealPosition = transform()->Find("RealPosition");
    if (auto* p = m_Punishment.Get()) p->SetActive(false);
    if (auto* r = m_Reward.Get()) r->SetActive(false);
    // In debug mode the block mark keeps its state from the scene, so the pocket can start out
    // blocked.
    if (auto* b = m_Block.Get(); b && !m_debugmode) b->SetActive(false);
    // Gives the recycler box its way back to this pocket, from which it reads the index when a
    // ball is potted.
    if (engine::Transform* ref = m_RefTrans.Get())
        if (auto* recycler = ref->gameObject()->GetComponent<PoolRecycler>()) recycler->SetTrigger(this);
}

void PocketTrigger::OnCollisionEnter(const engine::Collision& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("Ball") || !c.collider) return;
    const uint64_t id = c.collider->GetInstanceID();
    // A ball rattling in the pocket makes many contacts; only the first one sounds and closes its
    // renderer.
    if (std::find(pocketTriggerBallList->begin(), pocketTriggerBallList->end(), id) != pocketTriggerBallList->end()) return;
    AudioManager::PottedBall();
    if (PoolBall* b = c.gameObject->GetComponent<PoolBall>()) b->CloseRenderer();
    pocketTriggerBallList->push_back(id);
}

Vector3 PocketTrigger::GetRealPosition() const {
    engine::Transform* t = m_RealPosition.Get();
    return t ? t->position() : transform()->position();
}

Vector3 PocketTrigger::GetPointerPosition() const {
    engine::Transform* t = m_PointerTransform.Get();
    return t ? t->position() : GetRealPosition();
}

Vector3 PocketTrigger::GetBestPoint(const Vector3& reference) const {
    const Pools* pools = Pools::Instance();
    const WhiteBall* cue = pools ? pools->CueBall() : nullptr;
    const float r = cue ? cue->GetRadius() : 0.0f;
    const Vector3 aim = GetPointerPosition();
    // 4r² is the square of one ball diameter. With r = 0.5 the limit is 1, so a reference nearer
    // than 1 to the aiming point gets the pocket's own x and z at the reference's height. Without
    // a cue ball r is 0 and the test fails, which leaves the normal aiming point.
    if (engine::SqrMagnitude(aim - reference) < 4.0f * r * r) {
        const Vector3 p = transform()->position();
        return {p.x, reference.y, p.z};
    }
    return aim;
}

bool PocketTrigger::IsBlocked() const {
    const engine::GameObject* b = m_Block.Get();
    // The mark's active flag is the only record of a block, so a pocket without that child never
    // counts as blocked.
    return b && b->activeSelf();
}

void PocketTrigger::Punishment() {
    if (IsBlocked()) return;
    if (auto* r = m_Reward.Get()) r->SetActive(false);
    if (auto* p = m_Punishment.Get()) p->SetActive(true);
}

void PocketTrigger::Reward() {
    if (IsBlocked()) return;
    if (auto* r = m_Reward.Get()) r->SetActive(true);
    if (auto* p = m_Punishment.Get()) p->SetActive(false);
}

void PocketTrigger::Clear() {
    if (auto* r = m_Reward.Get()) r->SetActive(false);
    if (auto* p = m_Punishment.Get()) p->SetActive(false);
}

void PocketTrigger::BlockOff() {
    if (auto* b = m_Block.Get()) b->SetActive(true);
}

void PocketTrigger::MarkPocketType(int punishmentMask, int rewardMask) {
    if (Pools* pools = Pools::Instance()) {
        for (PocketTrigger* p : pools->PocketTriggers()) {
            // Punishment wins where the masks overlap: with masks 3 and 6, a pocket of index 2
            // shows punishment and one of index 4 shows reward.
            if (punishmentMask & p->PocketIndex()) p->Punishment();
            else if (rewardMask & p->PocketIndex()) p->Reward();
            else p->Clear();
        }
    }
    // The masks are stored as given, so they may include a blocked pocket that shows no mark.
    PunitivePocket = punishmentMask;
    RewardPocket = rewardMask;
}

void PocketTrigger::Block(int mask) {
    if (Pools* pools = Pools::Instance())
        for (PocketTrigger* p : pools->PocketTriggers())
            if (mask & p->PocketIndex()) p->BlockOff();
}

PocketTrigger* PocketTrigger::GetPocketWithIndexes(int mask) {
    if (Pools* pools = Pools::Instance())
        for (PocketTrigger* p : pools->PocketTriggers())
            if (mask & p->PocketIndex()) return p;
    return nullptr;
}

const char* PocketTrigger::PocketName(int index) {
    // Expects one index, not a mask: two pockets combined fall through to "None".
    switch (index) {
        case TopLeft: return "TopLeft";
        case TopCenter: return "TopCenter";
        case TopRight: return "TopRight";
        case BottomLeft: return "BottomLeft";
        case BottomCenter: return "BottomCenter";
        case BottomRight: return "BottomRight";
        default: return "None";
    }
}

}  // namespace game
