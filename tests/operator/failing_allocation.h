// Makes the non-throwing forms of operator new fail on demand, so that the code paths that
// handle a failed allocation can be run.
#pragma once

namespace testalloc {

// While an instance lives, every new (std::nothrow) in the process returns null.
class NothrowNewFails {
public:
    NothrowNewFails();
    ~NothrowNewFails();
    NothrowNewFails(const NothrowNewFails&) = delete;
    NothrowNewFails& operator=(const NothrowNewFails&) = delete;
};

}  // namespace testalloc
