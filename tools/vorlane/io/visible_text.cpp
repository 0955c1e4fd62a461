/*
 * Turns text of unknown origin into text that can be shown on one line. Visible goes through the
 * bytes, copies printable ASCII and the sequences PrintableSequence accepts, and escapes the rest.
 * VisibleLines splits at newlines first, so that those still break lines while other control
 * characters are escaped.
 */
#include "io/visible_text.h"
#include <cstdio>

namespace vorlane {

namespace {

// The length of the well-formed UTF-8 sequence at text[i] that is no C1 control (U+0080 to
// U+009F, which terminals obey as they obey ESC), or 0.
size_t PrintableSequence(const std::string& text, size_t i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte sets the length. 0x80 to 0xbf are continuation bytes and 0xc0 and 0xc1 could
    // only start overlong forms, so all of these give 0.
    const size_t n = lead >= 0xf0 && lead <= 0xf4 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 && lead < 0xe0 ? 2 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return 0;
    const unsigned char second = static_cast<unsigned char>(text[i + 1]);
    // The bytes c2 9b (U+009B) are refused and Visible writes \xc2\x9b, while c2 a0 (U+00A0)
    // passes.
    if (lead == 0xc2 && second < 0xa0) return 0;                       // C1 controls
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second >= 0x90) ||
        (lead == 0xed && second >= 0xa0))
        return 0;                                                      // overlong, surrogates, past U+10FFFF
    return n;
}

}  // namespace

std::string Visible(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f) {
            out += c;
        } else if (const size_t n = u >= 0x80 ? PrintableSequence(text, i) : 0) {
            out.append(text, i, n);
            // The loop adds the last one, so a three-byte character moves i on by 2 here.
            i += n - 1;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            // Four characters such as \x1b and the terminating zero.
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
        // A last line without a newline gets one, and a final newline adds no empty line: "a\nb"
        // and "a\nb\n" give the same two lines.
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out += indent + Visible(text.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return out;
}

}  // namespace vorlane
