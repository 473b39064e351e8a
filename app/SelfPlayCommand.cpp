#include "app/SelfPlayCommand.h"

#include "app/WorkerProcess.h"

#include <algorithm>
#include <cerrno>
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

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Json.h"
#include "game/ai/AIPlayer.h"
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
        char degree[32];
        std::snprintf(degree, sizeof degree, "%.9g", static_cast<double>(o.degree));
        std::vector<std::string> argv = {"pool", "selfplay", "--games", std::to_string(o.games), "--seed", std::to_string(o.seed),
                                         "--worker", "1"};
        if (o.opponent >= 0) {
            argv.insert(argv.end(), {"--opponent", std::to_string(o.opponent)});
        } else {
            argv.insert(argv.end(), {"--degree", degree, "--rebound-hit", o.reboundHit ? "1" : "0", "--rebound-pocket",
                                     o.reboundPocket ? "1" : "0"});
        }
        auto p = WorkerProcess::Spawn(std::move(argv), std::to_string(k), /*withInput=*/true);
        if (!p) break;
        Worker w;
        w.pid = p->pid;
        w.in = p->in;
        w.out = p->out;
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
        else if (a == "--worker" && (v == 0 || v == 1)) worker = v == 1;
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

