// CValue: the host's variant value, and CValueArray.
#pragma once
#include "xsi_decl.h"
#include "xsi_ref.h"
#include "xsi_string.h"

namespace XSI {

class CValueArray;

// Polymorphic (a virtual destructor), its type and 8-byte payload public as in the host.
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
    CValue(LONG in_val);
#if !(defined(linux) && defined(__x86_64))
    CValue(int in_val);
#endif
    CValue(double in_val);
    CValue(bool in_val);
    CValue(const CString& in_val);
    CValue(const wchar_t* in_val);
    CValue(const char* in_val);
    CValue(const CRef& in_val);
    CValue(const CRefArray& in_val);
    CValue(const CValueArray& in_val);
    CValue(siPtrType in_val);

    CValue& operator=(const CValue& in_val);
    bool operator==(const CValue& in_val) const;
    bool operator!=(const CValue& in_val) const;

    // Conversions; a value of another type gives the natural conversion or an empty result.
    operator bool() const;
    operator LONG() const;
#if !(defined(linux) && defined(__x86_64))
    operator int() const;
#endif
    operator double() const;
    operator CString() const;
    operator CRef() const;  // a string value is looked up as a full name
    operator CRefArray() const;  // a reference gives a one-element array, nothing an empty one
    operator CValueArray&() const;
    operator siPtrType() const;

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
        unsigned short usVal;
        ULONG ulVal;
        LLONG llVal;
        ULLONG ullVal;
        CValueArray* paVal;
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
