// Names and paths from files and the command line are data: their control characters are shown
// as escapes (\n, \x1b), so that none can start an OBJ line or steer the terminal.
#pragma once
#include <string>

namespace vorlane {

// `text` with every control character (below 0x20, 0x7f, and the C1 controls) and every byte
// that is not well-formed UTF-8 written as \n, \r, \t or \xHH.
std::string Visible(const std::string& text);

// Each line of `text` made Visible and preceded by `indent`, each ending in a newline.
std::string VisibleLines(const std::string& text, const std::string& indent);

}  // namespace vorlane
