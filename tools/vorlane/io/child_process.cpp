/*
 * Runs a function in a forked child and brings back its output, exit status and peak memory.
 * RunInChild opens one pipe for the reply and one for standard error; the child applies its limits
 * before the work starts, while the parent drains both pipes until they close or the time runs
 * out, then reaps the child. The work sees a copy of the parent's memory, so only the bytes it
 * writes come back.
 */
#include "io/child_process.h"
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include "tool_error.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro, Clang through __has_feature. The latter sits in a
// nested #if because a compiler without it could not parse the call.
#define VORLANE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORLANE_ADDRESS_SANITIZER 1
#endif
#endif

namespace vorlane {
namespace {

void LimitChild(pid_t parent, std::uint64_t addressSpace, int errorFd) {
    // Killed with the tool, so that a child never outlives an interrupted run.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1);  // the parent died before the line above took effect
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
#ifndef VORLANE_ADDRESS_SANITIZER
    if (addressSpace > 0) {
        // Soft and hard limit are both set, so an unprivileged child cannot raise its own limit
        // again.
        const rlimit space{addressSpace, addressSpace};
        setrlimit(RLIMIT_AS, &space);
    }
#else
    (void)addressSpace;
#endif
    // The copy made by dup2 is not close-on-exec, so a program the work starts still reports into
    // this pipe.
    dup2(errorFd, STDERR_FILENO);
}

// Reads the reply and the standard error until the child closes both; false if the time ran
// out first. Standard error beyond kChildErrorBytes is read and dropped, so the child never
// blocks on it.
bool ReadReply(int fd, int errorFd, double timeoutSeconds, std::string& reply, std::string& errors) {
    using Clock = std::chrono::steady_clock;
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    char buffer[1 << 16];
    pollfd p[2] = {{fd, POLLIN, 0}, {errorFd, POLLIN, 0}};
    while (p[0].fd >= 0 || p[1].fd >= 0) {
        const long long left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        // poll takes an int, so a long wait is cut to 2^30 ms, about 12 days, and the loop waits
        // again.
        const int ready = poll(p, 2, static_cast<int>(std::min<long long>(left, 1 << 30)));
        if (ready <= 0) continue;  // interrupted, or the deadline (checked above)
        for (int i = 0; i < 2; ++i) {
            // Any event counts, not just POLLIN: a closed pipe may report only POLLHUP, and the
            // read below then returns 0.
            if (p[i].fd < 0 || p[i].revents == 0) continue;
            const ssize_t n = read(p[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                p[i].fd = -1;  // poll skips it from now on
                continue;
            }
            std::string& into = i == 0 ? reply : errors;
            // With 65000 bytes of errors held and 1000 more read, only the first 536 are appended.
            if (i == 0 || errors.size() < kChildErrorBytes)
                into.append(buffer, i == 0 ? static_cast<size_t>(n) : std::min(static_cast<size_t>(n), kChildErrorBytes - errors.size()));
        }
    }
    return true;
}

int WaitFor(pid_t child, rusage& usage) {
    int status = 0;
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

bool AddressSpaceLimitApplies() {
#ifdef VORLANE_ADDRESS_SANITIZER
    return false;
#else
    return true;
#endif
}

// WEXITSTATUS means something only after WIFEXITED holds.
bool ChildResult::Succeeded() const { return !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        // A pipe may take only part of the data, so the next write resumes at done.
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string DescribeStatus(int status) {
    if (WIFSIGNALED(status)) return strsignal(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

ChildResult RunInChild(const std::function<int(int fd)>& work, const ChildLimits& limits) {
    int fds[2], errorFds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw ToolError(std::string("cannot start a child process: ") + std::strerror(errno));
    if (pipe2(errorFds, O_CLOEXEC) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        close(fds[0]);
        close(fds[1]);
        throw ToolError(std::string("cannot start a child process: ") + std::strerror(error));
    }
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        for (int fd : {fds[0], fds[1], errorFds[0], errorFds[1]}) close(fd);
        throw ToolError(std::string("cannot start a child process: ") + std::strerror(error));
    }
    if (child == 0) {
        close(fds[0]);
        close(errorFds[0]);
        LimitChild(parent, limits.addressSpaceBytes, errorFds[1]);
        // Stays 1 if the work throws, so an exception reads as a failure.
        int code = 1;
        try {
            code = work(fds[1]);
        } catch (...) {
        }
        // _exit: the child must not run the parent's exit handlers (the host, the test framework).
        _exit(code);
    }
    // The parent must drop its copies of the write ends; while they are open, the reads never see
    // the end and each run would last until the timeout.
    close(fds[1]);
    close(errorFds[1]);
    ChildResult result;
    result.timedOut = !ReadReply(fds[0], errorFds[0], limits.timeoutSeconds, result.reply, result.errors);
    close(fds[0]);
    close(errorFds[0]);
    // Comes before WaitFor, which has no time limit of its own.
    if (result.timedOut) kill(child, SIGKILL);
    rusage usage{};
    result.status = WaitFor(child, usage);
    result.peakResidentBytes = static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;  // given in KiB
    return result;
}

}  // namespace vorlane
