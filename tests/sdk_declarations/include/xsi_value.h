// CValue (polymorphic: a vptr, the public union m_u and type m_t) and CValueArray (one opaque
// pointer). Inline as in the real header: IsEmpty and the comparisons with a plain value, each
// through a temporary CValue and the library's comparison of two values.
#ifndef SDKDECL_XSI_VALUE_H
#define SDKDECL_XSI_VALUE_H
#include "xsi_decl.h"
#include "xsi_ref.h"
#include "xsi_string.h"

namespace XSI {

namespace MATH {
// Declares a tagged variant that converts to and from plain numbers, strings, references and
// arrays, and the array that holds such variants. A value sits in the public union m_u with its
// tag in m_t; constructors and assignments take plain types in, and conversion operators give them
// back. Comparisons with == on a plain type build a temporary variant and end in the one library
// comparison. The two classes mention each other, which the forward declarations here make
// possible.
class CVector3;
}
// CValue uses these classes only in pointers, references and function declarations, so incomplete
// types are enough; a by-value member would need the full definition.
class CValueArray;
class CLongArray;
class CFloatArray;
struct siBlobType;

class SICPPSDKDECL CValue {
public:
    // There are fewer tags than constructor types: LLONG, CFloatArray and CStringArray, for
    // instance, have no enumerator of their own. The tag therefore cannot be read off the C++ type
    // that was passed in.
    enum DataType {
        siEmpty = 0, siInt2 = 2, siInt4 = 3, siFloat = 4, siDouble = 5, siString = 8, siBool = 11,
        siRef = 666, siArray = 667, siPtr = 668, siRefArray = 669, siVector3 = 670, siLongArray = 671
    };
    typedef void* siPtrType;

    CValue();
    CValue(const CValue& in_val);
    virtual ~CValue();
    CValue(short in_val);
    CValue(unsigned short in_val);
    CValue(LONG in_val);
#if !(defined(linux) && defined(__x86_64))
    // Left out on 64-bit Linux. Where LONG is itself int, this would declare the LONG constructor
    // twice, which C++ rejects. The assignment, comparison and conversion for int sit under the
    // same condition, so all four must change together.
    CValue(int in_val);
#endif
    CValue(ULONG in_val);
    CValue(LLONG in_val);
    CValue(ULLONG in_val);
    CValue(float in_val);
    CValue(double in_val);
    CValue(bool in_val);
    CValue(const CString& in_val);
    CValue(const wchar_t* in_val);
    CValue(const char* in_val);
    CValue(const CRef& in_val);
    CValue(const CRefArray& in_val);
    CValue(signed char in_val);
    CValue(unsigned char in_val);
    CValue(const CValueArray& in_val);
    CValue(const CLongArray& in_val);
    CValue(const CFloatArray& in_val);
    CValue(const MATH::CVector3& in_val);
    // A pointer to a non-const object of another type also lands here, since conversion to void*
    // ranks above conversion to bool. A pointer to a const object cannot drop its const and
    // selects the bool constructor instead.
    CValue(siPtrType in_val);
    CValue(const CStringArray& in_val);

    CValue& operator=(const CValue& in_val);
    CValue& operator=(short in_val);
    CValue& operator=(unsigned short in_val);
    CValue& operator=(LONG in_val);
#if !(defined(linux) && defined(__x86_64))
    CValue& operator=(int in_val);
#endif
    CValue& operator=(ULONG in_val);
    CValue& operator=(LLONG in_val);
    CValue& operator=(ULLONG in_val);
    CValue& operator=(float in_val);
    CValue& operator=(double in_val);
    CValue& operator=(bool in_val);
    CValue& operator=(const CString& in_val);
    CValue& operator=(const wchar_t* in_val);
    CValue& operator=(const char* in_val);
    CValue& operator=(const CRef& in_val);
    CValue& operator=(const CRefArray& in_val);
    CValue& operator=(signed char in_val);
    CValue& operator=(unsigned char in_val);
    CValue& operator=(const CValueArray& in_val);
    CValue& operator=(const CLongArray& in_val);
    CValue& operator=(const CFloatArray& in_val);
    CValue& operator=(const MATH::CVector3& in_val);
    CValue& operator=(siPtrType in_val);
    CValue& operator=(const CStringArray& in_val);

    bool operator==(const CValue& in_val) const;
    // The explicit CValue is what selects the library comparison. Passing in_val on unchanged
    // would choose this same overload again and recurse without end; the same holds for the
    // overloads below.
    bool operator==(short in_val) const { return *this == CValue(in_val); }
    bool operator==(unsigned short in_val) const { return *this == CValue(in_val); }
    bool operator==(LONG in_val) const { return *this == CValue(in_val); }
#if !(defined(linux) && defined(__x86_64))
    bool operator==(int in_val) const { return *this == CValue(in_val); }
#endif
    bool operator==(ULONG in_val) const { return *this == CValue(in_val); }
    bool operator==(LLONG in_val) const { return *this == CValue(in_val); }
    bool operator==(ULLONG in_val) const { return *this == CValue(in_val); }
    bool operator==(float in_val) const { return *this == CValue(in_val); }
    bool operator==(double in_val) const { return *this == CValue(in_val); }
    bool operator==(bool in_val) const { return *this == CValue(in_val); }
    bool operator==(signed char in_val) const { return *this == CValue(in_val); }
    bool operator==(unsigned char in_val) const { return *this == CValue(in_val); }
    bool operator==(const CString& in_val) const { return *this == CValue(in_val); }
    bool operator==(const wchar_t* in_val) const { return *this == CValue(in_val); }
    bool operator==(const char* in_val) const { return *this == CValue(in_val); }
    bool operator==(const CRef& in_val) const { return *this == CValue(in_val); }
    bool operator==(const CRefArray& in_val) const { return *this == CValue(in_val); }
    bool operator==(const MATH::CVector3& in_val) const { return *this == CValue(in_val); }
    bool operator==(const CStringArray& in_val) const { return *this == CValue(in_val); }
    // Unlike ==, these three have no plain-value overloads, so a caller wraps a plain operand in a
    // CValue to name the comparison it wants.
    bool operator!=(const CValue& in_val) const;
    bool operator<(const CValue& in_val) const;
    bool operator>(const CValue& in_val) const;

    operator short() const;
    operator unsigned short() const;
    operator LONG() const;
#if !(defined(linux) && defined(__x86_64))
    operator int() const;
#endif
    operator ULONG() const;
    operator LLONG() const;
    operator ULLONG() const;
    operator float() const;
    operator double() const;
    operator bool() const;
    operator signed char() const;
    operator unsigned char() const;
    operator CString() const;
    operator CRef() const;
    operator CRefArray() const;
    // The method is const but the reference is not, so a caller can obtain a writable array even
    // from a const CValue.
    operator CValueArray&() const;
    operator CLongArray&() const;
    operator CFloatArray&() const;
    // Returning an incomplete type is allowed in a declaration, but code that calls this
    // conversion needs the full CVector3 definition.
    operator MATH::CVector3() const;
    operator siPtrType() const;
    operator siBlobType&() const;
    operator CStringArray&() const;

    void ChangeType(DataType in_type, const CValue* in_pSrc = NULL);
    void Clear();
    CString GetAsText() const;
    // Looks at the tag alone. Writing to m_u directly does not change the answer unless m_t is set
    // too.
    bool IsEmpty() const { return m_t == siEmpty; }

    // The members are all scalars or pointers, so the union itself runs no constructor or
    // destructor. Copying its bits would copy a pointer and not the object behind it.
    union {
        short sVal;
        LONG lVal;
        float fVal;
        double dblVal;
        bool boolVal;
        wchar_t* pwcVal;
        siPtrType pVal;
        signed char cVal;
        unsigned char ucVal;
        unsigned short usVal;
        ULONG ulVal;
        LLONG llVal;
        ULLONG ullVal;
        CValueArray* paVal;
        CLongArray* plaVal;
        CFloatArray* pfaVal;
        CStringArray* psaVal;
        siBlobType* pblobVal;
        MATH::CVector3* pv3Val;
    } m_u;
    // Follows the union, so on a 64-bit build the layout is 8 bytes of vptr, 8 of union, 4 of tag
    // and 4 of padding, 24 in all. Callers read both members directly, so their order is part of
    // the binary interface.
    DataType m_t;
};

class SICPPSDKDECL CValueArray {
public:
    // The default argument makes this the default constructor as well. It is not explicit, so a
    // LONG converts implicitly to a CValueArray.
    CValueArray(LONG in_size = 0);
    CValueArray(const CValueArray& in_array);
    ~CValueArray();
    CValueArray& operator=(const CValueArray& in_array);
    LONG GetCount() const;
    CStatus Add(const CValue& in_item);
    CStatus Resize(LONG in_size);
    const CValue& operator[](LONG in_index) const;
    CValue& operator[](LONG in_index);

private:
    void* m_ptr;
};

}  // namespace XSI

#endif
