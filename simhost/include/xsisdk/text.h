// CString: the host's wide (UTF-16) text value, and CStringArray.
#pragma once
#include <string>
#include <vector>
#include "decl.h"

namespace XSI {

class CStringArray;

class XSISDKIMPEXP CString {
public:
    CString() = default;
    CString(const wchar_t* s);          // wide text (UTF-32 on Linux), converted to UTF-16
    CString(const char* s);             // UTF-8 text
    CString(const char16_t* s);
    explicit CString(const std::string& utf8);
    explicit CString(const std::u16string& utf16) : m_text(utf16) {}

    const std::u16string& GetUTF16() const { return m_text; }
    std::string GetAsciiString() const;  // UTF-8
    std::wstring GetWideString() const;
    ULONG Length() const { return static_cast<ULONG>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Clear() { m_text.clear(); }

    bool operator==(const CString& o) const { return m_text == o.m_text; }
    bool operator!=(const CString& o) const { return m_text != o.m_text; }
    bool operator<(const CString& o) const { return m_text < o.m_text; }
    bool IsEqualNoCase(const CString& o) const;  // ASCII letters compared without case

    CString& operator+=(const CString& o) { m_text += o.m_text; return *this; }
    CString operator+(const CString& o) const { CString r(*this); r += o; return r; }

    // Components between separators, in order; empty components are kept.
    CStringArray Split(const CString& separator) const;

private:
    std::u16string m_text;
};

class XSISDKIMPEXP CStringArray {
public:
    CStringArray() = default;
    LONG GetCount() const { return static_cast<LONG>(m_items.size()); }
    void Add(const CString& s) { m_items.push_back(s); }
    const CString& operator[](LONG i) const { return m_items[static_cast<size_t>(i)]; }
    CString& operator[](LONG i) { return m_items[static_cast<size_t>(i)]; }
    void Clear() { m_items.clear(); }

private:
    std::vector<CString> m_items;
};

}  // namespace XSI
