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
#include "cli/tool_error.h"

#if defined(__SANITIZE_ADDRESS__)
#define VORLANE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORLANE_ADDRESS_SANITIZER 1
#endif
#endif

namespace vorlane {
namespace {

void LimitChild(pid_t parent, std::uint64_t addressSpace) {
    // Killed with the tool, so that a child never outlives an interrupted run.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1);  // the parent died before the line above took effect
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
#ifndef VORLANE_ADDRESS_SANITIZER
    if (addressSpace > 0) {
        const rlimit space{addressSpace, addressSpace};
        setrlimit(RLIMIT_AS, &space);
    }
#else
    (void)addressSpace;
#endif
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDERR_FILENO);
}

// Reads until the child closes the pipe; false if the time ran out first.
bool ReadReply(int fd, double timeoutSeconds, std::string& reply) {
    using Clock = std::chrono::steady_clock;
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    char buffer[1 << 16];
    for (;;) {
        const long long left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left, 1 << 30)));
        if (ready <= 0) continue;  // interrupted, or the deadline (checked above)
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return true;
        reply.append(buffer, static_cast<size_t>(n));
    }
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

bool ChildResult::Succeeded() const { return !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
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
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw ToolError(std::string("cannot start a child process: ") + std::strerror(errno));
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        throw ToolError(std::string("cannot start a child process: ") + std::strerror(errno));
    }
    if (child == 0) {
        close(fds[0]);
        LimitChild(parent, limits.addressSpaceBytes);
        int code = 1;
        try {
            code = work(fds[1]);
        } catch (...) {
        }
        // _exit: the child must not run the parent's exit handlers (the host, the test framework).
        _exit(code);
    }
    close(fds[1]);
    ChildResult result;
    result.timedOut = !ReadReply(fds[0], limits.timeoutSeconds, result.reply);
    close(fds[0]);
    if (result.timedOut) kill(child, SIGKILL);
    rusage usage{};
    result.status = WaitFor(child, usage);
    result.peakResidentBytes = static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;  // given in KiB
    return result;
}

}  // namespace vorlane
