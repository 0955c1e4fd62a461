#include "cli/interrupt.h"
#include <csignal>
#include <cstring>
#include <string>

namespace vorlane {
namespace {

// Every signal that ends the tool by default and can be caught: a closed terminal (HUP), a
// closed pipe (PIPE), Ctrl-C and Ctrl-\ (INT, QUIT), kill (TERM) and the ones a script may send.
struct Caught {
    int number;
    const char* name;
};
const Caught kCaught[] = {{SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},   {SIGPIPE, "SIGPIPE"}, {SIGQUIT, "SIGQUIT"},
                          {SIGTERM, "SIGTERM"}, {SIGUSR1, "SIGUSR1"}, {SIGUSR2, "SIGUSR2"}, {SIGALRM, "SIGALRM"}};
constexpr size_t kCaughtCount = sizeof kCaught / sizeof kCaught[0];

volatile std::sig_atomic_t g_signal = 0;
struct sigaction g_previous[kCaughtCount];

extern "C" void MarkInterrupted(int signalNumber) {
    if (g_signal == 0) g_signal = signalNumber;  // the first one is the one reported
}

std::string NameOf(int signalNumber) {
    for (const Caught& c : kCaught)
        if (c.number == signalNumber) return c.name;
    return strsignal(signalNumber);
}

}  // namespace

Interrupted::Interrupted(int signalNumber)
    : ToolError("interrupted by " + NameOf(signalNumber) + "; the frames of this run were removed"), m_signal(signalNumber) {}

InterruptGuard::InterruptGuard() {
    g_signal = 0;
    struct sigaction action {};
    action.sa_handler = MarkInterrupted;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // writes carry on; the run stops at its next check
    for (size_t i = 0; i < kCaughtCount; ++i) sigaction(kCaught[i].number, &action, &g_previous[i]);
}

InterruptGuard::~InterruptGuard() {
    for (size_t i = 0; i < kCaughtCount; ++i) sigaction(kCaught[i].number, &g_previous[i], nullptr);
}

void InterruptGuard::ThrowIfInterrupted() {
    if (g_signal != 0) throw Interrupted(g_signal);
}

}  // namespace vorlane
