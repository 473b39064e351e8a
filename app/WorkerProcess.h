#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// A worker process of this same program: `argv` (argv[0] included) runs with its standard output
// on a pipe the caller reads, and with a data folder of its own ("worker-<name>" under the run's
// POOL_DATA_DIR, or the current folder), so workers never share a store or a log.
struct WorkerProcess {
    pid_t pid = -1;
    int out = -1;  // read end of the worker's standard output

    static std::optional<WorkerProcess> Spawn(std::vector<std::string> argv, const std::string& name);
};
