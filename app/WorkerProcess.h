#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// A worker process of this same program: `argv` (argv[0] included) runs with its standard output
// on a pipe the caller reads (and, when asked, its standard input on a pipe the caller writes),
// and with a data folder of its own ("worker-<name>" under the run's POOL_DATA_DIR, or the current
// folder), so workers never share a store or a log. The caller's ends are close-on-exec, so a
// worker started later never holds an earlier worker's pipes open.
struct WorkerProcess {
    pid_t pid = -1;
    int out = -1;  // read end of the worker's standard output
    int in = -1;   // write end of the worker's standard input (-1 unless asked for)

    static std::optional<WorkerProcess> Spawn(std::vector<std::string> argv, const std::string& name, bool withInput = false);
};
