// CValue: the host's variant value, and CValueArray.
#pragma once
#include "xsi_decl.h"
#include "xsi_ref.h"
#include "xsi_string.h"

namespace XSI {

namespace MATH {
class CVector3;
}
class CValueArray;
class CLongArray;
class CFloatArray;
struct siBlobType;

// Polymorphic (a virtual destructor), its type and 8-byte payload public as in the host. The
// types DataType has no kind of their own for are kept in the nearest that holds all their
// values: (un)signed char as siInt2, unsigned short as siInt4, ULONG, LLONG and ULLONG as
// siDouble (exact up to 2^53), a CStringArray as an siArray of strings.
class SICPPSDKDECL CValue {
public:
    enum DataType {
        siEmpty = 0,
        siInt2 = 2,
        siInt4 = 3,
        siFloat = 4,
        siDouble = 5,
        siString = 8,
        siBool = 11,
        siRef = 666,
        siArray = 667,
        siPtr = 668,
        siRefArray = 669,
        siVector3 = 670,
        siLongArray = 671
    };
    typedef void* siPtrType;

    CValue();
    CValue(const CValue& in_val);
    virtual ~CValue();
    CValue(short in_val);
    CValue(unsigned short in_val);
    CValue(LONG in_val);
#if !(defined(linux) && defined(__x86_64))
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
    CValue(const MATH::CVector3& in_val);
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
    CValue& operator=(const MATH::CVector3& in_val);
    CValue& operator=(siPtrType in_val);
    CValue& operator=(const CStringArray& in_val);

    // Equal: the same type and the same content. The plain-value forms compare with a value made of it.
    bool operator==(const CValue& in_val) const;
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
    bool operator!=(const CValue& in_val) const;
    // Numbers (and booleans) by value, strings in character order; any other pair is not ordered.
    bool operator<(const CValue& in_val) const;
    bool operator>(const CValue& in_val) const;

    // Conversions; a value of another type gives the natural conversion or an empty result.
    // Numbers out of an integer type's range give its nearest end.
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
    operator CRef() const;  // a string value is looked up as a full name
    operator CRefArray() const;  // a reference gives a one-element array, nothing an empty one
    operator CValueArray&() const;
    operator CLongArray&() const;
    operator MATH::CVector3() const;
    operator siPtrType() const;
    operator CStringArray&() const;  // an array's items as text

    void ChangeType(DataType in_type, const CValue* in_pSrc = NULL);
    void Clear();
    CString GetAsText() const;  // numbers in the host's decimal text form ("1", "0.5")
    bool IsEmpty() const { return m_t == siEmpty; }

    // A string, array or list value owns what m_u points to.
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
    DataType m_t;
};

class SICPPSDKDECL CValueArray {
public:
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
