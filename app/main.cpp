/*
 * Entry point of the program: it runs a command-line tool (sim, selfplay or levelcheck) or the
 * game itself. For the game, main checks all arguments first, then stores the chosen type, level
 * and seed in shared state, registers the scenes, and builds the world and application that run
 * the first scene. Bad input ends with code 2 before any window is opened. The order matters,
 * since the scene is loaded only after the game type, level and opponent have been set.
 */
#include <SDL2/SDL.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/LevelCheckCommand.h"
#include "app/SelfPlayCommand.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/World.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/ui/Application.h"
#include "game/ai/AIPlayer.h"
#include "game/config/LevelDataIndex.h"
#include "game/core/GameTypes.h"
#include "game/diag/DebugOverlay.h"
#include "game/scenes/GameScenes.h"
#include "game/sim/ShotSimulator.h"
#include "game/table/GameManager.h"
#include "game/ui/LaunchUIController.h"

namespace {

struct Options {
    engine::Application::Options app;
    // Stays -1 without --seed; ParseWhole accepts only 0 and above, so the two cannot be confused.
    long long seed = -1;
    std::string mode;
    int opponent = -1;  // the ladder id of --opponent; -1: not given
};

// The opponent of `--mode ai` until the ladder chooses one.
constexpr int kDefaultOpponent = 1;

void Usage() {
    std::fprintf(stderr,
                 "usage: pool [--headless] [--debug] [--frames N] [--seed N] [--mode standard|ai|quickfire|mission:C-L]\n"
                 "            [--opponent N] [--screenshot out.png --frames N] [--size WxH]\n");
}

// The whole text is one whole number within [lo, hi].
bool ParseWhole(const char* text, long long lo, long long hi, long long& out) {
    // strtoll sets errno on overflow but does not clear it on success, so an old value would
    // otherwise make a good number fail. The test below also refuses empty text (end == text) and
    // trailing characters, as in 12x, and out is written only on success.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != 0 || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Fills o from left to right, so a repeated option keeps its last value. Returns false after
// printing the reason; --help exits the process with 0 straight away.
bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures i by reference and advances it, so the value taken here is not read again as an
        // option. Returns null when the command line has run out.
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "pool: %s needs a value\n", what);
                return nullptr;
            }
            return argv[++i];
        };
        const char* v = nullptr;
        if (a == "--headless") {
            o.app.headless = true;
        } else if (a == "--debug") {
            // Takes effect at once instead of being carried in Options.
            game::DebugOverlay::SetEnabled(true);
        } else if (a == "--frames") {
            long long frames = 0;
            if (!(v = next("--frames"))) return false;
            if (!ParseWhole(v, 1, LONG_MAX, frames)) {
                std::fprintf(stderr, "pool: --frames wants a whole number of at least 1, not %s\n", v);
                return false;
            }
            o.app.frames = static_cast<long>(frames);
        } else if (a == "--seed") {
            if (!(v = next("--seed"))) return false;
            if (!ParseWhole(v, 0, LLONG_MAX, o.seed)) {
                std::fprintf(stderr, "pool: --seed wants a whole number of 0 or more, not %s\n", v);
                return false;
            }
        } else if (a == "--opponent") {
            long long id = 0;
            if (!(v = next("--opponent"))) return false;
            if (!ParseWhole(v, 0, INT_MAX, id)) {
                std::fprintf(stderr, "pool: --opponent wants an opponent's id from Cfg/Battle, not %s\n", v);
                return false;
            }
            o.opponent = static_cast<int>(id);
        } else if (a == "--screenshot") {
            if (!(v = next("--screenshot"))) return false;
            o.app.screenshot = v;
        } else if (a == "--mode") {
            if (!(v = next("--mode"))) return false;
            o.mode = v;
        } else if (a == "--size") {
            if (!(v = next("--size"))) return false;
            // Both numbers must be read and be positive: 1280x720 passes, while 1280 alone yields
            // one conversion and is refused.
            if (std::sscanf(v, "%dx%d", &o.app.width, &o.app.height) != 2 || o.app.width <= 0 || o.app.height <= 0) {
                std::fprintf(stderr, "pool: --size wants WxH, e.g. 1280x720\n");
                return false;
            }
        } else if (a == "-h" || a == "--help") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "pool: unknown argument %s\n", a.c_str());
            Usage();
            return false;
        }
    }
    // --frames accepts nothing below 1, so a negative count here means it was not given. A
    // screenshot run then gets 3 frames, while an explicit count is kept.
    if (!o.app.screenshot.empty() && o.app.frames < 0) o.app.frames = 3;
    return true;
}

}  // namespace

// The game type that --mode names; false for an unknown mode.
bool ModeToGameType(const std::string& mode, game::GameType& type) {
    if (mode == "standard") type = game::GameType::Standard;
    else if (mode == "ai") type = game::GameType::AI;
    else if (mode == "quickfire") type = game::GameType::QuickFire;
    else if (mode.rfind("mission:", 0) == 0) type = game::GameType::Mission;
    else if (mode == "free") type = game::GameType::Free;
    else return false;
    return true;
}

// A `mission:C-L` names a level of the shipped level index.
bool KnownMissionLevel(const std::string& mode) {
    const std::string name = mode.substr(std::string("mission:").size());
    return game::LevelDataIndex::Shipped()->Item(name) != nullptr;
}

int main(int argc, char** argv) {
    // The tools are recognised only as the first argument and receive what follows it, so their
    // options never reach ParseArgs.
    if (argc > 1 && std::string(argv[1]) == "sim") {
        engine::Paths::SetExecutablePath(argv[0]);
        return game::ShotSimulatorMain(std::vector<std::string>(argv + 2, argv + argc));
    }
    if (argc > 1 && std::string(argv[1]) == "selfplay") {
        engine::Paths::SetExecutablePath(argv[0]);
        const int code = SelfPlayMain(std::vector<std::string>(argv + 2, argv + argc));
        engine::LoggerHelper::Flush();
        return code;
    }
    if (argc > 1 && std::string(argv[1]) == "levelcheck") {
        engine::Paths::SetExecutablePath(argv[0]);
        const int code = LevelCheckMain(std::vector<std::string>(argv + 2, argv + argc));
        engine::LoggerHelper::Flush();
        return code;
    }
    engine::StartupTrace::Mark("main");
    Options opt;
    if (!ParseArgs(argc, argv, opt)) return 2;
    game::GameType type = game::GameType::None;
    if (!opt.mode.empty() && !ModeToGameType(opt.mode, type)) {
        std::fprintf(stderr, "pool: unknown mode %s\n", opt.mode.c_str());
        return 2;
    }
    engine::Paths::SetExecutablePath(argv[0]);
    if (type == game::GameType::Mission && !KnownMissionLevel(opt.mode)) {
        // Adding the prefix length to the pointer prints just the level's name.
        std::fprintf(stderr, "pool: no level %s in the level index (levels are named chapter-level, e.g. mission:1-1)\n",
                     opt.mode.c_str() + std::string("mission:").size());
        return 2;
    }
    std::optional<game::BattleInfo> opponent;
    // Without --mode the type is still None, so --opponent alone is refused as well.
    if (opt.opponent >= 0 && type != game::GameType::AI) {
        std::fprintf(stderr, "pool: --opponent goes with --mode ai\n");
        return 2;
    }
    if (type == game::GameType::AI) {
        // The test is >= 0 because 0 is an id the command line accepts; only -1 selects the
        // default.
        const int id = opt.opponent >= 0 ? opt.opponent : kDefaultOpponent;
        opponent = game::AIPlayer::FindOpponent(id);
        if (!opponent) {
            std::fprintf(stderr, "pool: no opponent %d in Cfg/Battle\n", id);
            return 2;
        }
    }
    if (type == game::GameType::Mission) {
        // "mission:C-L" plays that level of the shipped campaign.
        const std::string name = opt.mode.substr(std::string("mission:").size());
        game::LevelDataIndex::CurrentLevel = game::LevelDataIndex::Shipped()->Item(name);
    }
    game::GameManager::GType = type;
    // The returned seed is what gets logged, since opt.seed is merely -1 when none was given.
    const uint64_t seed = engine::Random::InitFromEnvironment(opt.seed);
    engine::LoggerHelper::Info("pool starting, seed " + std::to_string(seed), false);

    engine::StartupTrace::Mark("arguments and levels");
    game::SetSceneVisuals(!opt.app.headless);
    game::RegisterScenes();
    // Leaving from the home screen closes the window as its close button does.
    game::LaunchUIController::slots.quit = [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    int exitCode = 0;
    {
        // The enclosing block destroys the application and then the world before the log is
        // flushed and SDL_Quit runs.
        engine::World world;
        // Set as the ladder will set it; the fee is the ladder's to charge, not a command line's.
        if (opponent) game::AIPlayer::UseOpponent(*opponent);
        engine::Application app(opt.app);
        if (!app.Init(world)) {
            std::fprintf(stderr, "pool: no window could be opened (try --headless)\n");
            return 1;
        }
        engine::StartupTrace::Mark("window and renderer");
        // Naming a mode goes straight to the table; otherwise the game opens on its first screen.
        int scene = opt.mode.empty() ? game::kPrivacyScene : game::kBattleScene;
        world.LoadSceneNow(scene);
        engine::StartupTrace::Mark("first scene built");
        exitCode = app.Run(world);
        // Saves after the loop has ended but while the world still exists.
        engine::KeyValueStore::Instance().Save();
    }
    engine::LoggerHelper::Flush();
    SDL_Quit();
    return exitCode;
}
