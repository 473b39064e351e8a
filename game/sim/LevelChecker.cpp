#include "game/sim/LevelChecker.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIDecider.h"
#include "game/config/LevelData.h"
#include "game/config/LevelDataIndex.h"
#include "game/control/PoolCue.h"
#include "game/core/ConstantData.h"
#include "game/core/TableGeometry.h"
#include "game/rules/MissionPlayer.h"
#include "game/rules/PoolRulesMission.h"
#include "game/sim/BattleDriver.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/table/AbsorbBall.h"
#include "game/table/BallStorageRack.h"
#include "game/table/BombBall.h"
#include "game/table/GameManager.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"

namespace game {

using engine::Json;
using engine::Vector3;
namespace TG = TableGeometry;

namespace {

constexpr float kR = TG::BallRadius;
constexpr double kWin = 1e7;

uint64_t Mix(uint64_t a, uint64_t b) {
    uint64_t z = a + 0x9E3779B97F4A7C15ull * (b + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Hash(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

PoolRulesMission* Rules() { return dynamic_cast<PoolRulesMission*>(GameManager::Rules()); }

PoolBall* LevelBall(int id) {
    Pools* pools = Pools::Instance();
    if (!pools) return nullptr;
    auto it = pools->CustomBalls().find(id);
    return it == pools->CustomBalls().end() ? nullptr : it->second.Get();
}

// A bomb that went off and whose blast has not ended the game yet.
bool BlastPending() {
    Pools* pools = Pools::Instance();
    if (!pools) return false;
    for (PoolBall* b : pools->CustomBallsArray())
        if (auto* bomb = dynamic_cast<BombBall*>(b); bomb && bomb->exploded()) return true;
    return false;
}

// A ball the cue ball may aim at: on the table, at rest, inside no absorb ball.
bool Aimable(PoolBall* b) { return b && b->BallState() == PoolBall::State::IDLE && !AbsorbBall::IsSwallowed(b); }

// A pot of a ball in a pocket from where the cue ball lies: the aim (the ghost ball's spot), the
// cut angle and the distances, in the current world.
struct PotOption {
    PoolBall* ball;
    PocketTrigger* pocket;
    Vector3 ghost;
    float cut;
    float toBall;    // cue ball to ghost spot
    float toPocket;  // object ball to pocket
    float ease() const { return cut + 9.0f * toBall + 7.0f * toPocket; }
};

std::vector<PotOption> PotOptions(float maxCut) {
    std::vector<PotOption> out;
    Pools* pools = Pools::Instance();
    PoolRulesMission* rules = Rules();
    WhiteBall* cue = pools ? pools->CueBall() : nullptr;
    if (!rules || !cue || cue->IsBallDisable()) return out;
    const Vector3 cuePos = cue->position();
    const int punished = *PocketTrigger::PunitivePocket;
    for (int id : rules->TargetBalls()) {
        PoolBall* b = LevelBall(id);
        if (!Aimable(b)) continue;
        for (PocketTrigger* p : pools->PocketTriggers()) {
            if (p->IsBlocked() || (p->PocketIndex() & punished)) continue;
            if (AIDecider::CheckObastacleBetweenBallAndPocket(b, p)) continue;
            const Vector3 ghost = AIDecider::GhostPoint(b, p);
            if (std::fabs(ghost.x) > TG::HalfLength - kR * 0.8f || std::fabs(ghost.z) > TG::HalfWidth - kR * 0.8f) continue;
            if (AIDecider::CheckObastacleBetweenTargetPositionAndCueball(b, ghost, cuePos)) continue;
            const float cut = AIDecider::CutAngle(b, p, cuePos);
            if (!(cut < maxCut)) continue;
            out.push_back({b, p, ghost, cut, engine::Magnitude(ghost - cuePos),
                           engine::Magnitude(p->GetBestPoint(b->position()) - b->position())});
        }
    }
    std::sort(out.begin(), out.end(), [](const PotOption& a, const PotOption& b) { return a.ease() < b.ease(); });
    return out;
}

// The strength that sends the object ball to the pocket with some pace to spare: both balls lose
// about 2/7 of their speed before they roll, the cut passes cos(cut) of it on, and rolling a
// distance d from speed v takes v^2 = 2 a d.
float PotStrength(const PotOption& o) {
    const float objectSpeed = std::sqrt(2.0f * 0.5f * o.toPocket) * 1.5f + 0.7f;
    const float cueSpeedAtBall = objectSpeed / std::max(0.2f, std::cos(o.cut * engine::Mathf::Deg2Rad)) / 0.72f;
    const float start = std::sqrt(cueSpeedAtBall * cueSpeedAtBall + 2.0f * 0.5f * o.toBall) / 0.72f;
    return std::clamp(start / (ConstantData::MaxImpulse() / 3.0f), 0.08f, 1.0f);
}

CheckedShot ShotAt(const Vector3& p, float power, float spinX = 0, float spinY = 0) {
    CheckedShot s;
    s.aimX = p.x / kR;
    s.aimZ = p.z / kR;
    s.power = std::clamp(power, 0.05f, 1.0f);
    s.spinX = spinX;
    s.spinY = spinY;
    return s;
}

}  // namespace

// ---- shots ----------------------------------------------------------------------------------

ShotParams CheckedShot::ToShotParams() const {
    ShotParams s;
    s.aimPoint = Vector3(aimX * kR, kR, aimZ * kR);
    s.strength = power;
    s.spin = engine::Vector2(spinX, spinY);
    s.elevation = elevation;
    return s;
}

Json CheckedShot::ToJson() const {
    Json j;
    j["aim_at"] = Json::array({aimX, aimZ});
    j["power"] = power;
    j["spin"] = Json::array({spinX, spinY});
    j["elevation"] = elevation;
    return j;
}

std::optional<CheckedShot> CheckedShot::FromJson(const Json& j, std::string& failure) {
    auto pair = [&](const char* key, float& a, float& b) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return false;
        a = (*it)[0].get<float>();
        b = (*it)[1].get<float>();
        return std::isfinite(a) && std::isfinite(b);
    };
    auto number = [&](const char* key, float& v) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number()) return false;
        v = it->get<float>();
        return std::isfinite(v);
    };
    CheckedShot s;
    if (!j.is_object() || !j.contains("aim_at")) {
        failure = "a shot needs \"aim_at\"";
        return std::nullopt;
    }
    if (!pair("aim_at", s.aimX, s.aimZ) || !pair("spin", s.spinX, s.spinY) || !number("power", s.power) ||
        !number("elevation", s.elevation)) {
        failure = "a shot's aim_at, power, spin or elevation is not finite numbers of the right shape";
        return std::nullopt;
    }
    if (s.power < 0 || s.power > 1 || std::fabs(s.spinX) > 1 || std::fabs(s.spinY) > 1 || s.elevation < 0 || s.elevation > 90) {
        failure = "a shot's power, spin or elevation is out of range";
        return std::nullopt;
    }
    return s;
}

// ---- positions ------------------------------------------------------------------------------

MissionPosition MissionPosition::Take(BattleDriver& driver) {
    return driver.In([&] {
        MissionPosition p;
        Pools* pools = Pools::Instance();
        PoolRulesMission* rules = Rules();
        if (!pools || !rules) return p;
        if (WhiteBall* cue = pools->CueBall()) {
            p.cueX = cue->position().x;
            p.cueY = cue->position().y;
            p.cueZ = cue->position().z;
        }
        if (PoolCue* stick = pools->Cue()) {
            const engine::Quaternion q = stick->transform()->rotation();
            p.cueRotation[0] = q.w;
            p.cueRotation[1] = q.x;
            p.cueRotation[2] = q.y;
            p.cueRotation[3] = q.z;
        }
        std::map<int, int> swallowedBy;
        for (PoolBall* b : pools->CustomBallsArray())
            if (auto* absorb = dynamic_cast<AbsorbBall*>(b))
                for (PoolBall* eaten : absorb->AbsorbList()) swallowedBy[eaten->GetBallID()] = absorb->GetBallID();
        // Swallowed balls are listed in the order they went, so Apply swallows them again in it.
        std::vector<Ball> swallowed;
        for (const auto& [id, handle] : pools->CustomBalls()) {
            Ball b;
            b.id = id;
            PoolBall* ball = handle.Get();
            auto* bomb = dynamic_cast<BombBall*>(ball);
            if (bomb) b.bombTime = bomb->timeRemain();
            if (!ball || (bomb && bomb->exploded())) {
                b.place = Place::Gone;
                b.exploded = bomb != nullptr;
            } else if (auto it = swallowedBy.find(id); it != swallowedBy.end()) {
                b.place = Place::Swallowed;
                b.swallowedBy = it->second;
            } else if (ball->IsBallDisable() || !ball->gameObject()->activeInHierarchy()) {
                b.place = Place::Gone;
            } else {
                b.x = ball->position().x;
                b.y = ball->position().y;
                b.z = ball->position().z;
            }
            if (b.place == Place::Swallowed) swallowed.push_back(b);
            else p.balls.push_back(b);
        }
        for (PoolBall* b : pools->CustomBallsArray())
            if (auto* absorb = dynamic_cast<AbsorbBall*>(b))
                for (PoolBall* eaten : absorb->AbsorbList())
                    for (const Ball& s : swallowed)
                        if (s.id == eaten->GetBallID()) p.balls.push_back(s);
        p.targets = rules->TargetBalls();
        p.scoreThisRound = rules->ScoreThisRound();
        p.turn = rules->turn();
        p.punishment = *PocketTrigger::PunitivePocket;
        p.reward = *PocketTrigger::RewardPocket;
        if (MissionPlayer* player = rules->player()) {
            const MissionPlayer::PlayerData& d = player->Data();
            p.shotCount = d.ShotCount;
            p.pottedCount = d.PottedCount;
            p.combo = d.Combo;
            p.maxCombo = d.MaxCombo;
            p.shotsRemain = d.ShotsRemain;
            p.highScore = d.HighScore;
            p.score = d.Score;
            p.star = d.Star;
            p.won = player->outcome() == MissionPlayer::Outcome::Won;
        }
        p.over = rules->State() == GlobalState::GAMEOVER;
        return p;
    });
}

void MissionPosition::Apply(BattleDriver& driver) const {
    driver.In([&] {
        Pools* pools = Pools::Instance();
        PoolRulesMission* rules = Rules();
        if (!pools || !rules) return;
        for (const Ball& b : balls) {
            PoolBall* ball = LevelBall(b.id);
            if (!ball) continue;
            if (b.place == Place::Gone) {
                // Out of the world altogether, as a potted or broken ball is out of the game: it
                // neither rolls nor counts among the bodies the physics step is chosen by.
                ball->gameObject()->SetActive(false);
                continue;
            }
            if (auto* bomb = dynamic_cast<BombBall*>(ball)) bomb->m_TimeRemain = b.bombTime;
            if (b.place == Place::OnTable) ball->ResetState({b.x, b.y, b.z}, ball->transform()->rotation());
        }
        for (const Ball& b : balls)
            if (b.place == Place::Swallowed)
                if (auto* absorb = dynamic_cast<AbsorbBall*>(LevelBall(b.swallowedBy))) absorb->Swallow(LevelBall(b.id));
        WhiteBall* cue = pools->CueBall();
        if (cue) cue->ResetState({cueX, cueY, cueZ}, cue->transform()->rotation());
        if (PoolCue* stick = pools->Cue()) {
            stick->transform()->SetPosition({cueX, cueY, cueZ});
            stick->transform()->SetRotation(engine::Quaternion(cueRotation[0], cueRotation[1], cueRotation[2], cueRotation[3]));
        }
        rules->SetTargetBalls(targets);
        rules->SetScoreThisRound(scoreThisRound);
        rules->SetTurn(turn);
        if (MissionPlayer* player = rules->player()) {
            MissionPlayer::PlayerData d;
            d.ShotCount = shotCount;
            d.PottedCount = pottedCount;
            d.Combo = combo;
            d.MaxCombo = maxCombo;
            d.ShotsRemain = shotsRemain;
            d.HighScore = highScore;
            d.Score = score;
            d.Star = star;
            player->SetData(d);
        }
        PocketTrigger::MarkPocketType(punishment, reward);
        // The turn starts here: what a foul puts back is where each ball stands now.
        if (cue) cue->OnNewTurn(turn);
        for (PoolBall* b : pools->CustomBallsArray()) b->OnNewTurn(turn);
    });
    driver.Step();
    // The step settled the balls a hair into the cloth their own way: back to exactly where the
    // game has them, and asleep, as the game has them after the player's pause (which also decides
    // the physics step the shot starts with). Sleeping, they stay put until the shot wakes them.
    driver.In([&] {
        Pools* pools = Pools::Instance();
        if (!pools) return;
        WhiteBall* cue = pools->CueBall();
        if (cue) cue->transform()->SetPosition({cueX, cueY, cueZ});
        for (const Ball& b : balls)
            if (b.place == Place::OnTable)
                if (PoolBall* ball = LevelBall(b.id)) ball->transform()->SetPosition({b.x, b.y, b.z});
        engine::Physics::SyncTransforms();
        if (cue && cue->body()) cue->body()->Sleep();
        for (PoolBall* b : pools->CustomBallsArray())
            if (b->gameObject()->activeInHierarchy() && b->body()) b->body()->Sleep();
    });
}

// ---- the search -----------------------------------------------------------------------------

namespace {
bool Asleep(PoolBall* b) { return !b || !b->gameObject()->activeInHierarchy() || !b->body() || b->body()->IsSleeping(); }

// Every ball in the game still, and none waiting to roll into the storage rack.
bool GameAtRest() {
    Pools* pools = Pools::Instance();
    if (!pools) return true;
    if (BallStorageRack* rack = pools->StorageRack(); rack && rack->queued() > 0) return false;
    if (!Asleep(pools->CueBall())) return false;
    for (PoolBall* b : pools->CustomBallsArray())
        if (!b->IsBallDisable() && !Asleep(b)) return false;
    return true;
}

// Potted balls that still creep in the storage rack are out of the game: put to sleep, they no
// longer keep the physics at the step of a busy table, as the preview worlds (which have no rack
// balls) could not follow.
void SettleTheRack() {
    if (Pools* pools = Pools::Instance())
        for (PoolBall* b : pools->CustomBallsArray())
            if (b->IsBallDisable() && !Asleep(b)) b->body()->Sleep();
}

// Strikes and steps until the shot is judged (and a bomb's blast has ended the game); false when
// the balls never settle.
bool StrikeAndSettle(BattleDriver& w, const CheckedShot& shot) {
    PoolRulesMission* rules = w.In([] { return Rules(); });
    if (!rules || rules->State() != GlobalState::IDLE) return false;
    const int startTurn = rules->turn();
    w.In([&] { w.cue()->Strike(shot.ToShotParams()); });
    return w.RunUntil(
        [&] {
            if (rules->State() == GlobalState::GAMEOVER) return true;
            return rules->turn() > startTurn && !BlastPending();
        },
        static_cast<int>(60.0f / w.dt()));
}

bool SameOutcome(const MissionPosition& a, const MissionPosition& b) {
    return a.over == b.over && a.won == b.won && a.score == b.score && a.shotsRemain == b.shotsRemain && a.targets == b.targets;
}
}  // namespace

LevelSearch::LevelSearch(std::shared_ptr<LevelData> level, const LevelCheckOptions& options, int line)
    : m_Level(std::move(level)),
      m_Options(options),
      m_Rng(Mix(options.seed, 1000 + static_cast<uint64_t>(line))),
      m_Nudge(line > 0),
      m_WorldSeed(Mix(options.seed, Hash(m_Level->FileName))) {
    m_Game = NewWorld(m_WorldSeed);
    WaitToAim();
}

LevelSearch::~LevelSearch() = default;

std::unique_ptr<BattleDriver> LevelSearch::NewWorld(uint64_t seed) const {
    BattleDriver::Options o;
    o.type = GameType::Mission;
    o.seed = seed;
    std::shared_ptr<LevelData> level = m_Level;
    o.beforeBuild = [level] { PoolRulesMission::PinLevel(level); };
    auto world = std::make_unique<BattleDriver>(o);
    // The search's wins are no player's: they leave the records alone.
    ConstantData::SetMissionRecords(nullptr);
    return world;
}

void LevelSearch::WaitToAim() {
    BattleDriver& g = *m_Game;
    PoolRulesMission* rules = g.In([] { return Rules(); });
    const float start = g.time();
    g.RunUntil(
        [&] {
            if (!rules || rules->State() == GlobalState::GAMEOVER) return true;
            return engine::Time::time() - start >= m_Options.thinkSeconds && GameAtRest();
        },
        static_cast<int>(12.0f / g.dt()));
    g.In([] { SettleTheRack(); });
    // One frame more, so that the physics step is chosen with the rack asleep.
    g.Step();
    if (g.In([] { return engine::Time::frameCount(); }) % 2 != 0) g.Step();
    m_Position = MissionPosition::Take(g);
}

LevelSearch::Preview LevelSearch::Try(const CheckedShot& shot) {
    Preview out;
    if (m_Position.over) return out;
    ++m_Candidates;
    // The preview plays from the game's position with the game's random numbers still to come
    // unknown: its own are drawn from the shot's number.
    std::unique_ptr<BattleDriver> world = NewWorld(Mix(m_WorldSeed, 7919 + m_Shots.size()));
    BattleDriver& w = *world;
    m_Position.Apply(w);
    // The same physics clock as the game's: the same step, the same share of it left over, the
    // same frame parity (the step is chosen every other frame).
    struct Clock {
        int64_t frame;
        float fixedDt;
        double accumulator;
    };
    const Clock game = m_Game->In([&] { return Clock{engine::Time::frameCount(), engine::Time::fixedDeltaTime(), m_Game->world().physicsAccumulator()}; });
    if (w.In([] { return engine::Time::frameCount(); }) % 2 != game.frame % 2) w.Step();
    w.In([&] {
        engine::Time::SetFixedDeltaTime(game.fixedDt);
        w.world().SetPhysicsAccumulator(game.accumulator);
    });
    if (!StrikeAndSettle(w, shot)) {
        // A position already lost (a blast on its way) has no shot: it counts as the loss it is.
        w.RunUntil([&] { return w.In([] { return Rules() && Rules()->State() == GlobalState::GAMEOVER; }); },
                   static_cast<int>(3.0f / w.dt()));
        out.after = MissionPosition::Take(w);
        out.valid = out.after.over;
        out.value = out.after.won ? kWin + out.after.score : -kWin;
        return out;
    }
    out.after = MissionPosition::Take(w);
    out.valid = true;
    out.value = Value(out.after, w);
    return out;
}

double LevelSearch::Value(const MissionPosition& a, BattleDriver& world) const {
    if (a.over) return a.won ? kWin + a.score : -kWin + a.score;
    const MissionPosition& p = m_Position;
    const int removed = static_cast<int>(p.targets.size()) - static_cast<int>(a.targets.size());
    const int extraShotsLost = (p.shotsRemain - 1) - a.shotsRemain;
    double v = (a.score - p.score) + 350.0 * removed - 250.0 * extraShotsLost + 30.0 * a.combo;
    const int need = static_cast<int>(a.targets.size());
    if (need > a.shotsRemain) v -= 2000.0 * (need - a.shotsRemain);
    const int easy = world.In([] { return static_cast<int>(PotOptions(50.0f).size()); });
    v += 90.0 * std::min(easy, 3) + (easy > 0 ? 150.0 : 0.0);
    for (const MissionPosition::Ball& b : a.balls)
        if (b.bombTime >= 0 && b.place != MissionPosition::Place::Gone)
            v -= 900.0 * std::clamp((45.0f - b.bombTime) / 45.0f, 0.0f, 1.0f);
    return v;
}

std::vector<CheckedShot> LevelSearch::Candidates(int budget) {
    std::vector<CheckedShot> out;
    if (budget <= 0 || m_Position.over) return out;
    m_Game->In([&] {
        const std::vector<PotOption> pots = PotOptions(80.0f);
        std::normal_distribution<float> aimNudge(0.0f, 0.05f), powerNudge(1.0f, 0.06f);
        auto add = [&](CheckedShot s) {
            if (static_cast<int>(out.size()) >= budget) return;
            if (m_Nudge) {
                s.aimX += aimNudge(m_Rng);
                s.aimZ += aimNudge(m_Rng);
                s.power = std::clamp(s.power * powerNudge(m_Rng), 0.05f, 1.0f);
            }
            out.push_back(s);
        };
        // The plain pot of each option first, then its spins, then other strengths.
        for (const PotOption& o : pots) add(ShotAt(o.ghost, PotStrength(o)));
        for (const PotOption& o : pots) {
            add(ShotAt(o.ghost, PotStrength(o) * 1.15f, 0, -0.6f));
            add(ShotAt(o.ghost, PotStrength(o), 0, 0.5f));
        }
        for (const PotOption& o : pots) {
            add(ShotAt(o.ghost, PotStrength(o) * 0.8f));
            add(ShotAt(o.ghost, PotStrength(o) * 1.35f));
        }
        for (const PotOption& o : pots) {
            add(ShotAt(o.ghost, PotStrength(o) * 1.1f, 0.45f, -0.3f));
            add(ShotAt(o.ghost, PotStrength(o) * 1.1f, -0.45f, -0.3f));
        }
        // Straight at each ball: a break into a cluster, a kiss that may drop something.
        Pools* pools = Pools::Instance();
        if (PoolRulesMission* rules = Rules())
            for (int id : rules->TargetBalls())
                if (PoolBall* b = LevelBall(id); Aimable(b)) {
                    add(ShotAt(b->position(), 0.55f));
                    add(ShotAt(b->position(), 0.95f, 0, 0.3f));
                }
        // The rest sampled all round, so no position is left without a shot.
        const Vector3 cue = pools && pools->CueBall() ? pools->CueBall()->position() : Vector3(0.0f);
        std::uniform_real_distribution<float> angle(0.0f, 360.0f), power(0.15f, 0.9f), spin(-0.6f, 0.6f);
        while (static_cast<int>(out.size()) < budget) {
            const float a = angle(m_Rng) * engine::Mathf::Deg2Rad;
            const float pw = power(m_Rng), sy = spin(m_Rng);
            add(ShotAt(cue + Vector3(std::cos(a), 0, std::sin(a)) * 2.0f, pw, 0, sy));
        }
    });
    return out;
}

bool LevelSearch::Step() {
    if (m_Position.over) return false;
    Preview best;
    CheckedShot bestShot;
    for (const CheckedShot& shot : Candidates(m_Options.budget)) {
        Preview p = Try(shot);
        if (!p.valid) continue;
        if (!best.valid || p.value > best.value) {
            best = std::move(p);
            bestShot = shot;
            // The first win found ends the search of this shot.
            if (best.after.won) break;
        }
    }
    if (!best.valid || !Play(bestShot)) return false;
    if (!SameOutcome(best.after, m_Position)) ++m_Mispredicted;
    return true;
}

bool LevelSearch::Play(const CheckedShot& shot) {
    if (m_Position.over) return false;
    if (!StrikeAndSettle(*m_Game, shot)) return false;
    m_Shots.push_back(shot);
    WaitToAim();
    return true;
}

// ---- whole levels ---------------------------------------------------------------------------

Json LevelCheckResult::ToJson() const {
    Json j;
    j["level"] = level;
    j["won"] = won;
    j["shots_used"] = shotsUsed;
    j["shot_budget"] = shotBudget;
    j["score"] = score;
    j["stars"] = stars;
    j["wall_seconds"] = std::round(wallSeconds * 1000.0) / 1000.0;
    j["candidates"] = candidates;
    j["lines"] = lines;
    j["mispredicted"] = mispredicted;
    j["seed"] = seed;
    Json list = Json::array();
    for (const CheckedShot& s : shots) list.push_back(s.ToJson());
    j["shots"] = list;
    return j;
}

namespace {
LevelCheckResult ResultOf(const LevelData& level, const LevelSearch& search, const LevelCheckOptions& options) {
    LevelCheckResult r;
    r.level = level.FileName;
    const MissionPosition& p = search.position();
    r.won = p.over && p.won;
    r.shotsUsed = static_cast<int>(search.shots().size());
    r.shotBudget = level.shotCount();
    r.score = p.score;
    r.stars = r.won ? p.star : 0;
    r.shots = search.shots();
    r.seed = options.seed;
    r.mispredicted = search.mispredicted();
    return r;
}

bool Better(const LevelCheckResult& a, const LevelCheckResult& b) {
    if (a.won != b.won) return a.won;
    if (a.stars != b.stars) return a.stars > b.stars;
    return a.score > b.score;
}
}  // namespace

LevelCheckResult CheckLevel(std::shared_ptr<LevelData> level, const LevelCheckOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    LevelCheckResult best;
    int candidates = 0, lines = 0;
    for (int line = 0; line < std::max(1, options.lines); ++line) {
        LevelSearch search(level, options, line);
        while (!search.over() && search.Step()) {
        }
        ++lines;
        candidates += search.candidatesTried();
        LevelCheckResult r = ResultOf(*level, search, options);
        if (line == 0 || Better(r, best)) best = std::move(r);
        if (best.won && best.stars >= 3) break;
    }
    best.candidates = candidates;
    best.lines = lines;
    best.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return best;
}

LevelCheckResult ReplayLevel(std::shared_ptr<LevelData> level, const std::vector<CheckedShot>& shots, const LevelCheckOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    LevelSearch search(level, options, 0);
    for (const CheckedShot& s : shots)
        if (!search.Play(s)) break;
    LevelCheckResult r = ResultOf(*level, search, options);
    r.candidates = search.candidatesTried();
    r.lines = 1;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

}  // namespace game
