#include "xls/ChildProcess.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrine::xls {

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void childMain(int out, const std::function<std::string()>& work) {
    // What a crashing parser prints is of no use to the person reading the program's output.
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) ::dup2(quiet, STDERR_FILENO);
    std::string bytes;
    try {
        bytes = work();
    } catch (...) {
        _exit(2);
    }
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(out, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(3);
        written += static_cast<std::size_t>(n);
    }
    // _exit: the parent's atexit handlers and static objects are not the child's to run.
    _exit(0);
}

// Reads until the child closes its end; false when the deadline passes first.
bool readAll(int in, std::string& bytes, Clock::time_point deadline) {
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd ready{in, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return false;
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

int waitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

std::optional<std::string> runInChildProcess(const std::function<std::string()>& work, std::chrono::milliseconds timeout) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        throw std::system_error(error, std::generic_category(), "fork");
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        childMain(pipeEnds[1], work);
    }
    ::close(pipeEnds[1]);
    std::string bytes;
    const bool finished = readAll(pipeEnds[0], bytes, Clock::now() + timeout);
    if (!finished) ::kill(child, SIGKILL);
    ::close(pipeEnds[0]);
    const int status = waitFor(child);
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return bytes;
}

}  // namespace tavrine::xls
