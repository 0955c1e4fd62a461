/*
 * Walks the host's log from a remembered position, prints each distinct line once and counts its
 * repeats for the summary. Reset moves the position and drops the pending warning but keeps the
 * counts, so a message that comes back in a new scene is counted and not printed again.
 */
#include "session/host_log_relay.h"
#include "simhost/host.h"

namespace vorlane {

namespace {
const char* SeverityName(long severity) {
    switch (severity) {
        case 1: return "fatal";
        case 2: return "error";
        case 4: return "warning";
        default: return "info";
    }
}
}  // namespace

void HostLogRelay::Flush() {
    const auto& log = simhost::Host::Get().Log();
    if (log.size() < m_seen) m_seen = 0;  // the log was cleared
    for (; m_seen < log.size(); ++m_seen) {
        if (!m_showInformation && log[m_seen].severity != 1 && log[m_seen].severity != 2 && log[m_seen].severity != 4) continue;
        const std::string line = std::string("host ") + SeverityName(log[m_seen].severity) + ": " + log[m_seen].text;
        // Noted before the repeat check, so a warning already printed for an earlier frame is
        // still handed to TakeWarning.
        if (log[m_seen].severity == 4 && m_warning.empty()) m_warning = log[m_seen].text;
        if (m_counts[line]++ > 0) continue;
        if (m_beforeLine) m_beforeLine();
        m_err << line << "\n" << std::flush;
    }
}

void HostLogRelay::Reset() {
    m_seen = simhost::Host::Get().Log().size();
    m_warning.clear();
}

std::string HostLogRelay::TakeWarning() {
    std::string warning;
    warning.swap(m_warning);
    return warning;
}

void HostLogRelay::Summarize() {
    for (const auto& [line, count] : m_counts)
        if (count > 1) m_err << line << "  (" << count << " times in all)\n";
}

}  // namespace vorlane
