#include "cli/progress.h"

namespace vorlane {

void Progress::Show(int done, int total) {
    if (!m_interactive || total < 2) return;
    m_err << "\rframe " << done << "/" << total << std::flush;
    m_open = true;
}

void Progress::Break() {
    if (!m_open) return;
    m_err << "\n";
    m_open = false;
}

}  // namespace vorlane
