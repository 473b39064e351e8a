/*
 * Checks that shipped levels can be won, either by searching for a winning line or by replaying
 * shots saved earlier. LevelCheckMain parses the arguments, settles the data folder, then takes
 * one of three paths: Replay, a search inside this process, or RunInWorkers, which starts this
 * same command once per level and collects the output. Each path deals in JSON objects printed one
 * per line on stdout, while messages and the summary go to stderr, so stdout can be saved and fed
 * back through --replay.
 */
#include "app/LevelCheckCommand.h"

#include "app/WorkerProcess.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Json.h"
#include "game/config/LevelData.h"
#include "game/config/LevelDataIndex.h"
#include "game/sim/LevelChecker.h"

using engine::Json;

namespace {

// After a successful ParseArgs exactly one of level, all and replay is set. An empty string means
// the option was not given.
struct Args {
    std::string level;
    bool all = false;
    std::string replay;
    int jobs = 1;
    game::LevelCheckOptions options;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: pool levelcheck [--level NAME | --all] [--seed S] [--budget N] [--lines L] [--jobs J]\n"
                 "       pool levelcheck --replay FILE\n");
}

// A value that fails its range test makes its branch false, so control falls through to the final
// else and is reported as a bad argument. strtoll clamps an overflowing number to the limits of
// long long, which lie outside every range used here, so overflow is rejected too.
bool ParseArgs(const std::vector<std::string>& args, Args& a) {
    auto whole = [](const std::string& s, long long lo, long long hi, long long& out) {
        char* end = nullptr;
        out = std::strtoll(s.c_str(), &end, 10);
        return !s.empty() && end && *end == 0 && out >= lo && out <= hi;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& k = args[i];
        if (k == "--all") {
            a.all = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "pool levelcheck: %s needs a value\n", k.c_str());
            return false;
        }
        // Moves i onto the value, so the loop's own increment then lands on the next option. --all
        // is handled earlier because it takes no value.
        const std::string& v = args[++i];
        long long n = 0;
        if (k == "--level") a.level = v;
        else if (k == "--replay") a.replay = v;
        else if (k == "--seed" && whole(v, 0, (1ll << 62), n)) a.options.seed = static_cast<uint64_t>(n);
        else if (k == "--budget" && whole(v, 1, 10000, n)) a.options.budget = static_cast<int>(n);
        else if (k == "--lines" && whole(v, 1, 1000, n)) a.options.lines = static_cast<int>(n);
        else if (k == "--jobs" && whole(v, 1, 256, n)) a.jobs = static_cast<int>(n);
        else {
            std::fprintf(stderr, "pool levelcheck: bad argument %s %s\n", k.c_str(), v.c_str());
            return false;
        }
    }
    // Counts the modes chosen: --level 1-1 with --all gives 2 and no mode gives 0, and both are
    // refused.
    const int modes = (a.all ? 1 : 0) + (a.level.empty() ? 0 : 1) + (a.replay.empty() ? 0 : 1);
    if (modes != 1) {
        std::fprintf(stderr, "pool levelcheck: give one of --level NAME, --all or --replay FILE\n");
        return false;
    }
    return true;
}

// One level in a worker process of this program; its one line of JSON comes back through a pipe.
struct Worker {
    pid_t pid = -1;
    int out = -1;
    // Doubles as the worker's name and as the key its result is filed under.
    std::string level;
    // Grows with each read and is parsed only once the pipe reaches its end, since one read may
    // return part of the line.
    std::string text;
};

// The worker gets a single --level and no --jobs, so it takes the in-process path of
// LevelCheckMain and starts no workers itself. Seed, budget and lines are passed on so that it
// searches under the same settings as this process would.
std::optional<Worker> Spawn(const std::string& level, const Args& a) {
    auto p = WorkerProcess::Spawn({"pool", "levelcheck", "--level", level, "--seed", std::to_string(a.options.seed),
                                   "--budget", std::to_string(a.options.budget), "--lines", std::to_string(a.options.lines)},
                                  level);
    if (!p) return std::nullopt;
    Worker w;
    w.pid = p->pid;
    w.out = p->out;
    w.level = level;
    return w;
}

// Runs the levels over `jobs` worker processes at a time; the results in the levels' order.
std::optional<std::vector<Json>> RunInWorkers(const std::vector<std::string>& levels, const Args& a) {
    std::map<std::string, Json> done;
    std::vector<Worker> running;
    size_t next = 0;
    bool ok = true;
    // Each round tops up the running set, waits for output, then handles the pipes that are ready.
    // With 5 levels and 2 jobs, levels 0 and 1 start first, and level 2 starts in the round after
    // either of them ends.
    while (next < levels.size() || !running.empty()) {
        while (running.size() < static_cast<size_t>(a.jobs) && next < levels.size()) {
            auto w = Spawn(levels[next++], a);
            if (!w) return std::nullopt;
            running.push_back(*w);
        }
        std::vector<pollfd> fds;
        for (const Worker& w : running) fds.push_back({w.out, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) return std::nullopt;
        // fds[i] belongs to running[i]. Walking backwards keeps that pairing intact when a
        // finished worker is erased, because only entries already visited shift down.
        for (size_t i = running.size(); i-- > 0;) {
            if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
            Worker& w = running[i];
            char buf[8192];
            // One read per ready pipe: poll has reported it, so this does not stall the other
            // workers. Output beyond the buffer is picked up in later rounds.
            const ssize_t n = read(w.out, buf, sizeof buf);
            if (n > 0) {
                w.text.append(buf, static_cast<size_t>(n));
                continue;
            }
            close(w.out);
            int status = 0;
            // Reaps the child, which would otherwise stay a zombie, and fetches the exit status
            // tested next.
            waitpid(w.pid, &status, 0);
            auto j = engine::ParseJson(w.text);
            // Exit code 1 is a valid answer, a level that was not won, and still carries its JSON.
            // Higher codes, death by a signal or output that is not one object count as failure.
            if (!WIFEXITED(status) || WEXITSTATUS(status) > 1 || !j || !j->is_object()) {
                std::fprintf(stderr, "pool levelcheck: the worker for %s failed\n", w.level.c_str());
                // The remaining levels still run, so every failing worker gets its message before
                // the whole run is given up below.
                ok = false;
            } else {
                done[w.level] = *j;
            }
            running.erase(running.begin() + static_cast<long>(i));
        }
    }
    if (!ok) return std::nullopt;
    std::vector<Json> out;
    // Workers finish in any order; looking results up by name restores the order of the input.
    for (const std::string& l : levels) out.push_back(done[l]);
    return out;
}

// The fallback passed to each value() call lets a result that lacks a field still be listed, as
// not won or as zero.
void Summary(const std::vector<Json>& results, double wallSeconds) {
    int won = 0, threeStars = 0;
    std::ostringstream lines;
    for (const Json& r : results) {
        const bool w = r.value("won", false);
        won += w ? 1 : 0;
        threeStars += r.value("stars", 0) == 3 ? 1 : 0;
        lines << "  " << r.value("level", std::string("?")) << ": " << (w ? "won" : "NOT WON") << ", " << r.value("shots_used", 0)
              << "/" << r.value("shot_budget", 0) << " shots, " << r.value("score", 0) << " points, " << r.value("stars", 0)
              << " stars\n";
    }
    std::fprintf(stderr, "%s%d/%zu won, %d with 3 stars, %.1f s\n", lines.str().c_str(), won, results.size(), threeStars, wallSeconds);
}

// Returns 0 if every replay won, 1 if one did not, and 2 for unusable input. Levels are replayed
// and printed one by one, so results may already be on stdout when a later entry ends the run with
// 2.
int Replay(const Args& a) {
    std::ifstream in(a.replay);
    if (!in) {
        std::fprintf(stderr, "pool levelcheck: cannot read %s\n", a.replay.c_str());
        return 2;
    }
    // One object per line, as the check prints them (or one object in the whole file).
    std::vector<Json> lines;
    std::stringstream whole;
    whole << in.rdbuf();
    // Tried first so that an object spread over several lines is accepted; several objects in a
    // row are not one JSON document and go through the line-by-line branch.
    if (auto j = engine::ParseJson(whole.str()); j && j->is_object()) {
        lines.push_back(*j);
    } else {
        std::istringstream rows(whole.str());
        std::string row;
        while (std::getline(rows, row)) {
            // Skips blank lines, including those holding just the carriage return of a CRLF file.
            if (row.find_first_not_of(" \t\r") == std::string::npos) continue;
            auto r = engine::ParseJson(row);
            if (!r || !r->is_object()) {
                std::fprintf(stderr, "pool levelcheck: a line of %s is not a JSON object\n", a.replay.c_str());
                return 2;
            }
            lines.push_back(*r);
        }
    }
    auto index = game::LevelDataIndex::Shipped();
    bool allWon = true;
    for (const Json& j : lines) {
        const std::string name = j.value("level", std::string());
        auto level = index->Item(name);
        // The contains test must come first: operator[] on a const Json requires the key to exist.
        if (!level || !j.contains("shots") || !j["shots"].is_array()) {
            std::fprintf(stderr, "pool levelcheck: %s names no shipped level or has no shots\n", name.c_str());
            return 2;
        }
        std::vector<game::CheckedShot> shots;
        for (const Json& s : j["shots"]) {
            std::string failure;
            auto shot = game::CheckedShot::FromJson(s, failure);
            if (!shot) {
                std::fprintf(stderr, "pool levelcheck: %s: %s\n", name.c_str(), failure.c_str());
                return 2;
            }
            shots.push_back(*shot);
        }
        game::LevelCheckOptions o = a.options;
        // The recorded seed takes precedence over --seed, so the replay runs under the seed the
        // shots were found with.
        if (j.contains("seed") && j["seed"].is_number_unsigned()) o.seed = j["seed"].get<uint64_t>();
        const game::LevelCheckResult r = game::ReplayLevel(level, shots, o);
        Json out = r.ToJson();
        // The shots are already in the file being replayed, so the output leaves them out.
        out.erase("shots");
        // Present only if the record has a score: true when both the win and the score agree with
        // the replay. A recorded win with 500 points replayed as a win with 480 gives false.
        if (j.contains("score")) out["matches"] = j.value("won", false) == r.won && j.value("score", -1) == r.score;

        std::printf("%s\n", out.dump().c_str());
        allWon = allWon && r.won;
    }
    return allWon ? 0 : 1;
}

}  // namespace

int LevelCheckMain(const std::vector<std::string>& args) {
    Args a;
    if (!ParseArgs(args, a)) {
        Usage();
        return 2;
    }
    // The checks must not touch the player's records.
    if (!std::getenv("POOL_DATA_DIR")) {
        std::error_code ec;
        // The process id keeps runs going on at the same time in separate folders. Workers inherit
        // the variable and put their own folders beneath it.
        auto dir = std::filesystem::temp_directory_path(ec) / ("pool-levelcheck-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir, ec);
        setenv("POOL_DATA_DIR", dir.string().c_str(), 1);
    }
    if (!a.replay.empty()) return Replay(a);
    auto index = game::LevelDataIndex::Shipped();
    std::vector<std::string> levels;
    if (a.all) {
        for (const auto& l : index->levels()) levels.push_back(l->FileName);
    } else if (!index->Item(a.level)) {
        std::fprintf(stderr, "pool levelcheck: no shipped level %s\n", a.level.c_str());
        return 2;
    } else {
        levels.push_back(a.level);
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<Json> results;
    // A single level stays in this process whatever --jobs says, which is also what ends the chain
    // of workers.
    if (a.jobs > 1 && levels.size() > 1) {
        auto r = RunInWorkers(levels, a);
        if (!r) return 1;
        results = std::move(*r);
        for (const Json& j : results) std::printf("%s\n", j.dump().c_str());
    } else {
        for (const std::string& name : levels) {
            const game::LevelCheckResult r = game::CheckLevel(index->Item(name), a.options);
            results.push_back(r.ToJson());
            std::printf("%s\n", results.back().dump().c_str());
            // Stdout is block buffered when it is a pipe or a file, so without the flush results
            // would show up late instead of after each level.
            std::fflush(stdout);
        }
    }
    if (levels.size() > 1) Summary(results, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    for (const Json& r : results)
        if (!r.value("won", false)) return 1;
    return 0;
}
