#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/LoggerHelper.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/render/Window.h"
#include "game/scenes/GameScenes.h"

namespace {

struct Options {
    bool headless = false;
    long frames = -1;
    long long seed = -1;
    std::string screenshot;
    std::string mode;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: pool [--headless] [--frames N] [--seed N] [--mode standard|ai|quickfire|mission:C-L]\n"
                 "            [--screenshot out.png --frames N]\n");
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
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = next("--frames");
            if (!v) return false;
            o.frames = std::strtol(v, nullptr, 10);
        } else if (a == "--seed") {
            const char* v = next("--seed");
            if (!v) return false;
            o.seed = std::strtoll(v, nullptr, 10);
        } else if (a == "--screenshot") {
            const char* v = next("--screenshot");
            if (!v) return false;
            o.screenshot = v;
        } else if (a == "--mode") {
            const char* v = next("--mode");
            if (!v) return false;
            o.mode = v;
        } else if (a == "-h" || a == "--help") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "pool: unknown argument %s\n", a.c_str());
            Usage();
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) return 2;
    engine::Paths::SetExecutablePath(argv[0]);
    const uint64_t seed = engine::Random::InitFromEnvironment(opt.seed);
    engine::LoggerHelper::Info("pool starting, seed " + std::to_string(seed), false);

    game::RegisterScenes();
    int exitCode = 0;
    {
        engine::World world;
        engine::Window* window = nullptr;
        if (!opt.headless) {
            window = world.AddSubsystem<engine::Window>();
            if (!window->Open("台球", 1280, 720)) {
                std::fprintf(stderr, "pool: no window could be opened (try --headless)\n");
                return 1;
            }
        }
        world.LoadSceneNow(opt.mode.empty() ? game::kPrivacyScene : game::kBattleScene);

        using clock = std::chrono::steady_clock;
        const auto frameBudget = std::chrono::microseconds(16667);  // cap at 60 fps even without vsync
        auto last = clock::now();
        for (long frame = 0; opt.frames < 0 || frame < opt.frames; ++frame) {
            const auto start = clock::now();
            float dt = std::chrono::duration<float>(start - last).count();
            last = start;
            if (opt.headless) dt = 1.0f / 60.0f;  // headless runs step a fixed clock
            world.Frame(dt);
            if (window && window->quitRequested()) break;
            if (window) {
                const auto spent = clock::now() - start;
                if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
            }
        }
        world.SendApplicationQuit();
        engine::KeyValueStore::Instance().Save();
    }
    engine::LoggerHelper::Flush();
    SDL_Quit();
    return exitCode;
}
