// Parsing in a child process: what the child sends comes back, and a child that crashes,
// throws or hangs gives nothing instead of taking the program down.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "xls/ChildProcess.h"

namespace tavrine::xls {
namespace {

using namespace std::chrono_literals;

TEST(ChildProcess, ReturnsWhatTheChildProduced) {
    const std::string large(3'000'000, 'x');  // more than a pipe holds at once
    EXPECT_EQ(runInChildProcess([] { return std::string("sheet"); }, 10s), "sheet");
    EXPECT_EQ(runInChildProcess([&] { return large; }, 10s), large);
}

TEST(ChildProcess, CrashThrowOrHangGiveNothing) {
    EXPECT_EQ(runInChildProcess([]() -> std::string { std::raise(SIGSEGV); return "x"; }, 10s), std::nullopt);
    EXPECT_EQ(runInChildProcess([]() -> std::string { throw std::runtime_error("x"); }, 10s), std::nullopt);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(runInChildProcess([] { std::this_thread::sleep_for(30s); return std::string("late"); }, 200ms), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
}

}  // namespace
}  // namespace tavrine::xls
