#include "app/WorkerProcess.h"

#include <spawn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

extern char** environ;

std::optional<WorkerProcess> WorkerProcess::Spawn(std::vector<std::string> argv, const std::string& name) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> cargs;
    for (std::string& s : argv) cargs.push_back(s.data());
    cargs.push_back(nullptr);
    const char* base = std::getenv("POOL_DATA_DIR");
    std::string dataDir = std::string("POOL_DATA_DIR=") + (base ? base : ".") + "/worker-" + name;
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "POOL_DATA_DIR=", 14) != 0) env.push_back(*e);
    env.push_back(dataDir.data());
    env.push_back(nullptr);
    WorkerProcess w;
    const int rc = posix_spawn(&w.pid, "/proc/self/exe", &actions, nullptr, cargs.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return std::nullopt;
    }
    w.out = fds[0];
    return w;
}
