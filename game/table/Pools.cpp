/*
 * Indexes the scene's balls by id and its pockets by order, then uses that index to rack, park,
 * freeze or hide balls. Collect fills the handles on waking, and the other methods look balls up
 * through Ball, which gives null for an id that is absent. ResetAllBalls clears the rack area
 * first, then sets balls on the slots that RackPosition computes. PutBallToThePoint is the shared
 * search for a free spot, which the cue ball's own Reset uses too.
 */
#include "game/table/Pools.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "game/table/BallStorageRack.h"
#include "game/table/Constraint.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PoolBall.h"
#include "game/table/WhiteBall.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {
template <class T>
std::vector<T*> AllInScene() {
    std::vector<T*> out;
    for (const auto& go : engine::World::Current()->objects())
        for (T* c : go->GetComponents<T>()) out.push_back(c);
    return out;
}
}  // namespace

PoolCue* Pools::CurrentCue() {
    Pools* pools = Instance();
    return pools ? pools->Cue() : nullptr;
}

WhiteBall* Pools::CurrentCueBall() {
    Pools* pools = Instance();
    return pools ? pools->CueBall() : nullptr;
}

void Pools::Awake() {
    // A second table is logged but still takes over the slot, so the last one to wake is the
    // current table.
    if (s_Instance) {
        engine::LoggerHelper::Error("There id two " + gameObject()->name() + " in the scene", false);
    }
    s_Instance = this;
    Collect();
}

void Pools::OnDestroy() {
    // A table that was replaced must not clear the slot of the newer one.
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void Pools::Collect() {
    m_Balls.clear();
    // Ids outside 0 to 15 stay out of the map; if two balls share an id, the one found later wins.
    for (PoolBall* b : AllInScene<PoolBall>())
        if (b->GetBallID() >= 0 && b->GetBallID() <= 15) m_Balls[b->GetBallID()] = b;
    if (m_Balls.empty())
        engine::LoggerHelper::Error("the balls number is not explicit in the scene, please debug the code", false);
    m_SceneCamera = engine::Camera::main();
    auto racks = AllInScene<BallStorageRack>();
    m_BallStorageRack = racks.empty() ? nullptr : racks.front();
    m_BallIcons.clear();
    // Icons start at ball 1, so the index is the id less one: ball 8 has index 7.
    for (int k = 0; k < 15; ++k) m_BallIcons.push_back(engine::Sprite::Find("BallsIcon/" + std::to_string(k + 1)));
    auto pockets = AllInScene<PocketTrigger>();
    std::sort(pockets.begin(), pockets.end(),
              [](PocketTrigger* a, PocketTrigger* b) { return a->PocketIndex() < b->PocketIndex(); });
    m_PocketTriggers.assign(pockets.begin(), pockets.end());
}

std::vector<PoolBall*> Pools::BallsArray() const {
    // The index is the ball id, and a slot can stay null, so callers check each entry.
    std::vector<PoolBall*> out(m_Balls.size(), nullptr);
    for (const auto& [id, h] : m_Balls)
        if (id >= 0 && id < static_cast<int>(out.size())) out[static_cast<size_t>(id)] = h.Get();
    return out;
}

std::vector<PoolBall*> Pools::CustomBallsArray() const {
    std::vector<PoolBall*> out;
    for (const auto& [id, h] : m_CustomBalls)
        if (PoolBall* b = h.Get()) out.push_back(b);
    return out;
}

PoolBall* Pools::Ball(int id) const {
    auto it = m_Balls.find(id);
    return it == m_Balls.end() ? nullptr : it->second.Get();
}

WhiteBall* Pools::CueBall() const { return dynamic_cast<WhiteBall*>(Ball(0)); }

std::vector<PocketTrigger*> Pools::PocketTriggers() const {
    std::vector<PocketTrigger*> out;
    for (const auto& h : m_PocketTriggers)
        if (PocketTrigger* p = h.Get()) out.push_back(p);
    return out;
}

// Both ends are inclusive and clamped, so -3 to 4 reads ids 0 to 4. Balls in a state other than
// IDLE are left out.
std::vector<PoolBall*> Pools::GetBalls(int minId, int maxId) const {
    minId = std::clamp(minId, 0, 15);
    maxId = std::clamp(maxId, 0, 15);
    std::vector<PoolBall*> out;
    for (int id = minId; id <= maxId; ++id)
        if (PoolBall* b = Ball(id); b && b->BallState() == PoolBall::State::IDLE) out.push_back(b);
    return out;
}

std::vector<PoolBall*> Pools::GetSolidAndStripeBalls() const {
    auto out = GetSolidBalls();
    auto stripes = GetStripeBalls();
    out.insert(out.end(), stripes.begin(), stripes.end());
    return out;
}

void Pools::DisableStandardBalls() {
    for (int id = 1; id <= 15; ++id)
        if (PoolBall* b = Ball(id)) b->gameObject()->SetActive(false);
}

void Pools::EnableStandardBalls() {
    for (int id = 1; id <= 15; ++id)
        if (PoolBall* b = Ball(id)) b->gameObject()->SetActive(true);
}

// With false the loop starts at id 1 and the cue ball's body keeps the mode it had.
void Pools::AllBallsKinematic(bool cueBallKinematic) {
    for (int id = cueBallKinematic ? 0 : 1; id <= 15; ++id)
        if (PoolBall* b = Ball(id); b && b->body()) b->body()->SetIsKinematic(true);
    for (PoolBall* b : CustomBallsArray())
        if (b->body()) b->body()->SetIsKinematic(true);
}

void Pools::AllBallsNonKinematic() {
    for (int id = 0; id <= 15; ++id)
        if (PoolBall* b = Ball(id); b && b->body()) b->body()->SetIsKinematic(false);
    for (PoolBall* b : CustomBallsArray())
        if (b->body()) b->body()->SetIsKinematic(false);
}

// Steps over rows of 1, 2, 3 balls and so on to find the row, then centres that row on the spot's
// z. For i = 5, first goes 1, 2, 4 and row ends at 3, so k = 2: x is black8.x - 1.732d + 2 *
// 0.866d and z is black8.z - d + d, which is the black spot itself.
Vector3 Pools::RackPosition(int i, const Vector3& black8, float d) {
    int row = 1, first = 1;
    while (i >= first + row) {
        first += row;
        ++row;
    }
    const int k = i - first + 1;
    const float x = black8.x - 1.732f * d + static_cast<float>(row - 1) * (d * 0.5f * 1.732f);
    const float z = black8.z - static_cast<float>(row - 1) * 0.5f * d + static_cast<float>(k - 1) * d;
    return {x, black8.y, z};
}

void Pools::CheckAnyBallInTheResetBallArea() {
    WhiteBall* cue = CueBall();
    engine::Transform* black = Black8Origin();
    if (!cue || !black) return;
    const int mask = engine::LayerMask::GetMask("Ball", "WhiteBall");
    // Seven radii cover the whole rack: the centre of corner slot 11 lies about 5.3 radii from the
    // black spot, and its ball reaches one radius further.
    auto hits = engine::Physics::OverlapSphere(black->position(), 7.0f * cue->GetRadius(), mask);
    // Local copies, because PutBallToThePoint moves the point it is given; balls sent to the same
    // point then line up along x.
    Vector3 cuePoint = CueBallOrigin() ? CueBallOrigin()->position() : cue->position();
    Vector3 centerPoint = CenterOrigin() ? CenterOrigin()->position() : black->position();
    for (engine::Collider* c : hits) {
        PoolBall* b = c->gameObject()->GetComponent<PoolBall>();
        if (!b) continue;
        if (c->gameObject()->name().find("WhiteBall") != std::string::npos) PutBallToThePoint(b, cuePoint);
        else PutBallToThePoint(b, centerPoint);
    }
}

void Pools::ResetAllBalls(bool pottedOnly, bool black8Origin) {
    CheckAnyBallInTheResetBallArea();
    std::vector<PoolBall*> toRack;
    for (int id = 1; id <= 15; ++id) {
        PoolBall* b = Ball(id);
        if (!b || b->BallState() == PoolBall::State::HIDE) continue;
        if (pottedOnly && b->BallState() != PoolBall::State::POTTED) continue;
        toRack.push_back(b);
    }
    if (toRack.empty()) return;
    WhiteBall* cue = CueBall();
    engine::Transform* spot = Black8Origin();
    if (!spot) return;
    const Vector3 black = spot->position();
    bool blackPlaced = false;
    if (black8Origin) {
        auto it = std::find_if(toRack.begin(), toRack.end(), [](PoolBall* b) { return b->GetBallID() == 8; });
        if (it != toRack.end()) {
            PoolBall* b8 = *it;
            b8->Reset();
            const Vector3 p = b8->position();
            b8->transform()->SetPosition({black.x, p.y, black.z});
            toRack.erase(it);
            blackPlaced = true;
        }
    }
    // A hair of space between racked balls: exactly touching balls break badly.
    const float d = 2.0f * ((cue ? cue->GetRadius() : toRack.front()->GetRadius()) + 0.0001f);
    for (int i = 1; i <= 15 && !toRack.empty(); ++i) {
        const int remaining = static_cast<int>(toRack.size());
        if (blackPlaced && i == 5) continue;
        // Only the highest slots are filled: 3 balls without a placed black skip i up to 12 and
        // take 13, 14 and 15. With the black already on slot 5 the limit is 14, so a full rack has
        // 14 balls left and starts at slot 1.
        if (blackPlaced ? !(i > 14 - remaining) : !(i > 15 - remaining)) continue;
        const int pick = engine::Random::Range(0, remaining);
        PoolBall* b = toRack[static_cast<size_t>(pick)];
        toRack.erase(toRack.begin() + pick);
        b->Reset();
        const Vector3 at = RackPosition(i, black, d);
        b->transform()->SetPosition({at.x, b->position().y, at.z});
    }
}

// Steps the point toward negative x by the radius plus 0.01 until no other ball overlaps, at most
// 1000 times. The ball keeps its height, and p comes back one step past it for the next call.
void Pools::PutBallToThePoint(PoolBall* ball, Vector3& p) {
    if (!ball) return;
    const float r = ball->GetRadius() + 0.01f;
    const int mask = engine::LayerMask::GetMask("Ball", "WhiteBall");
    for (int guard = 0; guard < 1000; ++guard) {
        bool blocked = false;
        for (engine::Collider* c : engine::Physics::OverlapSphere(p, r, mask))
            if (c->gameObject() != ball->gameObject()) blocked = true;
        if (!blocked) break;
        p.x -= r;
    }
    const Vector3 cur = ball->position();
    ball->transform()->SetPosition({p.x, cur.y, p.z});
    p.x -= r;
}

// The extent comes from the cue ball's Constraint, which WhiteBall::Start looks up; until then the
// size is zero. The second component is the z extent.
engine::Vector2 Pools::GetTableSize() const {
    WhiteBall* cue = CueBall();
    Constraint* c = cue ? cue->constraint() : nullptr;
    if (!c) return {0, 0};
    return {c->max().x - c->min().x, c->max().z - c->min().z};
}

// Without a cue ball or its Constraint, min and max keep the caller's values, so set them
// beforehand.
void Pools::GetTableMinAndMaxPoints(Vector3& min, Vector3& max) const {
    WhiteBall* cue = CueBall();
    Constraint* c = cue ? cue->constraint() : nullptr;
    if (!c) return;
    const float y = cue->position().y;
    min = {c->min().x, y, c->min().z};
    max = {c->max().x, y, c->max().z};
}

}  // namespace game
