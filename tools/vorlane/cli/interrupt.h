// A terminating signal (HUP, INT, PIPE, QUIT, TERM, USR1, USR2, ALRM) during a run that writes
// files: the run stops at its next check, removes what it wrote, and exits with 128 + the
// signal's number, as a shell reports a killed command.
#pragma once
#include "tool_error.h"

namespace vorlane {

class Interrupted : public ToolError {
public:
    explicit Interrupted(int signalNumber);
    int SignalNumber() const { return m_signal; }

private:
    int m_signal;
};

// While it lives, those signals only mark the run as interrupted; the previous handlers come
// back when it ends.
class InterruptGuard {
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    // Throws Interrupted if a signal came since the guard was made.
    static void ThrowIfInterrupted();
};

}  // namespace vorlane
