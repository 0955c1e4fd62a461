#include "io/import_model.h"
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include "io/assimp_reader.h"
#include "io/model_serialization.h"
#include "cli/tool_error.h"

namespace vorlane {
namespace {

constexpr char kModel = 'M', kError = 'E';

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

[[noreturn]] void RunChild(const std::string& path, int fd) {
    // The importer's own complaints would only precede the parent's clearer message.
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDERR_FILENO);
    std::string message;
    try {
        message = kModel + SerializeModel(ReadWithAssimp(path));
    } catch (const std::exception& e) {
        message = kError + std::string(e.what());
    }
    // _exit: the child must not run the parent's exit handlers (the host, the test framework).
    _exit(WriteAll(fd, message) ? 0 : 1);
}

}  // namespace

Model ImportModel(const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) throw ToolError(std::string("cannot start the importer: ") + std::strerror(errno));
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        throw ToolError(std::string("cannot start the importer: ") + std::strerror(errno));
    }
    if (child == 0) {
        close(fds[0]);
        RunChild(path, fds[1]);
    }
    close(fds[1]);
    std::string reply;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        reply.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const bool exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!exited || reply.empty()) {
        const std::string how = WIFSIGNALED(status) ? std::string(" (") + strsignal(WTERMSIG(status)) + ")" : "";
        throw ToolError(path + ": assimp crashed while reading it" + how +
                        "; the file is malformed (an index out of range, for example)");
    }
    if (reply[0] == kError) throw ToolError(reply.substr(1));
    return DeserializeModel(reply.substr(1));
}

}  // namespace vorlane
