/*
 * Chooses the computer player's shot: which ball to hit, where to aim, where the cue ball stands
 * and how hard to strike. Decide stores the collected balls in cMsg, which the candidate searches
 * read, and looks for a direct pot, from the present cue position or from a placed one while the
 * cue ball is being dragged. Failing that, it tries the optional rebounds and then a random ball.
 * The searches report "no shot" as a zero vector, so a later stage runs only while the point is
 * still zero. Random aim error is added last.
 */
#include "game/ai/AIDecider.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/ai/AIPlayer.h"
#include "game/core/ConstantData.h"
#include "game/rules/PoolRulesBase.h"
#include "game/table/Constraint.h"
#include "game/table/GameManager.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"

namespace game {

using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

namespace {

// Exact comparison is enough, because the searches return a literal zero vector when they find no
// shot.
bool IsZero(const Vector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

const std::string& HitName(const RaycastHit& h) {
    // The function returns a reference, so the fallback string has to outlive the call.
    static const std::string empty;
    const engine::GameObject* go = h.gameObject();
    return go ? go->name() : empty;
}

// Whether any hit of a sweep along the path belongs to something other than `self`.
bool SweepBlocked(const Vector3& from, float radius, const Vector3& to, const std::string& self) {
    const Vector3 d = to - from;
    const float len = engine::Magnitude(d);
    // A path of no length counts as clear, and returning here keeps d / len from dividing by zero.
    if (len <= 0) return false;
    for (const RaycastHit& h : Physics::SphereCastAll(from, radius, d / len, len, ConstantData::OulineAndBallLayer()))
        if (HitName(h) != self) return true;
    return false;
}

WhiteBall* Cue() {
    Pools* pools = Pools::Instance();
    return pools ? pools->CueBall() : nullptr;
}

std::vector<PocketTrigger*> Pockets() {
    Pools* pools = Pools::Instance();
    return pools ? pools->PocketTriggers() : std::vector<PocketTrigger*>{};
}

// Null fails the test too, so the searches can pass list entries in without checking them first.
bool AtRest(const PoolBall* b) { return b && b->BallState() == PoolBall::State::IDLE; }

// "Every layer", as a cast without a mask sees the table: all but "Ignore Raycast" (the wooden rail
// behind the cushions and the fence above it), and without the cloth. A ball swept along the
// cloth starts on it, which a cast ignores; our cloth is in pieces around the holes, and a sweep
// would stop at the edge of the next piece.
int EveryLayer() {
    static const int mask = Physics::DefaultRaycastLayers & ~engine::LayerMask::GetMask({"Table"});
    return mask;
}

// Objects are told apart by name: a cushion built of a nose and the wall under it is one object.
size_t ObjectsHit(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& h : hits)
        if (std::find(names.begin(), names.end(), HitName(h)) == names.end()) names.push_back(HitName(h));
    return names.size();
}

}  // namespace

AIDecider::TableBorder AIDecider::BorderOf(const std::string& objectName) {
    // "Rail_TopLeft" loses its first five characters and becomes "topleft". The prefix is
    // case-sensitive and has to open the name: anywhere later, the remainder still holds an
    // underscore and matches nothing in the table.
    if (objectName.find("Rail_") == std::string::npos || objectName.size() <= 5) return TableBorder::None;
    std::string rest = objectName.substr(5);
    std::transform(rest.begin(), rest.end(), rest.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::pair<const char*, TableBorder> names[] = {
        {"topleft", TableBorder::TopLeft},       {"topright", TableBorder::TopRight},
        {"right", TableBorder::Right},           {"bottomright", TableBorder::BottomRight},
        {"bottomleft", TableBorder::BottomLeft}, {"left", TableBorder::Left},
    };
    for (const auto& [n, b] : names)
        if (rest == n) return b;
    return TableBorder::None;
}

// Gives the cue ball's centre at the moment of contact, one ball diameter behind the ball on the
// line from the pocket. With the ball at x = 0, the pocket's best point at x = 1 and a radius of
// 0.03, the result is x = -0.06. This takes both balls to be the same size.
Vector3 AIDecider::GhostPoint(const PoolBall* ball, const PocketTrigger* pocket) {
    const Vector3 pos = ball->position();
    const Vector3 best = pocket->GetBestPoint(pos);
    Vector3 dir = pos - best;
    dir.y = 0;
    return pos + engine::Normalized(dir) * (2.0f * ball->GetRadius());
}

// Compares the direction from cue ball to ball with the direction from ball to pocket, so 0 is
// straight in and 90 is a right-angle cut.
float AIDecider::CutAngle(const PoolBall* ball, const PocketTrigger* pocket, const Vector3& cuePos) {
    const Vector3 pos = ball->position();
    // Clamped angle: a straight-in shot must read 0, never NaN.
    return engine::Angle(pos - cuePos, pocket->GetBestPoint(pos) - pos);
}

// Sweeps a sphere of the ball's own radius, so a gap must fit the whole ball and not just its
// centre line.
bool AIDecider::CheckObastacleBetweenBallAndPocket(const PoolBall* ball, const PocketTrigger* pocket) {
    const Vector3 pos = ball->position();
    return SweepBlocked(pos, ball->GetRadius(), pocket->GetBestPoint(pos), ball->name());
}

// Sweeps with the cue ball's radius when there is one. Touching the ball being aimed at is no
// obstacle, as its name is the one the sweep skips.
bool AIDecider::CheckObastacleBetweenTargetPositionAndCueball(const PoolBall* ball, const Vector3& target,
                                                               const Vector3& cuePos) {
    const WhiteBall* cue = Cue();
    const float r = cue ? cue->GetRadius() : ball->GetRadius();
    return SweepBlocked(cuePos, r, target, ball->name());
}

// Balls that are moving or have no clear pocket are left out, so each entry in the result has at
// least one pocket to choose from.
AIDecider::BallPockets AIDecider::GetConsiderBalls() const {
    BallPockets out;
    const auto pockets = Pockets();
    for (PoolBall* b : cMsg.ballList) {
        if (!AtRest(b)) continue;
        std::vector<PocketTrigger*> clear;
        for (PocketTrigger* p : pockets)
            if (!CheckObastacleBetweenBallAndPocket(b, p)) clear.push_back(p);
        if (!clear.empty()) out.emplace_back(b, std::move(clear));
    }
    return out;
}

// Finds balls the cue ball can reach from where it stands, whether or not they can be potted. The
// centre is tried first, then the two side edges as seen from the cue ball, and the first clear
// point is kept, giving at most one entry per list item.
std::vector<std::pair<PoolBall*, Vector3>> AIDecider::GetShootableBalls() const {
    std::vector<std::pair<PoolBall*, Vector3>> out;
    const WhiteBall* cue = Cue();
    if (!cue) return out;
    const Vector3 cuePos = cue->GetPosition();
    for (PoolBall* b : cMsg.ballList) {
        if (!AtRest(b)) continue;
        const Vector3 c = b->position();
        const Vector3 d = c - cuePos;
        const engine::Vector2 side = engine::Vector2(d.x, d.z);
        const float len = glm::length(side);
        Vector3 points[3] = {c, c, c};
        if (len > 0) {
            // The two perpendiculars in the table plane, the one with the positive second component first.
            engine::Vector2 p1(-side.y / len, side.x / len), p2(side.y / len, -side.x / len);
            // With the cue ball at the origin and the ball at x = 1, z = 0, the perpendiculars are
            // (0, 1) and (0, -1), so the edge at z = +r is tried before z = -r.
            if (p1.y < p2.y || (p1.y == p2.y && p1.x < p2.x)) std::swap(p1, p2);
            const float r = b->GetRadius();
            points[1] = c + Vector3(p1.x, 0, p1.y) * r;
            points[2] = c + Vector3(p2.x, 0, p2.y) * r;
        }
        for (const Vector3& p : points)
            if (!CheckObastacleBetweenTargetPositionAndCueball(b, p, cuePos)) {
                out.emplace_back(b, p);
                break;
            }
    }
    return out;
}

// Keeps the pocket with the smallest cut angle among those whose ghost point the cue ball can
// reach. Angles must be strictly below kAngleLimit, and on a tie the earlier pocket stays.
AIDecider::BestPockets AIDecider::FilterTheBestPocketForEachBallWithCueBall(const BallPockets& considerBalls,
                                                                            const Vector3& cuePos) {
    BestPockets out;
    for (const auto& [ball, pockets] : considerBalls) {
        PocketTrigger* best = nullptr;
        float limit = kAngleLimit;
        for (PocketTrigger* p : pockets) {
            if (CheckObastacleBetweenTargetPositionAndCueball(ball, GhostPoint(ball, p), cuePos)) continue;
            const float angle = CutAngle(ball, p, cuePos);
            if (angle < limit) {
                best = p;
                limit = angle;
            }
        }
        // A ball without a usable pocket is still listed, with a null pocket, so readers of the
        // result must test for it.
        out.emplace_back(ball, best);
    }
    return out;
}

// Picks one pot at random, favouring thin angles less than straight ones. ball and pocket stay
// null when the result is zero.
Vector3 AIDecider::ConsiderHitPoint(const BallPockets& considerBalls, const Vector3& cuePos, PoolBall*& ball,
                                    PocketTrigger*& pocket) {
    ball = nullptr;
    pocket = nullptr;
    const BestPockets best = FilterTheBestPocketForEachBallWithCueBall(considerBalls, cuePos);
    std::vector<std::pair<size_t, float>> weights;
    float sum = 0;
    for (size_t i = 0; i < best.size(); ++i) {
        if (!best[i].second) continue;
        // Cuts of 10 and 60 degrees weigh 80 and 30, so the straighter shot is chosen about 73% of
        // the time.
        const float w = 90.0f - CutAngle(best[i].first, best[i].second, cuePos);
        weights.emplace_back(i, w);
        sum += w;
    }
    if (weights.empty()) return Vector3(0.0f);
    const float r = engine::Random::Range(0.0f, sum);
    float running = 0;
    for (const auto& [i, w] : weights) {
        running += w;
        // With weights 80 and 30, a draw of 95 passes the first running total of 80 and stops at
        // the second, 110.
        if (r < running) {
            ball = best[i].first;
            pocket = best[i].second;
            return GhostPoint(ball, pocket);
        }
    }
    return Vector3(0.0f);
}

// Measures the room behind a ball for placing the cue ball. It briefly changes the ball's collider
// and body, so the saved states must be put back before returning.
float AIDecider::GetPlacedSpace(PoolBall* ball, const Vector3& dir) {
    engine::SphereCollider* col = ball->sphereCollider();
    engine::Rigidbody* body = ball->body();
    const bool colliderWas = col && col->enabled();
    const bool kinematicWas = body && body->isKinematic();
    // The sweep starts at the ball's own centre, so its collider is switched off to keep it out of
    // the result.
    if (col) col->SetEnabled(false);
    if (body) body->SetIsKinematic(true);
    const Vector3 c = ball->position();
    Vector3 d = dir;
    d.y = 0;
    d = engine::Normalized(d);
    float space = 0;
    RaycastHit hit;
    // Half the distance to the contact point is used: a contact 0.4 away gives 0.2. No hit, or a
    // direction without a horizontal part, gives 0.
    if (!IsZero(d) && Physics::SphereCast(c, ball->GetRadius(), d, hit, Physics::Infinity, ConstantData::OulineAndBallLayer()))
        space = engine::Magnitude(hit.point - c) * 0.5f;
    if (body) body->SetIsKinematic(kinematicWas);
    if (col) col->SetEnabled(colliderWas);
    return space;
}

// Used when the cue ball can be placed, so the cut angle does not matter: the nearest pocket with
// enough room behind the ball wins.
AIDecider::BestPockets AIDecider::FilterTheBestPocketForEachBall(const BallPockets& considerBalls) {
    BestPockets out;
    for (const auto& [ball, pockets] : considerBalls) {
        PocketTrigger* best = nullptr;
        float bestDist = std::numeric_limits<float>::infinity();
        const Vector3 pos = ball->position();
        for (PocketTrigger* p : pockets) {
            const Vector3 bp = p->GetBestPoint(pos);
            // The cue ball needs a full diameter. For a radius of 0.03 that is 0.06, and since the
            // space is already halved, the obstacle must be at least 0.12 away.
            if (GetPlacedSpace(ball, pos - bp) < 2.0f * ball->GetRadius()) continue;
            const float d = engine::Magnitude(bp - pos);
            if (d < bestDist) {
                best = p;
                bestDist = d;
            }
        }
        out.emplace_back(ball, best);
    }
    return out;
}

// Chooses a ball and also writes cuePos, a spot directly behind it in line with the pocket, which
// makes the shot straight in.
Vector3 AIDecider::ConsiderHitPointWithDrag(const BallPockets& considerBalls, Vector3& cuePos, PoolBall*& ball,
                                            PocketTrigger*& pocket) {
    cuePos = Vector3(0.0f);
    ball = nullptr;
    pocket = nullptr;
    const BestPockets best = FilterTheBestPocketForEachBall(considerBalls);
    if (best.empty()) return Vector3(0.0f);
    const int n = static_cast<int>(best.size());
    for (const auto& [b, p] : best) {
        ball = b;
        pocket = p;
        if (!p) continue;
        const Vector3 pos = b->position();
        Vector3 dir = pos - p->GetBestPoint(pos);
        dir.y = 0;
        dir = engine::Normalized(dir);
        // The filter guarantees at least two radii of space, so the distance lies between two and
        // five radii. With a radius of 0.03 and a space of 0.4 it is 0.15.
        cuePos = pos + dir * std::min(GetPlacedSpace(b, dir), 5.0f * b->GetRadius());
        // Each usable ball is accepted with a chance of one in n. If no draw gives 1, the last
        // entry visited stands; with a single entry the draw is always 1.
        if (engine::Random::Range(1, n) == 1) break;
    }
    return pocket ? GhostPoint(ball, pocket) : Vector3(0.0f);
}

// Draws x and z independently inside the cue ball's constraint. Without a constraint the cue ball
// stays where it is.
Vector3 AIDecider::ConsiderCueballPositionAtFirstRound() {
    const WhiteBall* cue = Cue();
    const Constraint* c = cue ? cue->constraint() : nullptr;
    if (!c) return cue ? cue->GetPosition() : Vector3(0.0f);
    const Vector3 mn = c->min(), mx = c->max();
    const float x = engine::Random::Range(mn.x, mx.x);
    const float z = engine::Random::Range(mn.z, mx.z);
    return {x, 0, z};
}

// Scales power by the total distance both balls travel, relative to the table's x size and capped
// at 1. Legs of 0.6 and 0.9 on a table of 2.5 give 0.6; an unknown table size gives full power.
float AIDecider::ConsiderPowerScale(const PoolBall* ball, const PocketTrigger* pocket, const Vector3&,
                                    const Vector3& cuePos) {
    Pools* pools = Pools::Instance();
    const float length = pools ? pools->GetTableSize().x : 0;
    if (length <= 0) return 1;
    const Vector3 pos = ball->position();
    const float travel = engine::Magnitude(pos - cuePos) + engine::Magnitude(pocket->GetBestPoint(pos) - pos);
    return std::min(1.0f, travel / length);
}

// Returns null when there are no pockets or none lies within 10000 units, so callers check the
// result.
PocketTrigger* AIDecider::GetClosestPocket(const PoolBall* ball) {
    PocketTrigger* best = nullptr;
    float limit = 10000;
    for (PocketTrigger* p : Pockets()) {
        const float d = engine::Magnitude(p->GetRealPosition() - ball->position());
        if (d < limit) {
            best = p;
            limit = d;
        }
    }
    return best;
}

// Looks for a cue ball path that bounces off a rail into a ball and on to its nearest pocket. It
// traces the path backwards, from pocket through ball to rail, and returns the rail point to aim
// at.
Vector3 AIDecider::GetReboundHitPoint() const {
    const int whiteMask = engine::LayerMask::GetMask({"WhiteBall"});
    for (PoolBall* b : cMsg.ballList) {
        if (!AtRest(b)) continue;
        PocketTrigger* pocket = GetClosestPocket(b);
        if (!pocket) continue;
        const Vector3 origin = pocket->GetRealPosition();
        const Vector3 dir = engine::Normalized(b->position() - origin);
        const auto hits = Physics::RaycastAll(origin, dir, Physics::Infinity, EveryLayer());
        // Two distinct names fit a ray that meets just the ball and one rail; a third would mean
        // something else is on the line.
        if (ObjectsHit(hits) != 2) continue;
        for (const RaycastHit& h : hits) {
            if (BorderOf(HitName(h)) == TableBorder::None) continue;
            // The normal is flattened so that the reflected ray stays in the table plane.
            const Vector3 n = engine::Normalized(Vector3(h.normal.x, 0, h.normal.z));
            const Vector3 reflected = glm::reflect(dir, n);
            RaycastHit wh;
            // Reflection works the same in both directions, so if the reversed path meets the cue
            // ball, a shot at this rail point comes back along it.
            if (Physics::Raycast(h.point, reflected, wh, 100.0f, whiteMask)) {
                engine::LoggerHelper::Debug("reflect cast hit white ball", false);
                return h.point;
            }
        }
    }
    return Vector3(0.0f);
}

// Returns the middle pocket opposite the direction of the bank: a ball sent Down rebounds towards
// TopCenter, one sent Up towards BottomCenter.
PocketTrigger* AIDecider::GetPocketTrigger(UpOrDown dir) {
    const int want = dir == UpOrDown::Down ? TopCenter : BottomCenter;
    for (PocketTrigger* p : Pockets())
        if (p->PocketIndex() == want) return p;
    return nullptr;
}

// Finds the rail point for a bank into the opposite middle pocket by the mirror method. Zero means
// that a cast missed, the pocket is absent or the line does not end on a rail.
Vector3 AIDecider::GetRayReboundHitPoint(const PoolBall* ball, UpOrDown dir) {
    const float sign = static_cast<float>(static_cast<int>(dir));
    const Vector3 c = ball->position();
    RaycastHit hit;
    if (!Physics::SphereCast(c, ball->GetRadius(), Vector3(0, 0, sign), hit, Physics::Infinity, EveryLayer()))
        return Vector3(0.0f);
    engine::LoggerHelper::Debug("hit:" + HitName(hit), false);
    // Repeats the distance to the rail on its far side. With the ball at z = 0.2, contact at z =
    // 0.5 and a sign of +1, the mirror point is at z = 0.8; the line from the pocket to it crosses
    // the rail at the bounce.
    const Vector3 mirror = hit.point + Vector3(0, 0, std::fabs(hit.point.z - c.z) * sign);
    PocketTrigger* pocket = GetPocketTrigger(dir);
    if (!pocket) return Vector3(0.0f);
    const Vector3 origin = pocket->GetRealPosition();
    RaycastHit rh;
    if (!Physics::Raycast(origin, engine::Normalized(mirror - origin), rh, Physics::Infinity, EveryLayer()))
        return Vector3(0.0f);
    engine::LoggerHelper::Debug("rebound hit:" + HitName(rh), false);
    return BorderOf(HitName(rh)) != TableBorder::None ? rh.point : Vector3(0.0f);
}

// Handles only balls whose nearest pocket is a middle one. The loop does not stop at the first
// find, so a later ball's point replaces an earlier one.
Vector3 AIDecider::GetReboundHitBall(PoolBall*& ball) const {
    ball = nullptr;
    Vector3 p(0.0f);
    for (PoolBall* b : cMsg.ballList) {
        if (!AtRest(b)) continue;
        PocketTrigger* pocket = GetClosestPocket(b);
        if (!pocket) continue;
        // A corner pocket leaves p as the last ball left it: that ball's point carries over.
        if (pocket->PocketIndex() == BottomCenter) p = GetRayReboundHitPoint(b, UpOrDown::Down);
        else if (pocket->PocketIndex() == TopCenter) p = GetRayReboundHitPoint(b, UpOrDown::Up);
        if (!IsZero(p)) ball = b;
    }
    return p;
}

DecidedMessage AIDecider::Decide(const CollectedMessage& msg) {
    // Must come first, because both candidate searches below read the list from cMsg.
    cMsg = msg;
    DecidedMessage out;
    out.considerBalls = GetConsiderBalls();
    out.shootableBalls = GetShootableBalls();
    PoolRulesBase* rules = GameManager::Rules();
    const bool firstRound = rules && rules->firstRound();
    out.drag = rules && rules->State() == GlobalState::DRAG_WHITEBALL;
    const WhiteBall* cue = Cue();
    const Vector3 cueNow = cue ? cue->GetPosition() : Vector3(0.0f);

    PoolBall* ball = nullptr;
    PocketTrigger* pocket = nullptr;
    Vector3 hitPoint(0.0f);
    if (out.drag) {
        // On the first round no pot is sought while dragging. The point stays zero, and the
        // fallback below places the cue ball at random.
        if (!firstRound) hitPoint = ConsiderHitPointWithDrag(out.considerBalls, out.cueballPosition, ball, pocket);
    } else {
        out.cueballPosition = cueNow;
        hitPoint = ConsiderHitPoint(out.considerBalls, cueNow, ball, pocket);
    }
    // A non-zero point here always comes with both a ball and a pocket, which ConsiderPowerScale
    // dereferences unchecked.
    if (!IsZero(hitPoint)) {
        out.targetBall = ball;
        out.targetPocket = pocket;
        out.potAttempt = ball && pocket;
        out.powerScale = ConsiderPowerScale(ball, pocket, hitPoint, out.cueballPosition);
    } else {
        if (AIPlayer::canReboundHit) {
            hitPoint = GetReboundHitPoint();
            if (!IsZero(hitPoint)) engine::LoggerHelper::Debug("rebound!", false);
        }
        if (IsZero(hitPoint) && AIPlayer::canReboundPocket) {
            PoolBall* bankBall = nullptr;
            hitPoint = GetReboundHitBall(bankBall);
            out.targetBall = bankBall;
        }
        if (IsZero(hitPoint)) {
            // A reachable ball is preferred. Only when none is reachable is any listed ball taken,
            // aimed at its centre even though the way is blocked.
            if (!out.shootableBalls.empty()) {
                const int n = static_cast<int>(out.shootableBalls.size());
                const auto& pick = out.shootableBalls[static_cast<size_t>(engine::Random::Range(0, n - 1))];
                out.targetBall = pick.first;
                hitPoint = pick.second;
            } else if (!cMsg.ballList.empty()) {
                const int n = static_cast<int>(cMsg.ballList.size());
                out.targetBall = cMsg.ballList[static_cast<size_t>(engine::Random::Range(0, n - 1))];
                hitPoint = out.targetBall->position();
            }
        }
        const auto pockets = Pockets();
        if (!pockets.empty())
            out.targetPocket = pockets[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pockets.size()) - 1))];
        // Replaces whatever spot the drag search may have written, since that spot belonged to a
        // pot that was not found.
        out.cueballPosition = firstRound ? ConsiderCueballPositionAtFirstRound() : cueNow;
        out.powerScale = 1;
    }
    const float deviation = AIPlayer::degreeOffset;
    if (player) player->m_Deviation = deviation;
    // The deviation is added as a distance on each table axis, not as an angle: 0.01 moves the
    // point by up to 0.01 in x and in z, which turns the aim more at short range. It has to follow
    // the zero tests, which a shifted point would no longer satisfy.
    hitPoint.x += engine::Random::Range(-deviation, deviation);
    hitPoint.z += engine::Random::Range(-deviation, deviation);
    out.hitPoint = hitPoint;
    return out;
}

}  // namespace game
