// CString (a vptr and one pointer) and CStringArray (one opaque pointer); every member in the library.
#ifndef SDKDECL_XSI_STRING_H
#define SDKDECL_XSI_STRING_H
#include <climits>
#include "xsi_status.h"

namespace XSI {

// Declares a string class that accepts and returns both wide and narrow text, and an array of such
// strings. The string keeps its contents behind a pointer to a small record, and Split links the
// two classes by returning the array. CValue is only named here, since xsi_value.h includes this
// header.
class CValue;
class CStringArray;

class SICPPSDKDECL CString {
public:
    CString();
    CString(const CString& in_str);
    CString(const wchar_t* in_str);
    CString(const wchar_t* in_str, ULONG in_count);
    CString(const char* in_str);
    CString(const char* in_str, ULONG in_count);
    // Explicit, because CValue also has a conversion to CString; an implicit constructor would
    // make such conversions ambiguous.
    explicit CString(const CValue& in_val);
    // The virtual destructor puts a vptr ahead of m_pData, so removing it would shift the field.
    virtual ~CString();

    const wchar_t* GetWideString() const;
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
    bool IsEqualNoCase(const CString& in_str) const;
    bool IsEqualNoCase(const wchar_t* in_str) const;
    bool IsEqualNoCase(const char* in_str) const;
    CString& operator+=(const CString& in_str);
    CString& operator+=(const wchar_t* in_str);
    CString& operator+=(const char* in_str);
    // The character overloads are told apart by type: L'a' comes here and 'a' goes to the next
    // one, while a plain int such as 65 converts equally well to both and is ambiguous.
    CString& operator+=(const wchar_t in_char);
    CString& operator+=(const char in_char);
    CString operator+(const CString& in_str) const;
    CString operator+(const wchar_t* in_str) const;
    CString operator+(const char* in_str) const;
    CString operator+(const wchar_t in_char) const;
    CString operator+(const char in_char) const;

    CStringArray Split(const CString& in_delimiter) const;
    // Returns a copy of the character, so text cannot be edited through it.
    wchar_t operator[](ULONG in_index) const;
    char GetAt(ULONG in_index) const;
    bool operator<(const CString& in_str) const;
    bool operator>(const CString& in_str) const;
    // The result is unsigned, so a test for a negative position can never succeed.
    ULONG FindString(const CString& in_str, ULONG in_offset = 0) const;
    CString GetSubString(ULONG in_offset = 0, ULONG in_count = UINT_MAX) const;
    void Lower();
    void Upper();

private:
    struct StringData {
        void* m_pImpl;
        wchar_t* m_pWide;
        char* m_pAsciiCopy;
    };
    StringData* m_pData;
};

// These serve expressions whose left operand is a literal or character, which cannot call a
// CString member.
CString operator+(const wchar_t* in_left, const CString& in_right);
CString operator+(wchar_t in_left, const CString& in_right);
CString operator+(const char* in_left, const CString& in_right);
CString operator+(char in_left, const CString& in_right);

class SICPPSDKDECL CStringArray {
public:
    // Not explicit, so a LONG converts silently to an array wherever a const CStringArray& is
    // expected.
    CStringArray(LONG in_size = 0);
    CStringArray(const CStringArray& in_array);
    ~CStringArray();
    CStringArray& operator=(const CStringArray& in_array);
    LONG GetCount() const;
    CStatus Add(const CString& in_item);
    const CString& operator[](LONG in_index) const;
    // Gives a reference for changing an element in place; a const array yields a read-only one.
    CString& operator[](LONG in_index);

private:
    void* m_ptr;
};

}  // namespace XSI

#endif
