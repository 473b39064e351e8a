#include "app/SelfPlayCommand.h"

#include "app/WorkerProcess.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Json.h"
#include "game/ai/AIPlayer.h"
#include "game/sim/SelfPlay.h"

using engine::Json;

namespace {

// Runs the shares in worker processes of this same program and adds up what they print.
std::optional<Json> RunInWorkers(const game::SelfPlayOptions& o, int jobs) {
    const auto wallStart = std::chrono::steady_clock::now();
    struct Worker {
        pid_t pid = -1;
        int out = -1;
        std::string text;
    };
    std::vector<Worker> workers;
    for (int k = 0; k < jobs && k < o.games; ++k) {
        char degree[32];
        std::snprintf(degree, sizeof degree, "%.9g", static_cast<double>(o.degree));
        std::vector<std::string> argv = {"pool", "selfplay", "--games", std::to_string(o.games), "--seed", std::to_string(o.seed),
                                         "--first-game", std::to_string(k), "--stride", std::to_string(std::min(jobs, o.games))};
        if (o.opponent >= 0) {
            argv.insert(argv.end(), {"--opponent", std::to_string(o.opponent)});
        } else {
            argv.insert(argv.end(), {"--degree", degree, "--rebound-hit", o.reboundHit ? "1" : "0", "--rebound-pocket",
                                     o.reboundPocket ? "1" : "0"});
        }
        auto p = WorkerProcess::Spawn(std::move(argv), std::to_string(k));
        if (!p) return std::nullopt;
        Worker w;
        w.pid = p->pid;
        w.out = p->out;
        workers.push_back(w);
    }
    // Each worker prints one short line at its end, well within a pipe's buffer: read them in turn.
    std::vector<Json> parts;
    bool ok = true;
    for (Worker& w : workers) {
        char buf[4096];
        ssize_t n;
        while ((n = read(w.out, buf, sizeof buf)) > 0) w.text.append(buf, static_cast<size_t>(n));
        close(w.out);
        int status = 0;
        waitpid(w.pid, &status, 0);
        auto part = engine::ParseJson(w.text);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !part || !part->is_object()) {
            std::fprintf(stderr, "pool selfplay: a worker failed (exit %d)\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            ok = false;
            continue;
        }
        parts.push_back(*part);
    }
    if (!ok) return std::nullopt;
    return game::MergeSelfPlay(parts, std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
}

}  // namespace

int SelfPlayMain(const std::vector<std::string>& args) {
    game::SelfPlayOptions o;
    int jobs = 1;
    std::set<std::string> given;
    auto number = [](const std::string& s, double& out) {
        char* end = nullptr;
        out = std::strtod(s.c_str(), &end);
        return end && *end == 0 && !s.empty() && std::isfinite(out);
    };
    // Whole numbers are counted in ints (seeds in 53 bits, all a double holds exactly).
    auto whole = [](double v, double lo, double hi) { return v >= lo && v <= hi && v == std::floor(v); };
    constexpr double kMaxInt = 2147483647.0, kMaxSeed = 9007199254740992.0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        double v = 0;
        if (i + 1 >= args.size() || !number(args[i + 1], v)) {
            std::fprintf(stderr, "pool selfplay: %s needs a number\n", a.c_str());
            return 2;
        }
        ++i;
        if (a == "--games" && whole(v, 1, kMaxInt)) o.games = static_cast<int>(v);
        else if (a == "--seed" && whole(v, 0, kMaxSeed)) o.seed = static_cast<uint64_t>(v);
        else if (a == "--degree" && v >= 0) o.degree = static_cast<float>(v);
        else if (a == "--rebound-hit" && (v == 0 || v == 1)) o.reboundHit = v == 1;
        else if (a == "--rebound-pocket" && (v == 0 || v == 1)) o.reboundPocket = v == 1;
        else if (a == "--opponent" && whole(v, 0, kMaxInt)) o.opponent = static_cast<int>(v);
        else if (a == "--jobs" && whole(v, 1, 256)) jobs = static_cast<int>(v);
        else if (a == "--first-game" && whole(v, 0, kMaxInt)) o.firstGame = static_cast<int>(v);
        else if (a == "--stride" && whole(v, 1, kMaxInt)) o.stride = static_cast<int>(v);
        else {
            std::fprintf(stderr,
                         "pool selfplay: bad argument %s %s (usage: pool selfplay --games N [--seed S] [--degree D] "
                         "[--rebound-hit 0|1] [--rebound-pocket 0|1] [--opponent N] [--jobs J])\n",
                         a.c_str(), args[i].c_str());
            return 2;
        }
        given.insert(a);
    }
    if (o.opponent >= 0 && (given.count("--degree") || given.count("--rebound-hit") || given.count("--rebound-pocket"))) {
        std::fprintf(stderr, "pool selfplay: --opponent brings its own aim and shots; leave out --degree and --rebound-*\n");
        return 2;
    }
    if (o.opponent >= 0 && !game::AIPlayer::FindOpponent(o.opponent)) {
        std::fprintf(stderr, "pool selfplay: no opponent %d in Cfg/Battle\n", o.opponent);
        return 2;
    }
    // The games must not touch the player's own records.
    if (!std::getenv("POOL_DATA_DIR")) {
        std::error_code ec;
        auto dir = std::filesystem::temp_directory_path(ec) / ("pool-selfplay-" + std::to_string(o.seed));
        std::filesystem::create_directories(dir, ec);
        setenv("POOL_DATA_DIR", dir.string().c_str(), 1);
    }
    if (jobs > 1 && o.games > 1) {
        auto merged = RunInWorkers(o, jobs);
        if (!merged) return 1;
        std::printf("%s\n", merged->dump().c_str());
        return 0;
    }
    std::printf("%s\n", game::RunSelfPlay(o).dump().c_str());
    return 0;
}

