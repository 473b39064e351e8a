#include "app/SelfPlayCommand.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Json.h"
#include "game/sim/SelfPlay.h"

using engine::Json;

namespace {

// One game of the run, played by a worker: its number and its summary.
struct GameResult {
    int game = -1;
    Json summary;
};

// A worker of `RunInWorkers`: reads game numbers from stdin, one a line, plays each and prints its
// summary as one line of JSON, until stdin closes.
int RunQueueWorker(const game::SelfPlayOptions& o) {
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        char* end = nullptr;
        const long g = std::strtol(line, &end, 10);
        if (end == line || g < 0 || g >= o.games) {
            std::fprintf(stderr, "pool selfplay: a worker was handed %s", line);
            return 2;
        }
        game::SelfPlayOptions one = o;
        one.firstGame = static_cast<int>(g);
        one.stride = o.games;  // this game only
        Json out = game::RunSelfPlay(one);
        out["game"] = g;
        std::printf("%s\n", out.dump().c_str());
        std::fflush(stdout);
    }
    return 0;
}

// Plays the games in worker processes of this same program, handing each the next game as soon
// as it has finished one (games differ a lot in length: a share fixed up front leaves workers
// idle), and adds up their summaries in game order, so the figures are those of one process.
std::optional<Json> RunInWorkers(const game::SelfPlayOptions& o, int jobs) {
    const auto wallStart = std::chrono::steady_clock::now();
    struct Worker {
        pid_t pid = -1;
        int in = -1, out = -1;  // its stdin (we write), its stdout (we read)
        std::string pending;    // what it printed past the last full line
    };
    std::vector<Worker> workers;
    int nextGame = 0;
    auto handOut = [&](Worker& w) {
        if (w.in < 0) return;
        if (nextGame >= o.games) {
            close(w.in);  // no more games: it ends once it has printed its last one
            w.in = -1;
            return;
        }
        const std::string line = std::to_string(nextGame++) + "\n";
        if (write(w.in, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            close(w.in);
            w.in = -1;
        }
    };
    // A worker that dies must not take this process with it through a closed pipe.
    signal(SIGPIPE, SIG_IGN);
    for (int k = 0; k < jobs && k < o.games; ++k) {
        int toWorker[2], fromWorker[2];
        if (pipe(toWorker) != 0) return std::nullopt;
        if (pipe(fromWorker) != 0) {
            close(toWorker[0]);
            close(toWorker[1]);
            return std::nullopt;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toWorker[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromWorker[1], STDOUT_FILENO);
        for (int fd : {toWorker[0], toWorker[1], fromWorker[0], fromWorker[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        for (const Worker& other : workers)
            for (int fd : {other.in, other.out})
                if (fd >= 0) posix_spawn_file_actions_addclose(&actions, fd);
        char degree[32];
        std::snprintf(degree, sizeof degree, "%.9g", static_cast<double>(o.degree));
        std::vector<std::string> argv = {"pool", "selfplay", "--games", std::to_string(o.games), "--seed", std::to_string(o.seed),
                                         "--degree", degree, "--rebound-hit", o.reboundHit ? "1" : "0", "--rebound-pocket",
                                         o.reboundPocket ? "1" : "0", "--worker", "1"};
        std::vector<char*> cargs;
        for (std::string& a : argv) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        // Each worker keeps its own store and log, beside the run's.
        const char* base = std::getenv("POOL_DATA_DIR");
        std::string dataDir = std::string("POOL_DATA_DIR=") + (base ? base : ".") + "/worker-" + std::to_string(k);
        std::vector<char*> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "POOL_DATA_DIR=", 14) != 0) env.push_back(*e);
        env.push_back(dataDir.data());
        env.push_back(nullptr);
        Worker w;
        const int rc = posix_spawn(&w.pid, "/proc/self/exe", &actions, nullptr, cargs.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        close(toWorker[0]);
        close(fromWorker[1]);
        if (rc != 0) {
            close(toWorker[1]);
            close(fromWorker[0]);
            break;
        }
        w.in = toWorker[1];
        w.out = fromWorker[0];
        workers.push_back(w);
        handOut(workers.back());
    }
    if (workers.empty()) return std::nullopt;

    std::vector<GameResult> results;
    bool ok = true;
    for (;;) {
        std::vector<pollfd> fds;
        std::vector<size_t> owner;
        for (size_t k = 0; k < workers.size(); ++k)
            if (workers[k].out >= 0) {
                fds.push_back({workers[k].out, POLLIN, 0});
                owner.push_back(k);
            }
        if (fds.empty()) break;
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (size_t f = 0; f < fds.size(); ++f) {
            if (!(fds[f].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = workers[owner[f]];
            char buf[4096];
            const ssize_t n = read(w.out, buf, sizeof buf);
            if (n <= 0) {  // it has ended
                close(w.out);
                w.out = -1;
                if (w.in >= 0) close(w.in);
                w.in = -1;
                continue;
            }
            w.pending.append(buf, static_cast<size_t>(n));
            for (size_t nl; (nl = w.pending.find('\n')) != std::string::npos;) {
                auto part = engine::ParseJson(w.pending.substr(0, nl));
                w.pending.erase(0, nl + 1);
                if (!part || !part->is_object() || !part->contains("game")) {
                    ok = false;
                    continue;
                }
                results.push_back({part->value("game", -1), *part});
                handOut(w);
            }
        }
    }
    for (Worker& w : workers) {
        int status = 0;
        waitpid(w.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "pool selfplay: a worker failed (exit %d)\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            ok = false;
        }
    }
    if (!ok || static_cast<int>(results.size()) != o.games) return std::nullopt;
    std::sort(results.begin(), results.end(), [](const GameResult& a, const GameResult& b) { return a.game < b.game; });
    std::vector<Json> parts;
    for (GameResult& r : results) parts.push_back(std::move(r.summary));
    return game::MergeSelfPlay(parts, std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
}

}  // namespace

int SelfPlayMain(const std::vector<std::string>& args) {
    game::SelfPlayOptions o;
    int jobs = 1;
    bool worker = false;
    auto number = [](const std::string& s, double& out) {
        char* end = nullptr;
        out = std::strtod(s.c_str(), &end);
        return end && *end == 0 && !s.empty() && std::isfinite(out);
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        double v = 0;
        if (i + 1 >= args.size() || !number(args[i + 1], v)) {
            std::fprintf(stderr, "pool selfplay: %s needs a number\n", a.c_str());
            return 2;
        }
        ++i;
        if (a == "--games" && v >= 1 && v == std::floor(v)) o.games = static_cast<int>(v);
        else if (a == "--seed" && v >= 0 && v == std::floor(v)) o.seed = static_cast<uint64_t>(v);
        else if (a == "--degree" && v >= 0) o.degree = static_cast<float>(v);
        else if (a == "--rebound-hit" && (v == 0 || v == 1)) o.reboundHit = v == 1;
        else if (a == "--rebound-pocket" && (v == 0 || v == 1)) o.reboundPocket = v == 1;
        else if (a == "--jobs" && v >= 1 && v <= 256 && v == std::floor(v)) jobs = static_cast<int>(v);
        else if (a == "--first-game" && v >= 0 && v == std::floor(v)) o.firstGame = static_cast<int>(v);
        else if (a == "--stride" && v >= 1 && v == std::floor(v)) o.stride = static_cast<int>(v);
        else if (a == "--worker" && (v == 0 || v == 1)) worker = v == 1;
        else {
            std::fprintf(stderr,
                         "pool selfplay: bad argument %s %s\nusage: pool selfplay --games N [--seed S] [--degree D] "
                         "[--rebound-hit 0|1] [--rebound-pocket 0|1] [--jobs J]\n",
                         a.c_str(), args[i].c_str());
            return 2;
        }
    }
    // The games must not touch the player's own records.
    if (!std::getenv("POOL_DATA_DIR")) {
        std::error_code ec;
        auto dir = std::filesystem::temp_directory_path(ec) / ("pool-selfplay-" + std::to_string(o.seed));
        std::filesystem::create_directories(dir, ec);
        setenv("POOL_DATA_DIR", dir.string().c_str(), 1);
    }
    if (worker) return RunQueueWorker(o);
    if (jobs > 1 && o.games > 1) {
        auto merged = RunInWorkers(o, jobs);
        if (!merged) return 1;
        std::printf("%s\n", merged->dump().c_str());
        return 0;
    }
    std::printf("%s\n", game::RunSelfPlay(o).dump().c_str());
    return 0;
}

