// Work that may crash, hang or grow without bound (a third-party importer, a damaged library)
// run in a forked child under limits, its answer passed back through a pipe.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace vorlane {

struct ChildLimits {
    std::uint64_t addressSpaceBytes = 0;  // 0: no limit
    double timeoutSeconds = 300.0;        // wall-clock time before the child is killed
};

struct ChildResult {
    std::string reply;      // everything the child wrote
    std::string errors;     // what it wrote to standard error (the first kChildErrorBytes)
    int status = 0;         // as waitpid gives it
    bool timedOut = false;  // killed by us when the time ran out
    std::uint64_t peakResidentBytes = 0;  // the most memory it held at once
    bool Succeeded() const;  // exited with status 0
};

constexpr std::size_t kChildErrorBytes = 1 << 16;

// Forks; the child dies with its parent, makes no core file, has its standard error collected
// into ChildResult::errors, gets the address-space limit (not in an AddressSanitizer build, whose shadow memory alone is
// terabytes of it), runs `work` with the pipe's write end and exits with its status. The parent
// collects the reply until the child closes the pipe or the time runs out. Throws ToolError if
// the child cannot be started.
ChildResult RunInChild(const std::function<int(int fd)>& work, const ChildLimits& limits);

// False in an AddressSanitizer build, where RunInChild sets no address-space limit.
bool AddressSpaceLimitApplies();

// Writes all of `data` to `fd`; false on failure.
bool WriteAll(int fd, const std::string& data);

// "Segmentation fault" or "exit status 3" for a waitpid status.
std::string DescribeStatus(int status);

}  // namespace vorlane
