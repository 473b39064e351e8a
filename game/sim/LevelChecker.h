#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "game/control/ShotParams.h"

namespace game {

class BattleDriver;
class LevelData;

// One shot of a checked line, as `pool sim` writes shots: the aim point on the table in ball radii
// from the centre of the bed, the strength 0..1, the tip's offset on the ball face and the cue's
// elevation.
struct CheckedShot {
    float aimX = 0, aimZ = 0;
    float power = 0;
    float spinX = 0, spinY = 0;
    float elevation = 0;

    ShotParams ToShotParams() const;
    engine::Json ToJson() const;
    static std::optional<CheckedShot> FromJson(const engine::Json& j, std::string& failure);
};

// A mission at rest between two shots: where every ball of the level is (on the table, gone, or
// inside an absorb ball), and every figure the rules and the player hold.
struct MissionPosition {
    enum class Place { OnTable, Gone, Swallowed };
    struct Ball {
        int id = 0;
        Place place = Place::OnTable;
        float x = 0, y = 0, z = 0;  // y: the height it rests at, a hair into the cloth
        int swallowedBy = -1;  // the absorb ball's id, in its order
        float bombTime = -1;   // a bomb's seconds left
        bool exploded = false;
    };
    float cueX = 0, cueY = 0, cueZ = 0;
    // Where the cue points (as the player left it): the next shot's aim is turned from there.
    float cueRotation[4] = {1, 0, 0, 0};
    std::vector<Ball> balls;
    std::vector<int> targets;
    int scoreThisRound = 0;
    int turn = 1;
    int punishment = 0, reward = 0;
    // The player's figures.
    int shotCount = 0, pottedCount = 0, combo = 0, maxCombo = 0, shotsRemain = 0, highScore = 0, score = 0, star = 0;
    bool over = false;
    bool won = false;

    // Reads the position of the mission of `driver`'s world (its balls at rest).
    static MissionPosition Take(BattleDriver& driver);
    // Sets the mission of a freshly built world of the same level to this position, every ball at
    // rest and asleep as after the player's aiming pause, and steps one frame.
    void Apply(BattleDriver& driver) const;
};

struct LevelCheckOptions {
    uint64_t seed = 1;
    int budget = 40;  // candidates tried for each shot
    int lines = 4;    // lines searched for a level; the best is kept (the search stops at 3 stars)
    // The least pause before each shot, the player's time to aim; the game also waits for every
    // ball (the storage rack's too) to come to rest, at most 12 s.
    float thinkSeconds = 3.0f;
};

struct LevelCheckResult {
    std::string level;
    bool won = false;
    int shotsUsed = 0;
    int shotBudget = 0;
    int score = 0;
    int stars = 0;
    double wallSeconds = 0;
    std::vector<CheckedShot> shots;
    int candidates = 0;    // shots previewed
    int lines = 0;         // lines searched
    int mispredicted = 0;  // shots of the kept line that ended otherwise than previewed
    uint64_t seed = 0;

    engine::Json ToJson() const;
};

// The search along one line of a level, played as one game in a battle world of its own, the way
// a player plays it: wait to aim (the bombs' clocks run), strike, wait for the judgement. Before
// each shot every candidate is tried in a second battle world set to the same position and clock,
// through the real mission rules, cue and physics; the best is then struck in the game. A replay
// plays given shots the same way, so it ends where the line ended.
class LevelSearch {
public:
    // Line 0 tries each pot as the geometry gives it; the other lines nudge aims and strengths a
    // little, so that each line leaves the balls otherwise and goes its own way.
    LevelSearch(std::shared_ptr<LevelData> level, const LevelCheckOptions& options, int line);
    ~LevelSearch();
    LevelSearch(const LevelSearch&) = delete;
    LevelSearch& operator=(const LevelSearch&) = delete;

    const MissionPosition& position() const { return m_Position; }
    bool over() const { return m_Position.over; }
    const std::vector<CheckedShot>& shots() const { return m_Shots; }
    int candidatesTried() const { return m_Candidates; }
    // Shots whose outcome in the game (pots, shots left, score) differed from their preview's.
    int mispredicted() const { return m_Mispredicted; }

    // The shots worth trying from the current position, best first, at most `budget`.
    std::vector<CheckedShot> Candidates(int budget);
    // Tries the candidates and plays the best; false when the line is over or nothing could be played.
    bool Step();
    // Plays `shot` in the game (a replay's step); false when the line is over.
    bool Play(const CheckedShot& shot);

    // One preview: the result of `shot` from the current position, and how good it is.
    struct Preview {
        MissionPosition after;
        double value = 0;
        bool valid = false;
    };
    Preview Try(const CheckedShot& shot);

private:
    std::unique_ptr<BattleDriver> NewWorld(uint64_t seed) const;
    void WaitToAim();
    double Value(const MissionPosition& after, BattleDriver& world) const;

    std::shared_ptr<LevelData> m_Level;
    LevelCheckOptions m_Options;
    std::mt19937_64 m_Rng;
    bool m_Nudge;
    uint64_t m_WorldSeed;
    std::unique_ptr<BattleDriver> m_Game;  // the line's one game
    MissionPosition m_Position;
    std::vector<CheckedShot> m_Shots;
    int m_Candidates = 0;
    int m_Mispredicted = 0;
};

// The best line the search finds for the level (stopping early at 3 stars).
LevelCheckResult CheckLevel(std::shared_ptr<LevelData> level, const LevelCheckOptions& options);
// Plays the shots of a line from the level's start, the way the search played them.
LevelCheckResult ReplayLevel(std::shared_ptr<LevelData> level, const std::vector<CheckedShot>& shots, const LevelCheckOptions& options);


}  // namespace game
