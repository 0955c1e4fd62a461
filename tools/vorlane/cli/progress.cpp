/*
 * Draws one self-overwriting frame counter for interactive runs that outlast a threshold.
 */
#include "cli/progress.h"
#include <cmath>
#include <cstdlib>

namespace vorlane {
namespace {

// Anything but a finite number of seconds from 0 on keeps the default second.
std::chrono::steady_clock::duration ProgressThreshold() {
    double seconds = 1.0;
    if (const char* text = std::getenv(kProgressAfterVariable)) {
        char* end = nullptr;
        const double given = std::strtod(text, &end);
        // An empty text or trailing characters, as in "2s", are rejected; the upper bound keeps
        // the conversion to clock ticks from overflowing.
        if (end != text && *end == '\0' && std::isfinite(given) && given >= 0.0 && given < 1e9) seconds = given;
    }
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

Progress::Progress(std::ostream& err, bool interactive)
    : m_err(err), m_interactive(interactive), m_start(std::chrono::steady_clock::now()), m_after(ProgressThreshold()) {}

void Progress::Show(int done, int total) {
    if (!m_interactive || total < 2) return;
    // The threshold only delays the first drawing; an open line keeps updating.
    if (!m_open && std::chrono::steady_clock::now() - m_start < m_after) return;
    // Multiplying first keeps the integer percentage: 1 of 3 gives 33, not 0.
    m_err << "\rframe " << done << "/" << total << " (" << (100L * done / total) << " %)" << std::flush;
    m_open = true;
}

void Progress::Break() {
    if (!m_open) return;
    m_err << "\n";
    m_open = false;
}

}  // namespace vorlane
