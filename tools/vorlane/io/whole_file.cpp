/*
 * Writes a string to a file through the system calls directly, and keeps the first error as the
 * reason to report.
 */
#include "io/whole_file.h"
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include "tool_error.h"

namespace vorlane {

void WriteWholeFile(const std::string& path, const std::string& data, const std::string& shownAs) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw ToolError("cannot write " + shownAs + ": " + std::strerror(errno));
    size_t done = 0;
    int error = 0;
    while (done < data.size()) {
        // write may take only part of the data, so the loop goes on from done; a signal before any
        // byte was written just means trying again.
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // Some file systems report a failed write only at close.
    if (close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        unlink(path.c_str());
        throw ToolError("cannot write " + shownAs + ": " + std::strerror(error));
    }
}

}  // namespace vorlane
