/*
 * Turns two JSON texts, a table layout and a shot, into one simulated stroke and a JSON report of
 * what followed. The command line entry reads and checks its arguments and files, seeds the random
 * source, then hands the parsed setup to the run. The run builds a battle world, places the balls,
 * strikes through the cue and steps until the rules have judged the shot or time runs out.
 * Positions in the texts and the report are in ball radii, while the world uses its own lengths,
 * so each crossing multiplies or divides by the ball radius. Input errors travel back as one-line
 * strings, and nothing is simulated until the whole setup has passed.
 */
#include "game/sim/ShotSimulator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/control/PoolCue.h"
#include "game/control/ShotParams.h"
#include "game/rules/BasePlayer.h"
#include "game/rules/PoolRulesBase.h"
#include "game/rules/PoolRulesStandard.h"
#include "game/rules/TableReport.h"
#include "game/sim/BattleDriver.h"
#include "game/table/GameManager.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/core/TableGeometry.h"
#include "game/table/WhiteBall.h"

namespace game {

using engine::Json;
using engine::Vector3;
namespace TG = TableGeometry;

namespace {

// A ball's centre stays this far inside the cushion noses (ball radii); touching balls may sit a
// hair closer than two radii, as written coordinates round.
constexpr float kMaxX = TG::HalfLength / TG::BallRadius - 1.0f;
constexpr float kMaxZ = TG::HalfWidth / TG::BallRadius - 1.0f;
// In radii: centres 1.9995 apart still count as touching, 1.99 apart as an overlap.
constexpr float kTouchSlack = 1e-3f;
// In radii: an aim point nearer than this to the cue ball's centre gives no usable direction.
constexpr float kAimSlack = 1e-3f;

// Six significant digits without trailing zeros, so messages show 2 rather than 2.000000.
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// The text as one JSON object; otherwise what is wrong with it, with the parser's position.
bool ParseObject(const char* what, const std::string& text, Json& out, std::string& err) {
    try {
        out = Json::parse(text);
    } catch (const Json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." without the tag
        // (a number too large for a double, 1e999, is the parser's out_of_range).
        std::string msg = e.what();
        // The tag goes only when the text really starts with it, so a "] " further along in
        // another message is left alone.
        if (const size_t tag = msg.find("] "); msg.rfind("[json.exception", 0) == 0 && tag != std::string::npos)
            msg.erase(0, tag + 2);
        // Reasons are promised as one line, and a parser message may quote a line break from the
        // input.
        std::replace(msg.begin(), msg.end(), '\n', ' ');
        err = std::string(what) + " is not valid JSON: " + msg;
        return false;
    }
    if (!out.is_object()) {
        err = std::string(what) + " must be a JSON object, not " + out.type_name();
        return false;
    }
    return true;
}

// A misspelt key would otherwise fall back to its default without a word.
bool OnlyKnownKeys(const std::string& what, const Json& j, std::initializer_list<const char*> known, std::string& err) {
    for (const auto& [key, value] : j.items()) {
        if (std::any_of(known.begin(), known.end(), [&key](const char* k) { return key == k; })) continue;
        std::string list;
        for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
        err = what + " has an unknown field \"" + key + "\" (known: " + list + ")";
        return false;
    }
    return true;
}

// An absent key succeeds and leaves `out` alone, so the caller's default stands. The finite check
// comes after the narrowing to float because a valid double such as 1e39 is too large for a float.
bool ReadNumber(const Json& j, const char* key, float& out, std::string& err) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) {
        err = std::string("field \"") + key + "\" must be a number";
        return false;
    }
    out = it->get<float>();
    if (!std::isfinite(out)) {
        err = std::string("field \"") + key + "\" must be finite";
        return false;
    }
    return true;
}

// Same contract as ReadNumber: absent is fine and keeps both defaults, present must be exactly two
// finite numbers. The last line uses the comma operator to set `err` and still yield false.
bool ReadPair(const Json& j, const char* key, float& a, float& b, std::string& err) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        err = std::string("field \"") + key + "\" must be an array of two numbers";
        return false;
    }
    a = (*it)[0].get<float>();
    b = (*it)[1].get<float>();
    return std::isfinite(a) && std::isfinite(b) ? true : (err = std::string("field \"") + key + "\" must be finite", false);
}

const char* StateName(PoolBall::State s) {
    switch (s) {
        case PoolBall::State::ROLL: return "ROLL";
        case PoolBall::State::IDLE: return "IDLE";
        case PoolBall::State::POTTED: return "POTTED";
        case PoolBall::State::HIDE: return "HIDE";
        default: return "NONE";
    }
}

// The height is one radius, the centre of a ball resting on a bed at height zero. Aim points get
// the same height, so the line from cue ball to aim point is level.
Vector3 FromRadii(float x, float z) { return {x * TG::BallRadius, TG::BallRadius, z * TG::BallRadius}; }

// Eight-ball verdicts: the shooter is player 0, with the layout's group; the opponent holds the other
// group (none on an open table, stripes when the shooter is on the black).
BallType GroupFromName(const std::string& g) {
    if (g == "SOLID") return BallType::SOLID;
    if (g == "STRIPE") return BallType::STRIPE;
    if (g == "BLACK") return BallType::BLACK;
    return BallType::NONE;
}

const char* GroupName(BallType t) {
    switch (t) {
        case BallType::SOLID: return "SOLID";
        case BallType::STRIPE: return "STRIPE";
        case BallType::BLACK: return "BLACK";
        default: return "NONE";
    }
}

// Gives the rules the state they would hold as the shooter comes to the table, so that the verdict
// judges this layout. With SOLID the opponent gets STRIPE, with STRIPE he gets SOLID. Unless there
// are exactly two players, both present, the rules are left untouched.
void PrepareVerdict(PoolRulesStandard* rules, const std::string& group) {
    const auto players = rules->Players();
    if (players.size() != 2 || !players[0] || !players[1]) return;
    const BallType own = GroupFromName(group);
    const BallType other = own == BallType::NONE ? BallType::NONE : own == BallType::STRIPE ? BallType::SOLID : BallType::STRIPE;
    rules->SetCurPlayerIndex(0);
    players[0]->SetTargetBallType(own);
    players[1]->SetTargetBallType(other);
    for (BasePlayer* p : players) p->UpdateBallIcon();
    rules->SetState(GlobalState::IDLE);
}

// Reads the outcome after the rules have judged. Once the game is over, the current player is
// reported as the winner, and foul and ball in hand are forced to false. While the game goes on,
// the winner is null, and ball in hand follows from the DRAG_WHITEBALL state.
Json Verdict(const PoolRulesStandard* rules) {
    const bool over = rules->State() == GlobalState::GAMEOVER;
    Json v;
    v["foul"] = !over && rules->lastShotFoul();
    v["message_id"] = rules->lastMessageId() ? Json(rules->lastMessageId()) : Json(nullptr);
    v["current_player"] = rules->CurPlayerIndex();
    v["ball_in_hand"] = !over && rules->State() == GlobalState::DRAG_WHITEBALL;
    v["game_over"] = over;
    v["winner"] = over ? Json(rules->CurPlayerIndex()) : Json(nullptr);
    Json groups = Json::array();
    for (const BasePlayer* p : rules->Players()) groups.push_back(GroupName(p ? p->TargetBallType() : BallType::NONE));
    v["groups"] = groups;
    return v;
}

}  // namespace

// Checks and stores field by field straight into `s`, so after a failure `s` is partly filled and
// must not be run. Balls are appended and compared with those already in `s.balls`, so it expects
// a setup whose list starts empty. Fields missing from the texts keep the defaults of ShotSetup,
// except for the few that are demanded below.
std::optional<std::string> ParseShotSetup(const std::string& layoutText, const std::string& shotText, ShotSetup& s) {
    Json layout, shot;
    std::string err;
    if (!ParseObject("layout", layoutText, layout, err) || !ParseObject("shot", shotText, shot, err)) return err;
    if (!OnlyKnownKeys("layout", layout, {"rack", "balls", "turn", "group"}, err) ||
        !OnlyKnownKeys("shot", shot, {"aim_at", "power", "spin", "elevation"}, err))
        return err;
    if (auto it = layout.find("rack"); it != layout.end()) {
        if (!it->is_boolean()) return "field \"rack\" must be true or false";
        s.rack = it->get<bool>();
    }
    if (auto it = layout.find("balls"); it != layout.end()) {
        if (!it->is_array()) return "field \"balls\" must be an array";
        for (const Json& b : *it) {
            if (!b.is_object() || !b.contains("id") || !b["id"].is_number_integer()) return "each ball needs an integer \"id\"";
            // The parser stores whole numbers from zero up as unsigned, so -1 passes the integer
            // test above and is caught here. The range is checked at 64 bits, before the narrowing
            // to int could wrap a huge id into 0..15.
            if (!b["id"].is_number_unsigned() || b["id"].get<uint64_t>() > 15)
                return "ball id " + b["id"].dump() + " is not 0..15";
            ShotSetup::BallSpot spot{b["id"].get<int>(), 0, 0};
            const std::string name = "ball " + std::to_string(spot.id);
            if (!OnlyKnownKeys(name, b, {"id", "x", "z"}, err)) return err;
            if (!ReadNumber(b, "x", spot.x, err) || !ReadNumber(b, "z", spot.z, err)) return name + ": " + err;
            // Each spot is compared only with the ones accepted before it, which still covers each
            // pair once. The duplicate test comes before the distance test, so a repeated ball is
            // named as such and not as overlapping itself.
            for (const auto& other : s.balls)
                if (other.id == spot.id) return "ball " + std::to_string(spot.id) + " is listed twice";
            // Its centre must be a radius inside the cushions' noses.
            if (std::fabs(spot.x) > kMaxX || std::fabs(spot.z) > kMaxZ)
                return name + " at (" + Number(spot.x) + ", " + Number(spot.z) + ") lies in or beyond the cushion (|x| <= " +
                       Number(kMaxX) + ", |z| <= " + Number(kMaxZ) + ")";
            for (const auto& other : s.balls)
                if (std::hypot(spot.x - other.x, spot.z - other.z) < 2.0f - kTouchSlack)
                    return name + " overlaps ball " + std::to_string(other.id) + " (centres " +
                           Number(std::hypot(spot.x - other.x, spot.z - other.z)) + " radii apart, 2 at least)";
            s.balls.push_back(spot);
        }
    } else if (!s.rack) {
        return "layout needs \"balls\" or \"rack\": true";
    }
    // This iterator stays valid below because the list no longer changes. With a rack the cue ball
    // may be left out, as the rack supplies it.
    const auto cueSpot = std::find_if(s.balls.begin(), s.balls.end(), [](const ShotSetup::BallSpot& b) { return b.id == 0; });
    if (!s.rack && cueSpot == s.balls.end()) return "layout has no cue ball (id 0)";
    if (auto it = layout.find("turn"); it != layout.end()) {
        // Only an unsigned JSON integer passes, so 2.0 and -1 are both refused, and the upper
        // bound keeps the value within an int.
        if (!it->is_number_unsigned() || it->get<uint64_t>() < 1 || it->get<uint64_t>() > 1000000)
            return "field \"turn\" must be a whole number from 1 to 1000000";
        s.turn = it->get<int>();
    }
    if (auto it = layout.find("group"); it != layout.end()) {
        if (!it->is_string()) return "field \"group\" must be a string";
        s.group = it->get<std::string>();
        if (s.group != "NONE" && s.group != "SOLID" && s.group != "STRIPE" && s.group != "BLACK")
            return "field \"group\" must be NONE, SOLID, STRIPE or BLACK";
    }
    if (!ReadPair(shot, "aim_at", s.aimX, s.aimZ, err) || !ReadNumber(shot, "power", s.power, err) ||
        !ReadPair(shot, "spin", s.spinX, s.spinY, err) || !ReadNumber(shot, "elevation", s.elevation, err))
        return err;
    // Without this test a missing target would pass as the default (0, 0), the centre of the bed.
    if (!shot.contains("aim_at")) return "shot needs \"aim_at\"";
    // The rack puts the cue ball on its spot unless the layout places it.
    const float cueX = cueSpot != s.balls.end() ? cueSpot->x : TG::CueBallSpot().x / TG::BallRadius;
    // The rack's spot is in world lengths, so it is divided by the radius to compare with
    // `aim_at`.
    const float cueZ = cueSpot != s.balls.end() ? cueSpot->z : TG::CueBallSpot().z / TG::BallRadius;
    if (std::hypot(s.aimX - cueX, s.aimZ - cueZ) < kAimSlack) return "\"aim_at\" is the cue ball itself: aim at a point away from it";
    if (s.power < 0 || s.power > 1) return "field \"power\" must be within 0..1";
    if (std::fabs(s.spinX) > 1 || std::fabs(s.spinY) > 1) return "field \"spin\" must be within -1..1";
    if (s.elevation < 0 || s.elevation > 90) return "field \"elevation\" must be within 0..90";
    return std::nullopt;
}

// The order matters: the world is built first, the layout replaces or adjusts the rack, the rules
// are set for the shooter, one step lets physics take up the new positions, and only then does the
// cue strike. The report is made while the driver is alive, since the balls and rules read here
// belong to its world.
Json RunShot(const ShotSetup& setup) {
    BattleDriver::Options options;
    options.type = setup.mode == "standard" ? GameType::Standard : GameType::Free;
    BattleDriver driver(options);  // built and started: rack, first turn
    // The driver's world is current from here until it goes.
    if (setup.onBuilt) setup.onBuilt();

    Pools* pools = driver.pools();
    PoolRulesBase* rules = driver.rules();
    PoolCue* stick = driver.cue();
    Json out;
    if (!driver.Built()) {
        out["error"] = "the battle scene did not build";
        return out;
    }
    // Hiding each ball first leaves only the listed ones in play. With a rack, listed balls are
    // moved from their racked places and the others stay.
    if (!setup.rack) {
        for (PoolBall* b : pools->BallsArray())
            if (b) b->Hide();
    }
    for (const auto& spot : setup.balls) {
        const Vector3 at = FromRadii(spot.x, spot.z);
        driver.Place(spot.id, at.x, at.z);
    }
    rules->SetTurn(setup.turn);
    // Null when the rules are not eight-ball; the group is then unused and the report has no
    // verdict.
    auto* eightBall = dynamic_cast<PoolRulesStandard*>(rules);
    if (eightBall) PrepareVerdict(eightBall, setup.group);
    driver.Step();  // settle the new layout into the physics world

    struct Event {
        float t;
        std::string type;
        int ball;
        int pocket;
    };
    std::vector<Event> events;
    std::map<int, int> pottedIn;
    // Captured by reference in the listener and set just before the strike, so event times count
    // from the strike.
    float strikeTime = 0;
    // The address of a local serves as a key that no other live listener can share by address. The
    // listener holds references to locals, so it has to be removed before this function returns.
    const void* tapKey = &events;
    TableReport::onReport.Add(tapKey, [&](const TableReport& r) {
        if (r.type == TableReport::Type::BallFired) return;  // the strike itself is no event of the shot
        const int id = r.ball ? r.ball->GetBallID() : -1;
        events.push_back({engine::Time::time() - strikeTime, TableReport::TypeName(r.type), id, r.pocket});
        if (r.type == TableReport::Type::PotBall) pottedIn[id] = r.pocket;
    });

    // Struck through the cue, as a player's release is.
    ShotParams shot;
    shot.aimPoint = FromRadii(setup.aimX, setup.aimZ);
    shot.strength = setup.power;
    shot.spin = {setup.spinX, setup.spinY};
    shot.elevation = setup.elevation;

    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    // Taken after the settling step, so `steps` counts only the shot itself.
    const int64_t stepsBefore = physics ? physics->stepCount() : 0;
    strikeTime = engine::Time::time();
    const auto wallStart = std::chrono::steady_clock::now();
    stick->Strike(shot);

    Json trace = Json::array();
    float nextSample = 0;
    // One row of the trace. Hidden balls are skipped, but potted ones stay in it. A ball without a
    // body is given zero velocities. `vx` and `vz` are scaled to radii, while `wy` is an angular
    // rate and needs no scaling.
    auto sample = [&](float t) {
        Json row;
        row["t"] = t;
        Json balls = Json::array();
        for (PoolBall* b : pools->BallsArray()) {
            if (!b || b->BallState() == PoolBall::State::HIDE) continue;
            const Vector3 p = b->position();
            const Vector3 v = b->body() ? b->body()->velocity() : Vector3(0.0f);
            const Vector3 w = b->body() ? b->body()->angularVelocity() : Vector3(0.0f);
            balls.push_back({{"id", b->GetBallID()}, {"x", p.x / TG::BallRadius}, {"z", p.z / TG::BallRadius},
                             {"vx", v.x / TG::BallRadius}, {"vz", v.z / TG::BallRadius}, {"wy", w.y}});
        }
        row["balls"] = balls;
        trace.push_back(row);
    };
    float restAt = -1;
    bool timeout = false;
    // Ends in two stages. `restAt` records the first moment the rules leave ROLLING, and the loop
    // then goes on while their state is NONE, until the shot has been judged. If rolling ends at
    // 4.2 s and judging at 4.5 s, `sim_seconds` is 4.2.
    for (;;) {
        const float t = engine::Time::time() - strikeTime;
        // Takes at most one row per step and advances by the fixed interval rather than from `t`,
        // so lateness does not build up. With an interval of 0.5 and steps of 0.3, rows fall at 0,
        // 0.6 and 1.2.
        if (setup.traceDt > 0 && t >= nextSample) {
            sample(t);
            nextSample += setup.traceDt;
        }
        if (restAt < 0 && rules->State() != GlobalState::ROLLING) restAt = t;
        if (restAt >= 0 && rules->State() != GlobalState::NONE) break;  // judged, next turn begun
        // Tested after the two exits above, so a shot judged on the last step is no timeout. It
        // also ends a wait for a verdict that does not come.
        if (t > setup.maxSeconds) {
            timeout = true;
            break;
        }
        driver.Step();
    }
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    TableReport::onReport.Remove(tapKey);

    out["table"] = {{"half_length", TG::HalfLength / TG::BallRadius}, {"half_width", TG::HalfWidth / TG::BallRadius}};
    out["sim_seconds"] = timeout ? setup.maxSeconds : restAt;
    out["steps"] = physics ? physics->stepCount() - stepsBefore : 0;
    out["wall_ms"] = wallMs;
    out["timeout"] = timeout;
    Json balls = Json::array();
    // Unlike the trace, this lists hidden balls too, with state HIDE, so a reader can tell them
    // from those on the table.
    for (PoolBall* b : pools->BallsArray()) {
        if (!b) continue;
        const Vector3 p = b->position();
        Json row{{"id", b->GetBallID()}, {"x", p.x / TG::BallRadius}, {"z", p.z / TG::BallRadius}, {"state", StateName(b->BallState())}};
        auto it = pottedIn.find(b->GetBallID());
        row["pocket"] = it == pottedIn.end() ? Json(nullptr) : Json(PocketTrigger::PocketName(it->second));
        balls.push_back(row);
    }
    out["balls"] = balls;
    Json ev = Json::array();
    for (const auto& e : events) {
        Json row{{"t", e.t}, {"type", e.type}, {"ball", e.ball}};
        // Other events may carry a pocket number as well, but a name is looked up only for a pot.
        // The comparison relies on the text TypeName gives for that type.
        row["pocket"] = e.type == "PotBall" ? Json(PocketTrigger::PocketName(e.pocket)) : Json(nullptr);
        ev.push_back(row);
    }
    out["events"] = ev;
    if (setup.traceDt > 0) out["trace"] = trace;
    if (eightBall) out["verdict"] = Verdict(eightBall);
    return out;
}

// Exit codes: 2 for bad arguments, unreadable files or a rejected setup, 1 when the scene does not
// build, 0 with the report printed.
int ShotSimulatorMain(const std::vector<std::string>& args) {
    std::string layoutPath, shotPath;
    ShotSetup setup;
    // -1 means that no seed was given; it cannot be typed, because the option refuses negative
    // numbers.
    long long seed = -1;
    // The whole text as one finite number.
    auto number = [](const std::string& text, double& out) {
        char* end = nullptr;
        out = std::strtod(text.c_str(), &end);
        return !text.empty() && end && *end == 0 && std::isfinite(out);
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it, or gives null at the end of the list. It
        // is called only after the flag's name has matched, so a flag that does not match consumes
        // nothing.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        const std::string* v = nullptr;
        double n = 0;
        if (a == "--layout" && (v = value())) layoutPath = *v;
        else if (a == "--shot" && (v = value())) shotPath = *v;
        else if (a == "--mode" && (v = value())) setup.mode = *v;
        else if (a == "--trace" && (v = value()) && number(*v, n) && n >= 0) setup.traceDt = static_cast<float>(n);
        else if (a == "--seed" && (v = value()) && number(*v, n) && n >= 0 && n == std::floor(n) && n <= 9007199254740992.0)
            seed = static_cast<long long>(n);
        else if (a == "--max-seconds" && (v = value()) && number(*v, n) && n > 0 && n <= 3600) setup.maxSeconds = static_cast<float>(n);
        else {
            std::fprintf(stderr,
                         "pool sim: bad argument %s%s%s (usage: pool sim --layout L.json --shot S.json [--mode standard] "
                         "[--trace DT >= 0] [--seed N >= 0] [--max-seconds 0 < S <= 3600])\n",
                         a.c_str(), v ? " " : "", v ? v->c_str() : "");
            return 2;
        }
    }
    if (layoutPath.empty() || shotPath.empty()) {
        std::fprintf(stderr, "pool sim: --layout and --shot are required\n");
        return 2;
    }
    if (!setup.mode.empty() && setup.mode != "standard") {
        std::fprintf(stderr, "pool sim: unknown mode %s\n", setup.mode.c_str());
        return 2;
    }
    auto layout = engine::ReadTextFile(layoutPath);
    auto shot = engine::ReadTextFile(shotPath);
    if (!layout || !shot) {
        std::fprintf(stderr, "pool sim: cannot read %s\n", (!layout ? layoutPath : shotPath).c_str());
        return 2;
    }
    if (auto err = ParseShotSetup(*layout, *shot, setup)) {
        std::fprintf(stderr, "pool sim: %s\n", err->c_str());
        return 2;
    }
    // Must come before RunShot, which builds the world, so that random draws made during building
    // and play follow the seed.
    engine::Random::InitFromEnvironment(seed);
    const Json out = RunShot(setup);
    if (out.contains("error")) {
        std::fprintf(stderr, "pool sim: %s\n", out["error"].get<std::string>().c_str());
        return 1;
    }
    // The report is the only thing written to standard output; errors go to standard error, so the
    // output can be piped to a JSON reader.
    std::printf("%s\n", out.dump().c_str());
    return 0;
}

}  // namespace game
