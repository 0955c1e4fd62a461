// Showing the host's log to the user: the plug-in reports through it, so its messages must
// reach the terminal. Repeats of one message (every frame, say) are shown once and counted.
#pragma once
#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace vorlane {

class HostLogRelay {
public:
    // `beforeLine` runs before a message is printed (to end a progress line).
    HostLogRelay(std::ostream& err, std::function<void()> beforeLine = {})
        : m_err(err), m_beforeLine(std::move(beforeLine)) {}
    // Prints the entries added to the host log since the last call (or since Reset).
    void Flush();
    // Starts from the log's current end (after the host cleared it for a new scene).
    void Reset();
    // Prints how often the repeated messages came.
    void Summarize();
    // Information lines (below warning) are shown only when asked for; warnings and errors always.
    void ShowInformation(bool show) { m_showInformation = show; }
    // The first warning (severity 4) flushed since the last call, or "" if none: a warning of
    // the plug-in means a result the tool must not pass on (points it could not deform).
    std::string TakeWarning();

private:
    std::ostream& m_err;
    std::function<void()> m_beforeLine;
    size_t m_seen = 0;
    bool m_showInformation = true;
    std::map<std::string, int> m_counts;
    std::string m_warning;
};

}  // namespace vorlane
