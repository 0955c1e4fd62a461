// The progress line of a long run on standard error ("\rframe 12/48"), and its end.
#pragma once
#include <chrono>
#include <ostream>

namespace vorlane {

// Names the seconds a run takes before its progress line shows (default 1), so that tests can
// see the line, or its absence, whatever the machine's speed.
constexpr const char* kProgressAfterVariable = "VORLANE_TEST_PROGRESS_AFTER";

class Progress {
public:
    // `interactive`: the stream is a terminal, where a line rewritten in place reads well.
    Progress(std::ostream& err, bool interactive);
    // Shows the line once the run has taken a second (a shorter run needs none).
    void Show(int done, int total);
    // Ends the progress line so that the next text starts on a line of its own.
    void Break();

private:
    std::ostream& m_err;
    bool m_interactive;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::duration m_after;
    bool m_open = false;
};

}  // namespace vorlane
