// Makes the non-throwing forms of operator new fail on demand, so that the code paths that
// handle a failed allocation can be run, and counts every operator new.
#pragma once
#include <cstdint>

namespace testalloc {

// While an instance lives, every new (std::nothrow) in the process returns null.
class NothrowNewFails {
public:
    NothrowNewFails();
    ~NothrowNewFails();
    NothrowNewFails(const NothrowNewFails&) = delete;
    NothrowNewFails& operator=(const NothrowNewFails&) = delete;
};

// operator new calls so far, of every form, in any thread.
std::uint64_t Allocations();

}  // namespace testalloc
