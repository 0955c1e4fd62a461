// CString: wide text, read from and written as UTF-8 where 8-bit text is asked for.
#include <algorithm>
#include <cwchar>
#include "xsi_string.h"
#include "xsi_value.h"

namespace XSI {
namespace {

const char32_t kReplacement = 0xFFFD;

void AppendCodePoint(std::wstring& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (sizeof(wchar_t) == 2 && c >= 0x10000) {
        c -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<wchar_t>(c));
    }
}

// At most `count` bytes of UTF-8 (up to a NUL); malformed sequences read as the replacement character.
std::wstring FromUtf8(const char* s, std::size_t count) {
    std::wstring out;
    if (!s) return out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    std::size_t n = 0;
    while (n < count && p[n]) ++n;
    const unsigned char* end = p + n;
    while (p < end) {
        unsigned char b = *p;
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) { AppendCodePoint(out, kReplacement); ++p; continue; }
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        int i = 1;
        for (; i <= extra; ++i) {
            if (p + i >= end || (p[i] & 0xC0) != 0x80) break;
            c = (c << 6) | (p[i] & 0x3F);
        }
        if (i <= extra) { AppendCodePoint(out, kReplacement); p += i; continue; }
        static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        AppendCodePoint(out, c < kMin[extra] ? kReplacement : c);  // overlong forms are not text
        p += extra + 1;
    }
    return out;
}

std::wstring FromWide(const wchar_t* s, std::size_t count) {
    std::wstring out;
    if (!s) return out;
    for (std::size_t i = 0; i < count && s[i]; ++i) out.push_back(s[i]);
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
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
}

std::string ToUtf8(const std::wstring& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = static_cast<char32_t>(s[i]);
        if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() &&
            static_cast<char32_t>(s[i + 1]) >= 0xDC00 && static_cast<char32_t>(s[i + 1]) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(s[i + 1]) - 0xDC00);
            ++i;
        } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

wchar_t LowerAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool EqualNoCase(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

const std::size_t kAll = static_cast<std::size_t>(-1);

}  // namespace

CString::CString() = default;
CString::CString(const CString& in_str) : m_text(in_str.m_text) {}
CString::CString(const wchar_t* in_str) : m_text(FromWide(in_str, kAll)) {}
CString::CString(const wchar_t* in_str, ULONG in_count) : m_text(FromWide(in_str, in_count)) {}
CString::CString(const char* in_str) : m_text(FromUtf8(in_str, kAll)) {}
CString::CString(const char* in_str, ULONG in_count) : m_text(FromUtf8(in_str, in_count)) {}
CString::CString(const CValue& in_val) : m_text(in_val.GetAsText().m_text) {}
CString::~CString() = default;

const wchar_t* CString::GetWideString() const { return m_text.c_str(); }

const char* CString::GetAsciiString() const {
    m_ascii = ToUtf8(m_text);
    return m_ascii.c_str();
}

CStatus CString::PutAsciiString(const char* in_str) {
    m_text = FromUtf8(in_str, kAll);
    return CStatus::OK;
}

ULONG CString::Length() const { return static_cast<ULONG>(m_text.size()); }
bool CString::IsEmpty() const { return m_text.empty(); }
void CString::Clear() { m_text.clear(); }

CString& CString::operator=(const CString& in_str) {
    m_text = in_str.m_text;
    return *this;
}
CString& CString::operator=(const wchar_t* in_str) { return *this = CString(in_str); }
CString& CString::operator=(const char* in_str) { return *this = CString(in_str); }

bool CString::operator==(const CString& in_str) const { return m_text == in_str.m_text; }
bool CString::operator==(const wchar_t* in_str) const { return *this == CString(in_str); }
bool CString::operator==(const char* in_str) const { return *this == CString(in_str); }
bool CString::operator!=(const CString& in_str) const { return !(*this == in_str); }
bool CString::operator!=(const wchar_t* in_str) const { return !(*this == in_str); }
bool CString::operator!=(const char* in_str) const { return !(*this == in_str); }

bool CString::IsEqualNoCase(const CString& in_str) const { return EqualNoCase(m_text, in_str.m_text); }
bool CString::IsEqualNoCase(const wchar_t* in_str) const { return IsEqualNoCase(CString(in_str)); }
bool CString::IsEqualNoCase(const char* in_str) const { return IsEqualNoCase(CString(in_str)); }

CString& CString::operator+=(const CString& in_str) {
    m_text += in_str.m_text;
    return *this;
}
CString& CString::operator+=(const wchar_t* in_str) { return *this += CString(in_str); }
CString& CString::operator+=(const char* in_str) { return *this += CString(in_str); }
CString& CString::operator+=(const wchar_t in_char) {
    m_text.push_back(in_char);
    return *this;
}
CString& CString::operator+=(const char in_char) {
    const char text[2] = {in_char, 0};
    return *this += CString(text);
}

CString CString::operator+(const CString& in_str) const { return CString(*this) += in_str; }
CString CString::operator+(const wchar_t* in_str) const { return CString(*this) += in_str; }
CString CString::operator+(const char* in_str) const { return CString(*this) += in_str; }
CString CString::operator+(const wchar_t in_char) const { return CString(*this) += in_char; }
CString CString::operator+(const char in_char) const { return CString(*this) += in_char; }

CString operator+(const wchar_t* in_left, const CString& in_right) { return CString(in_left) += in_right; }
CString operator+(const char* in_left, const CString& in_right) { return CString(in_left) += in_right; }

CStringArray CString::Split(const CString& in_delimiter) const {
    CStringArray parts;
    const std::wstring& sep = in_delimiter.m_text;
    if (sep.empty()) {
        parts.Add(*this);
        return parts;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = m_text.find(sep, start);
        const std::wstring part = m_text.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start);
        parts.Add(CString(part.c_str(), static_cast<ULONG>(part.size())));
        if (at == std::wstring::npos) return parts;
        start = at + sep.size();
    }
}

wchar_t CString::operator[](ULONG in_index) const { return in_index < m_text.size() ? m_text[in_index] : L'\0'; }
bool CString::operator<(const CString& in_str) const { return m_text < in_str.m_text; }
bool CString::operator>(const CString& in_str) const { return m_text > in_str.m_text; }

CStringArray::CStringArray(LONG in_size) : m_items(in_size > 0 ? static_cast<std::size_t>(in_size) : 0u) {}
LONG CStringArray::GetCount() const { return static_cast<LONG>(m_items.size()); }
CStatus CStringArray::Add(const CString& in_item) {
    m_items.push_back(in_item);
    return CStatus::OK;
}
const CString& CStringArray::operator[](LONG in_index) const { return m_items[static_cast<std::size_t>(in_index)]; }
CString& CStringArray::operator[](LONG in_index) { return m_items[static_cast<std::size_t>(in_index)]; }

}  // namespace XSI
