// The host log: what Application::LogMessage writes and tests read back.
#include <cstdio>
#include "runtime.h"

namespace simhost {
namespace detail {

void LogLine(const std::string& text, long severity) {
    Runtime& rt = RT();
    rt.log.push_back(LogEntry{text, severity});
    if (rt.echo) std::fprintf(stderr, "[%ld] %s\n", severity, text.c_str());
}

}  // namespace detail

const std::vector<LogEntry>& Host::Log() const { return detail::RT().log; }
void Host::ClearLog() { detail::RT().log.clear(); }
void Host::SetLogEcho(bool toStderr) { detail::RT().echo = toStderr; }

}  // namespace simhost
