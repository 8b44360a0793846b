#pragma once
// Elapsed and processor time of a piece of work, for the benchmark programs.
#include <chrono>
#include <ctime>
#include <functional>

namespace bench {

struct Times {
    double wall = 0;
    double cpu = 0;
};

inline Times timed(const std::function<void()>& work) {
    const auto wall = std::chrono::steady_clock::now();
    const std::clock_t cpu = std::clock();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(),
            static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC};
}

}  // namespace bench
