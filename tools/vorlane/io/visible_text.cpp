#include "io/visible_text.h"
#include <cstdio>

namespace vorlane {

std::string Visible(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7f) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", u);
            out += code;
        }
    }
    return out;
}

std::string VisibleLines(const std::string& text, const std::string& indent) {
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out += indent + Visible(text.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return out;
}

}  // namespace vorlane
