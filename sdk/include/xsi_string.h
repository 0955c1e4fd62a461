// CString: the host's wide text value, and CStringArray.
#pragma once
#include "xsi_status.h"

namespace XSI {

// Declared, not included: xsi_value.h includes this header, so including it here would be
// circular, and the constructor below needs only a reference.
class CValue;
// Split returns this type by value, which a declaration may do while the type is incomplete;
// callers of Split need the full class further down.
class CStringArray;

class SICPPSDKDECL CString {
public:
    CString();
    CString(const CString& in_str);
    // Together with the const char* overload this makes CString(nullptr) ambiguous, so a null
    // argument must be cast to one of the two pointer types.
    CString(const wchar_t* in_str);
    CString(const wchar_t* in_str, ULONG in_count);
    // 8-bit text is read as UTF-8.
    CString(const char* in_str);
    CString(const char* in_str, ULONG in_count);
    // Explicit because CValue has its own operator CString: if both were implicit, CString s =
    // value would be ambiguous. As it stands, that form uses the CValue operator.
    explicit CString(const CValue& in_val);
    virtual ~CString();

    const wchar_t* GetWideString() const;
    // UTF-8; valid until the string next changes.
    const char* GetAsciiString() const;
    CStatus PutAsciiString(const char* in_str);
    ULONG Length() const;
    bool IsEmpty() const;
    void Clear();

    CString& operator=(const CString& in_str);
    CString& operator=(const wchar_t* in_str);
    CString& operator=(const char* in_str);
    bool operator==(const CString& in_str) const;
    bool operator==(const wchar_t* in_str) const;
    bool operator==(const char* in_str) const;
    bool operator!=(const CString& in_str) const;
    bool operator!=(const wchar_t* in_str) const;
    bool operator!=(const char* in_str) const;
    // ASCII letters compared without case.
    bool IsEqualNoCase(const CString& in_str) const;
    bool IsEqualNoCase(const wchar_t* in_str) const;
    bool IsEqualNoCase(const char* in_str) const;
    CString& operator+=(const CString& in_str);
    CString& operator+=(const wchar_t* in_str);
    CString& operator+=(const char* in_str);
    // The wide and narrow character overloads are both exact matches for their own type only; an
    // int, as in text += 65, converts equally well to either and does not compile.
    CString& operator+=(const wchar_t in_char);
    CString& operator+=(const char in_char);
    CString operator+(const CString& in_str) const;
    CString operator+(const wchar_t* in_str) const;
    CString operator+(const char* in_str) const;
    CString operator+(const wchar_t in_char) const;
    CString operator+(const char in_char) const;

    // Components between delimiters, in order; empty components are kept. An empty delimiter
    // is a space; the empty string has no components.
    CStringArray Split(const CString& in_delimiter) const;
    wchar_t operator[](ULONG in_index) const;  // L'\0' past the end
    char GetAt(ULONG in_index) const;          // '\0' past the end, '?' for a character beyond ASCII
    bool operator<(const CString& in_str) const;
    bool operator>(const CString& in_str) const;
    // The first position at or after the offset where the text occurs; UINT_MAX when nowhere.
    // The empty text occurs at every position up to the length.
    ULONG FindString(const CString& in_str, ULONG in_offset = 0) const;
    // At most `count` characters from the offset on; empty when the offset is past the end.
    CString GetSubString(ULONG in_offset = 0, ULONG in_count = UINT_MAX) const;
    // ASCII letters only.
    void Lower();
    void Upper();

private:
    // The text and its 8-bit copy; none for the empty string.
    struct StringData;
    StringData* m_pData;
};

SICPPSDKDECL CString operator+(const wchar_t* in_left, const CString& in_right);
SICPPSDKDECL CString operator+(wchar_t in_left, const CString& in_right);
SICPPSDKDECL CString operator+(const char* in_left, const CString& in_right);
SICPPSDKDECL CString operator+(char in_left, const CString& in_right);

class SICPPSDKDECL CStringArray {
public:
    CStringArray(LONG in_size = 0);
    CStringArray(const CStringArray& in_array);
    ~CStringArray();
    CStringArray& operator=(const CStringArray& in_array);
    LONG GetCount() const;
    CStatus Add(const CString& in_item);
    const CString& operator[](LONG in_index) const;
    CString& operator[](LONG in_index);

private:
    void* m_ptr;
};

}  // namespace XSI
