#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/LevelCheckCommand.h"
#include "app/SelfPlayCommand.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/ui/Application.h"
#include "game/config/LevelDataIndex.h"
#include "game/core/GameTypes.h"
#include "game/scenes/GameScenes.h"
#include "game/sim/ShotSimulator.h"
#include "game/table/GameManager.h"

namespace {

struct Options {
    engine::Application::Options app;
    long long seed = -1;
    std::string mode;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: pool [--headless] [--frames N] [--seed N] [--mode standard|ai|quickfire|mission:C-L]\n"
                 "            [--screenshot out.png --frames N] [--size WxH]\n");
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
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
        } else if (a == "--frames") {
            if (!(v = next("--frames"))) return false;
            o.app.frames = std::strtol(v, nullptr, 10);
        } else if (a == "--seed") {
            if (!(v = next("--seed"))) return false;
            o.seed = std::strtoll(v, nullptr, 10);
        } else if (a == "--screenshot") {
            if (!(v = next("--screenshot"))) return false;
            o.app.screenshot = v;
        } else if (a == "--mode") {
            if (!(v = next("--mode"))) return false;
            o.mode = v;
        } else if (a == "--size") {
            if (!(v = next("--size"))) return false;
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

int main(int argc, char** argv) {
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
    Options opt;
    if (!ParseArgs(argc, argv, opt)) return 2;
    game::GameType type = game::GameType::None;
    if (!opt.mode.empty() && !ModeToGameType(opt.mode, type)) {
        std::fprintf(stderr, "pool: unknown mode %s\n", opt.mode.c_str());
        return 2;
    }
    game::GameManager::GType = type;
    engine::Paths::SetExecutablePath(argv[0]);
    if (type == game::GameType::Mission) {
        // "mission:C-L" plays that level of the shipped campaign.
        const std::string name = opt.mode.substr(std::string("mission:").size());
        game::LevelDataIndex::CurrentLevel = game::LevelDataIndex::Shipped()->Item(name);
        if (!game::LevelDataIndex::CurrentLevel) {
            std::fprintf(stderr, "pool: no mission level %s\n", name.c_str());
            return 2;
        }
    }
    const uint64_t seed = engine::Random::InitFromEnvironment(opt.seed);
    engine::LoggerHelper::Info("pool starting, seed " + std::to_string(seed), false);

    game::SetSceneVisuals(!opt.app.headless);
    game::RegisterScenes();
    int exitCode = 0;
    {
        engine::World world;
        engine::Application app(opt.app);
        if (!app.Init(world)) {
            std::fprintf(stderr, "pool: no window could be opened (try --headless)\n");
            return 1;
        }
        int scene = opt.mode.empty() ? game::kPrivacyScene : game::kBattleScene;
        world.LoadSceneNow(scene);
        exitCode = app.Run(world);
        engine::KeyValueStore::Instance().Save();
    }
    engine::LoggerHelper::Flush();
    SDL_Quit();
    return exitCode;
}
