// CValue: the host's variant value, and CValueArray.
#pragma once
#include <memory>
#include <vector>
#include "decl.h"
#include "ref.h"
#include "text.h"

namespace XSI {

// Carries one value of varying type between host and plug-in, and lists of such values. CValue
// keeps a type tag beside separate fields for the kinds of content, not a union, so the implicit
// copy is enough. Declaring CValueArray first lets a CValue hold an array whose elements are again
// CValues.
class CValueArray;

class XSISDKIMPEXP CValue {
public:
    enum DataType : LONG { siEmpty = 0, siBool, siInt4, siDouble, siString, siRef, siArray, siRefArray, siPtr };

    CValue() = default;
    CValue(bool v);
    CValue(int v);
    // Without this overload a long argument would be ambiguous, as its conversions to int, double
    // and bool rank equally.
    CValue(long v);
    CValue(double v);
    CValue(const CString& v);
    CValue(const wchar_t* v);
    CValue(const char* v);
    CValue(const CRef& v);
    CValue(const CValueArray& v);
    CValue(const CRefArray& v);
    CValue(void* v);

    DataType GetType() const { return m_type; }
    bool IsEmpty() const { return m_type == siEmpty; }

    // Conversions; a value of another type gives the natural conversion or an empty result.
    operator bool() const;
    operator LONG() const;
    operator double() const;
    operator CString() const;
    operator CRef() const;
    operator CValueArray() const;
    operator CRefArray() const;
    operator void*() const;

    CString GetAsText() const;  // numbers in the host's decimal text form ("1", "0.5")
    bool operator==(const CValue& o) const;
    bool operator!=(const CValue& o) const { return !(*this == o); }

private:
    DataType m_type = siEmpty;
    bool m_bool = false;
    LONG m_long = 0;
    double m_double = 0.0;
    // The class declares no destructor, so the memory behind this pointer is not released with the
    // value.
    void* m_ptr = nullptr;
    CString m_string;
    CRef m_ref;
    // CValueArray is still incomplete here, which a shared_ptr allows and a direct member would
    // not. Copies of a value share the list, and const keeps one copy from changing it under
    // another.
    std::shared_ptr<const CValueArray> m_array;
    std::shared_ptr<const CRefArray> m_refs;
};

class XSISDKIMPEXP CValueArray {
public:
    CValueArray() = default;
    explicit CValueArray(LONG count) : m_items(count > 0 ? static_cast<size_t>(count) : 0u) {}
    LONG GetCount() const { return static_cast<LONG>(m_items.size()); }
    void Add(const CValue& v) { m_items.push_back(v); }
    const CValue& operator[](LONG i) const { return m_items[static_cast<size_t>(i)]; }
    CValue& operator[](LONG i) { return m_items[static_cast<size_t>(i)]; }
    void Resize(LONG count) { m_items.resize(count > 0 ? static_cast<size_t>(count) : 0u); }
    void Clear() { m_items.clear(); }

private:
    std::vector<CValue> m_items;
};

}  // namespace XSI
