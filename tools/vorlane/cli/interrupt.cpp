#include "cli/interrupt.h"
#include <csignal>
#include <cstring>
#include <string>

namespace vorlane {
namespace {

volatile std::sig_atomic_t g_signal = 0;
struct sigaction g_previousInt, g_previousTerm;

extern "C" void MarkInterrupted(int signalNumber) { g_signal = signalNumber; }

}  // namespace

Interrupted::Interrupted(int signalNumber)
    : ToolError(std::string("interrupted by ") + (signalNumber == SIGINT ? "SIGINT" : signalNumber == SIGTERM ? "SIGTERM" : strsignal(signalNumber)) +
                "; the frames of this run were removed"),
      m_signal(signalNumber) {}

InterruptGuard::InterruptGuard() {
    g_signal = 0;
    struct sigaction action {};
    action.sa_handler = MarkInterrupted;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // writes carry on; the run stops at its next check
    sigaction(SIGINT, &action, &g_previousInt);
    sigaction(SIGTERM, &action, &g_previousTerm);
}

InterruptGuard::~InterruptGuard() {
    sigaction(SIGINT, &g_previousInt, nullptr);
    sigaction(SIGTERM, &g_previousTerm, nullptr);
}

void InterruptGuard::ThrowIfInterrupted() {
    if (g_signal != 0) throw Interrupted(g_signal);
}

}  // namespace vorlane
