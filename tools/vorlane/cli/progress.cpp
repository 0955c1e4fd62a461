#include "cli/progress.h"

namespace vorlane {

void Progress::Show(int done, int total) {
    if (!m_interactive || total < 2) return;
    if (!m_open && std::chrono::steady_clock::now() - m_start < std::chrono::seconds(1)) return;
    m_err << "\rframe " << done << "/" << total << " (" << (100L * done / total) << " %)" << std::flush;
    m_open = true;
}

void Progress::Break() {
    if (!m_open) return;
    m_err << "\n";
    m_open = false;
}

}  // namespace vorlane
