/*
 * Starts another copy of the running program with pipes for its standard streams and a data folder
 * of its own. Spawn sets up the pipes, arguments and environment, launches the child, then keeps
 * just the parent's pipe ends, which the caller must close, along with reaping the pid.
 */
#include "app/WorkerProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

extern char** environ;

std::optional<WorkerProcess> WorkerProcess::Spawn(std::vector<std::string> argv, const std::string& name, bool withInput) {
    int fromWorker[2];
    if (pipe2(fromWorker, O_CLOEXEC) != 0) return std::nullopt;
    int toWorker[2] = {-1, -1};
    if (withInput && pipe2(toWorker, O_CLOEXEC) != 0) {
        close(fromWorker[0]);
        close(fromWorker[1]);
        return std::nullopt;
    }
    // dup2 onto the standard streams clears close-on-exec there; every other end closes on exec.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fromWorker[1], STDOUT_FILENO);
    if (withInput) posix_spawn_file_actions_adddup2(&actions, toWorker[0], STDIN_FILENO);
    std::vector<char*> cargs;
    // These pointers borrow from argv, which must stay unchanged until the spawn.
    for (std::string& s : argv) cargs.push_back(s.data());
    cargs.push_back(nullptr);
    const char* base = std::getenv("POOL_DATA_DIR");
    std::string dataDir = std::string("POOL_DATA_DIR=") + (base ? base : ".") + "/worker-" + name;
    std::vector<char*> env;
    // Drops the inherited setting so the worker's own is the only one.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "POOL_DATA_DIR=", 14) != 0) env.push_back(*e);
    env.push_back(dataDir.data());
    env.push_back(nullptr);
    WorkerProcess w;
    const int rc = posix_spawn(&w.pid, "/proc/self/exe", &actions, nullptr, cargs.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the write end, reading would never reach end of file.
    close(fromWorker[1]);
    if (withInput) close(toWorker[0]);
    if (rc != 0) {
        close(fromWorker[0]);
        if (withInput) close(toWorker[1]);
        return std::nullopt;
    }
    w.out = fromWorker[0];
    w.in = toWorker[1];
    return w;
}
