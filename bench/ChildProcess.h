#pragma once
// What the benchmark programs share for measuring memory: the peak resident size, and work run
// in a child process so that its peak is its own and not the measuring process's.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

namespace bench {

// The peak resident memory of this process (RUSAGE_SELF) or of its waited-for children
// (RUSAGE_CHILDREN), in megabytes.
inline double peakMegabytes(int who = RUSAGE_SELF) {
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Runs `work` in a child process and waits for it; false when it failed, its exception then
// printed after `what`.
inline bool runInChild(const std::string& what, const std::function<void()>& work) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        int status = 0;
        try {
            work();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", what.c_str(), e.what());
            status = 1;
        }
        std::fflush(nullptr);
        _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace bench
