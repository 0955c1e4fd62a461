// CString: conversions between UTF-8, UTF-16 and wchar_t text, comparison and splitting.
#include "xsisdk/text.h"

namespace XSI {
namespace {

const char32_t kReplacement = 0xFFFD;

// Writes one code point as one or two UTF-16 units. Surrogate values and anything above 0x10FFFF
// become the replacement character. Example: 0x1F600 less 0x10000 is 0xF600, whose upper part 0x3D
// and lower ten bits 0x200 give D83D DE00.
void AppendUtf16(std::u16string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c >= 0x10000) {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(c));
    }
}

std::u16string FromUtf8(const char* s) {
    std::u16string out;
    if (!s) return out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    while (*p) {
        unsigned char b = *p;
        // The leading bits of the first byte tell how many continuation bytes follow. A stray
        // continuation byte (0x80 to 0xBF) or a byte from 0xF8 on gives -1 and is replaced on its
        // own.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) { AppendUtf16(out, kReplacement); ++p; continue; }
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        int i = 1;
        for (; i <= extra; ++i) {
            // The terminating zero isn't a continuation byte either, so a sequence cut off by the
            // end of the text stops here and nothing past the end is read.
            if ((p[i] & 0xC0) != 0x80) break;
            c = (c << 6) | (p[i] & 0x3F);
        }
        // Only the bytes that fitted are skipped, and the one that broke the sequence is read
        // again as a first byte: E2 82 41 gives one replacement character and then "A".
        if (i <= extra) { AppendUtf16(out, kReplacement); p += i; continue; }
        // Smallest code point that needs each length. C1 81 decodes to 0x41, which is below 0x80,
        // so it is replaced instead of becoming "A".
        static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        AppendUtf16(out, c < kMin[extra] ? kReplacement : c);  // overlong forms are not text
        p += extra + 1;
    }
    return out;
}

// Code points of UTF-16 text; an unpaired surrogate reads as the replacement character.
template <typename F>
void ForEachCodePoint(const std::u16string& s, F f) {
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            // Reverses the split in AppendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of i keeps the low half from being read as an unpaired
            // surrogate.
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        f(c);
    }
}

}  // namespace

CString::CString(const wchar_t* s) {
    if (!s) return;
    // With a two-byte wchar_t the units are already UTF-16 and are copied unchanged, unpaired
    // surrogates included. A wider wchar_t holds whole code points, which AppendUtf16 splits or
    // replaces.
    if (sizeof(wchar_t) == 2) {
        for (; *s; ++s) m_text.push_back(static_cast<char16_t>(*s));
    } else {
        for (; *s; ++s) AppendUtf16(m_text, static_cast<char32_t>(*s));
    }
}

CString::CString(const char* s) : m_text(FromUtf8(s)) {}
CString::CString(const char16_t* s) {
    if (s) m_text = s;
}
// Goes through c_str(), so the text ends at the first zero byte within the string.
CString::CString(const std::string& utf8) : m_text(FromUtf8(utf8.c_str())) {}

// The result is UTF-8, not just ASCII: 0xE9 comes out as the bytes C3 A9. An unpaired surrogate is
// written as the replacement character.
std::string CString::GetAsciiString() const {
    std::string out;
    out.reserve(m_text.size());
    ForEachCodePoint(m_text, [&out](char32_t c) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    });
    return out;
}

std::wstring CString::GetWideString() const {
    std::wstring out;
    if (sizeof(wchar_t) == 2) {
        for (char16_t c : m_text) out.push_back(static_cast<wchar_t>(c));
    } else {
        ForEachCodePoint(m_text, [&out](char32_t c) { out.push_back(static_cast<wchar_t>(c)); });
    }
    return out;
}

bool CString::IsEqualNoCase(const CString& o) const {
    if (m_text.size() != o.m_text.size()) return false;
    // Folds only A to Z, so accented letters in different case compare as different. Folding never
    // changes the length, which is why the size check can come first.
    auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    for (size_t i = 0; i < m_text.size(); ++i)
        if (lower(m_text[i]) != lower(o.m_text[i])) return false;
    return true;
}

CStringArray CString::Split(const CString& separator) const {
    CStringArray parts;
    const std::u16string& sep = separator.m_text;
    // An empty separator would match at every start without moving it forward, and the loop below
    // would never end.
    if (sep.empty()) {
        parts.Add(*this);
        return parts;
    }
    size_t start = 0;
    for (;;) {
        size_t at = m_text.find(sep, start);
        if (at == std::u16string::npos) {
            // The remainder is added even when empty, so there is one part more than there are
            // separators: "a,,b" gives "a", "" and "b", and "a," gives "a" and "".
            parts.Add(CString(m_text.substr(start)));
            return parts;
        }
        parts.Add(CString(m_text.substr(start, at - start)));
        start = at + sep.size();
    }
}

}  // namespace XSI
