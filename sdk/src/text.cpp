// CString: wide text, read from and written as UTF-8 where 8-bit text is asked for.
#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>
#include "xsi_string.h"
#include "xsi_value.h"

namespace XSI {
namespace {

const char32_t kReplacement = 0xFFFD;

// Replaces surrogates and values above 0x10FFFF, so callers may pass any decoded number.
void AppendCodePoint(std::wstring& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    // A 16-bit wchar_t needs a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper bits
    // 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00. A wider wchar_t takes the code point
    // whole.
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
        // The lead byte tells how many bytes follow. A stray continuation byte, or one from 0xF8
        // up, yields -1 and costs one replacement character.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) { AppendCodePoint(out, kReplacement); ++p; continue; }
        // Keeps the payload bits of the lead byte; each following byte adds six more. For E2 82
        // AC, c goes from 0x2 to 0x82 to 0x20AC, the euro sign.
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        int i = 1;
        for (; i <= extra; ++i) {
            // The end test comes first so that a sequence cut off by the count is not read past
            // its end.
            if (p + i >= end || (p[i] & 0xC0) != 0x80) break;
            c = (c << 6) | (p[i] & 0x3F);
        }
        // Skips only the bytes that fitted, so the one that broke the sequence is read again as a
        // new start: E2 82 41 gives one replacement character and then A.
        if (i <= extra) { AppendCodePoint(out, kReplacement); p += i; continue; }
        // The smallest code point that needs each length. C0 80 decodes to 0, below 0x80, so it
        // becomes a replacement character and not a hidden NUL.
        static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        AppendCodePoint(out, c < kMin[extra] ? kReplacement : c);  // overlong forms are not text
        p += extra + 1;
    }
    return out;
}

// Stops at a NUL or at the count, whichever comes first.
std::wstring FromWide(const wchar_t* s, std::size_t count) {
    std::wstring out;
    if (!s) return out;
    for (std::size_t i = 0; i < count && s[i]; ++i) out.push_back(s[i]);
    return out;
}

// Expects a valid code point; ToUtf8 has replaced the others beforehand. 0x20AC takes the
// three-byte branch and becomes E2 82 AC.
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
    // Exact for ASCII; other text makes the string grow as it goes.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = static_cast<char32_t>(s[i]);
        // Joins a surrogate pair where wchar_t has 16 bits: D83D DE00 becomes 0x10000 + 0xF400 +
        // 0x200 = 0x1F600. The extra ++i steps over the second half.
        if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() &&
            static_cast<char32_t>(s[i + 1]) >= 0xDC00 && static_cast<char32_t>(s[i + 1]) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(s[i + 1]) - 0xDC00);
            ++i;
        } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            // A surrogate without its partner has no UTF-8 form.
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

// Folds A to Z only and ignores the locale, so accented letters keep their case here, in
// EqualNoCase and in Lower.
wchar_t LowerAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }
wchar_t UpperAscii(wchar_t c) { return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

bool EqualNoCase(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// The largest size_t, used as a count that never stops the reading before the NUL does.
const std::size_t kAll = static_cast<std::size_t>(-1);

}  // namespace

// The text, and its UTF-8 copy made when asked for. No data at all is the empty string.
struct CString::StringData {
    // The authoritative text; ascii is rebuilt from it at each GetAsciiString and is stale in
    // between.
    std::wstring text;
    std::string ascii;
};

namespace {

// Stands in for the text of a string without data, so that SIMSDK_TEXT can yield a reference in
// both cases and copy nothing.
const std::wstring kEmpty;

// A template so that the members, which may name the private type, say which one.
template <class Data>
Data* DataOf(std::wstring text) {
    // Empty text gets no allocation; the members treat a null m_pData as empty text.
    return text.empty() ? nullptr : new Data{std::move(text), std::string()};
}

}  // namespace

#define SIMSDK_TEXT(s) ((s).m_pData ? (s).m_pData->text : kEmpty)

CString::CString() : m_pData(nullptr) {}
CString::CString(const CString& in_str) : m_pData(DataOf<StringData>(SIMSDK_TEXT(in_str))) {}
CString::CString(const wchar_t* in_str) : m_pData(DataOf<StringData>(FromWide(in_str, kAll))) {}
CString::CString(const wchar_t* in_str, ULONG in_count) : m_pData(DataOf<StringData>(FromWide(in_str, in_count))) {}
CString::CString(const char* in_str) : m_pData(DataOf<StringData>(FromUtf8(in_str, kAll))) {}
CString::CString(const char* in_str, ULONG in_count) : m_pData(DataOf<StringData>(FromUtf8(in_str, in_count))) {}
// Takes whatever text the value gives for itself.
CString::CString(const CValue& in_val) : CString(in_val.GetAsText()) {}
CString::~CString() { delete m_pData; }

const wchar_t* CString::GetWideString() const { return SIMSDK_TEXT(*this).c_str(); }

const char* CString::GetAsciiString() const {
    if (!m_pData) return "";
    // Converted anew at each call, since the text may have changed. The returned pointer belongs
    // to this string and holds until the next call, a change that replaces the data, or
    // destruction; callers that need it longer must copy it.
    m_pData->ascii = ToUtf8(m_pData->text);
    return m_pData->ascii.c_str();
}

// Reads UTF-8 despite the name. Malformed bytes become replacement characters, so it reports OK
// for them as well.
CStatus CString::PutAsciiString(const char* in_str) {
    *this = CString(in_str);
    return CStatus::OK;
}

ULONG CString::Length() const { return static_cast<ULONG>(SIMSDK_TEXT(*this).size()); }
bool CString::IsEmpty() const { return SIMSDK_TEXT(*this).empty(); }
void CString::Clear() {
    delete m_pData;
    m_pData = nullptr;
}

CString& CString::operator=(const CString& in_str) {
    if (this != &in_str) {
        // Copies before deleting, so a failed allocation leaves the old text in place.
        StringData* copy = DataOf<StringData>(SIMSDK_TEXT(in_str));
        delete m_pData;
        m_pData = copy;
    }
    return *this;
}
CString& CString::operator=(const wchar_t* in_str) { return *this = CString(in_str); }
CString& CString::operator=(const char* in_str) { return *this = CString(in_str); }

bool CString::operator==(const CString& in_str) const { return SIMSDK_TEXT(*this) == SIMSDK_TEXT(in_str); }
// The pointer overloads build a temporary CString, so a null pointer compares equal to the empty
// string, and 8-bit text is decoded as UTF-8 before comparing.
bool CString::operator==(const wchar_t* in_str) const { return *this == CString(in_str); }
bool CString::operator==(const char* in_str) const { return *this == CString(in_str); }
bool CString::operator!=(const CString& in_str) const { return !(*this == in_str); }
bool CString::operator!=(const wchar_t* in_str) const { return !(*this == in_str); }
bool CString::operator!=(const char* in_str) const { return !(*this == in_str); }

bool CString::IsEqualNoCase(const CString& in_str) const { return EqualNoCase(SIMSDK_TEXT(*this), SIMSDK_TEXT(in_str)); }
bool CString::IsEqualNoCase(const wchar_t* in_str) const { return IsEqualNoCase(CString(in_str)); }
bool CString::IsEqualNoCase(const char* in_str) const { return IsEqualNoCase(CString(in_str)); }

CString& CString::operator+=(const CString& in_str) {
    // Returning early keeps a string without data free of an allocation.
    if (in_str.IsEmpty()) return *this;
    const std::wstring tail = SIMSDK_TEXT(in_str);  // in_str may be this
    if (!m_pData) m_pData = new StringData();
    m_pData->text += tail;
    return *this;
}
CString& CString::operator+=(const wchar_t* in_str) { return *this += CString(in_str); }
CString& CString::operator+=(const char* in_str) { return *this += CString(in_str); }
CString& CString::operator+=(const wchar_t in_char) {
    if (!m_pData) m_pData = new StringData();
    m_pData->text.push_back(in_char);
    return *this;
}
// Goes through the UTF-8 reader: a byte from 0x80 up is malformed on its own and appends a
// replacement character, and a NUL appends nothing.
CString& CString::operator+=(const char in_char) {
    const char text[2] = {in_char, 0};
    return *this += CString(text);
}

// The operators work on a temporary copy, so neither operand changes.
CString CString::operator+(const CString& in_str) const { return CString(*this) += in_str; }
CString CString::operator+(const wchar_t* in_str) const { return CString(*this) += in_str; }
CString CString::operator+(const char* in_str) const { return CString(*this) += in_str; }
CString CString::operator+(const wchar_t in_char) const { return CString(*this) += in_char; }
CString CString::operator+(const char in_char) const { return CString(*this) += in_char; }

CString operator+(const wchar_t* in_left, const CString& in_right) { return CString(in_left) += in_right; }
CString operator+(const char* in_left, const CString& in_right) { return CString(in_left) += in_right; }
// Starts from an empty string so that the character is appended as text by the member operators.
CString operator+(wchar_t in_left, const CString& in_right) { return CString() + in_left + in_right; }
CString operator+(char in_left, const CString& in_right) { return CString() + in_left + in_right; }

// Cuts at each delimiter and keeps empty parts: "a,,b" at "," gives "a", "" and "b", and "a,"
// gives "a" and "". Empty text gives no parts at all.
CStringArray CString::Split(const CString& in_delimiter) const {
    CStringArray parts;
    const std::wstring& sep = SIMSDK_TEXT(in_delimiter);
    const std::wstring& text = SIMSDK_TEXT(*this);
    if (text.empty()) return parts;
    // An empty delimiter would match at every position without moving start, and the loop would
    // not end; a space is used in its place.
    if (sep.empty()) return Split(CString(L" "));
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        const std::wstring part = text.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start);
        parts.Add(CString(part.c_str(), static_cast<ULONG>(part.size())));
        if (at == std::wstring::npos) return parts;
        // At most the text's size, so the next substr cannot throw; a delimiter at the very end
        // yields a last empty part.
        start = at + sep.size();
    }
}

wchar_t CString::operator[](ULONG in_index) const {
    const std::wstring& text = SIMSDK_TEXT(*this);
    // An index past the end reads as NUL, which GetAt passes on.
    return in_index < text.size() ? text[in_index] : L'\0';
}
char CString::GetAt(ULONG in_index) const {
    const wchar_t c = (*this)[in_index];
    // Only ASCII fits one char here; the cast to unsigned also turns a negative wchar_t into a
    // large value, so it reads as '?'.
    return static_cast<unsigned long>(c) < 0x80 ? static_cast<char>(c) : '?';
}

ULONG CString::FindString(const CString& in_str, ULONG in_offset) const {
    const std::size_t at = SIMSDK_TEXT(*this).find(SIMSDK_TEXT(in_str), in_offset);
    // UINT_MAX means not found, which includes an offset past the end; 0 is a match at the start.
    return at == std::wstring::npos ? UINT_MAX : static_cast<ULONG>(at);
}

CString CString::GetSubString(ULONG in_offset, ULONG in_count) const {
    const std::wstring& text = SIMSDK_TEXT(*this);
    if (in_offset >= text.size()) return CString();
    // Cuts the count to what is left: offset 3 and count 10 in "hello" give "lo".
    const std::size_t count = std::min<std::size_t>(in_count, text.size() - in_offset);
    return CString(text.c_str() + in_offset, static_cast<ULONG>(count));
}

void CString::Lower() {
    if (m_pData)
        for (wchar_t& c : m_pData->text) c = LowerAscii(c);
}

void CString::Upper() {
    if (m_pData)
        for (wchar_t& c : m_pData->text) c = UpperAscii(c);
}

// Compares wchar_t units in order, with regard to case and none to the locale: "Z" sorts before
// "a".
bool CString::operator<(const CString& in_str) const { return SIMSDK_TEXT(*this) < SIMSDK_TEXT(in_str); }
bool CString::operator>(const CString& in_str) const { return SIMSDK_TEXT(*this) > SIMSDK_TEXT(in_str); }

#undef SIMSDK_TEXT

namespace {
using Strings = std::vector<CString>;
// Creates the vector on first write; until then a null pointer is an empty array.
Strings& ItemsOf(void*& ptr) {
    if (!ptr) ptr = new Strings();
    return *static_cast<Strings*>(ptr);
}
}  // namespace

CStringArray::CStringArray(LONG in_size) : m_ptr(in_size > 0 ? new Strings(static_cast<std::size_t>(in_size)) : nullptr) {}
// Copies all the strings at once; nothing is shared between string arrays, unlike CRefArray.
CStringArray::CStringArray(const CStringArray& in_array)
    : m_ptr(in_array.m_ptr ? new Strings(*static_cast<const Strings*>(in_array.m_ptr)) : nullptr) {}
CStringArray::~CStringArray() { delete static_cast<Strings*>(m_ptr); }
CStringArray& CStringArray::operator=(const CStringArray& in_array) {
    if (this != &in_array) {
        // Built before the old vector is deleted, so an exception leaves this array unchanged.
        Strings* copy = in_array.m_ptr ? new Strings(*static_cast<const Strings*>(in_array.m_ptr)) : nullptr;
        delete static_cast<Strings*>(m_ptr);
        m_ptr = copy;
    }
    return *this;
}
LONG CStringArray::GetCount() const { return m_ptr ? static_cast<LONG>(static_cast<const Strings*>(m_ptr)->size()) : 0; }
CStatus CStringArray::Add(const CString& in_item) {
    ItemsOf(m_ptr).push_back(in_item);
    return CStatus::OK;
}
// Needs an index below the count, and so an array that is not empty; nothing is checked.
const CString& CStringArray::operator[](LONG in_index) const {
    return (*static_cast<const Strings*>(m_ptr))[static_cast<std::size_t>(in_index)];
}
// May create the vector but never adds elements, so the index must already exist; Add is what
// makes room.
CString& CStringArray::operator[](LONG in_index) { return ItemsOf(m_ptr)[static_cast<std::size_t>(in_index)]; }

}  // namespace XSI
