// CValue: construction from every supported type and the natural conversions between them.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "number_text.h"
#include "sdk_access.h"
#include "xsi_longarray.h"
#include "xsi_value.h"
#include "xsi_vector3.h"

namespace XSI {
namespace {

using simhost::detail::NumberText;

// Toward zero; NaN is 0 and a number out of range the nearest end of T's.
template <class T>
T Clamped(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (v <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(v);
}

std::string FloatText(float v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(v));
    if (std::strtof(buffer, nullptr) != v) std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return buffer;
}

LONG ToLong(double v) { return Clamped<LONG>(v); }

// Reads a leading number and ignores what follows, so "12abc" is 12. Text with no number at its
// start, "false" included, is 0.
double ParseNumber(const CString& s) {
    const std::string text = s.GetAsciiString();
    if (text == "true" || text == "True") return 1.0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 0.0 : v;
}

CValueArray StringValues(const CStringArray& strings) {
    CValueArray items;
    for (LONG i = 0; i < strings.GetCount(); ++i) items.Add(CValue(strings[i]));
    return items;
}

// A list value: the references, and their conversion to values when that is asked for.
struct RefList {
    CRefArray refs;
    // Kept with the value because the array conversion returns a reference, which must outlive the
    // call.
    CValueArray values;
};

CString& StringOf(const CValue& v) { return *static_cast<CString*>(v.m_u.pVal); }
bool IsNumber(CValue::DataType t) {
    return t == CValue::siInt2 || t == CValue::siInt4 || t == CValue::siFloat || t == CValue::siDouble || t == CValue::siBool;
}
CRef RefIn(const CValue& v) { return SdkAccess::FromBits(reinterpret_cast<std::uintptr_t>(v.m_u.pVal)); }
RefList& ListOf(const CValue& v) { return *static_cast<RefList*>(v.m_u.pVal); }

}  // namespace

CValue::CValue() : m_t(siEmpty) { m_u.llVal = 0; }
// Arrays and strings are copied, not shared: an array can be changed through the CValueArray& conversion.
CValue::CValue(const CValue& in_val) : m_t(siEmpty) {
    m_u.llVal = 0;
    *this = in_val;
}
CValue::~CValue() { Clear(); }
CValue& CValue::operator=(const CValue& in_val) {
    if (this == &in_val) return *this;
    CValue copy;
    copy.m_t = in_val.m_t;
    switch (in_val.m_t) {
        case siString: copy.m_u.pVal = new CString(StringOf(in_val)); break;
        case siRefArray: copy.m_u.pVal = new RefList{ListOf(in_val).refs, CValueArray()}; break;
        case siArray: copy.m_u.paVal = new CValueArray(*in_val.m_u.paVal); break;
        case siLongArray: copy.m_u.plaVal = new CLongArray(*in_val.m_u.plaVal); break;
        case siVector3: copy.m_u.pv3Val = new MATH::CVector3(*in_val.m_u.pv3Val); break;
        default: copy.m_u = in_val.m_u; break;
    }
    Clear();
    m_u = copy.m_u;
    m_t = copy.m_t;
    copy.m_t = siEmpty;
    return *this;
}

CValue::CValue(LONG in_val) : m_t(siInt4) { m_u.llVal = 0; m_u.lVal = in_val; }
#if !(defined(linux) && defined(__x86_64))
CValue::CValue(int in_val) : m_t(siInt4) { m_u.llVal = 0; m_u.lVal = static_cast<LONG>(in_val); }
#endif
CValue::CValue(short in_val) : m_t(siInt2) { m_u.llVal = 0; m_u.sVal = in_val; }
CValue::CValue(unsigned short in_val) : m_t(siInt4) { m_u.llVal = 0; m_u.lVal = in_val; }
CValue::CValue(signed char in_val) : m_t(siInt2) { m_u.llVal = 0; m_u.sVal = in_val; }
CValue::CValue(unsigned char in_val) : m_t(siInt2) { m_u.llVal = 0; m_u.sVal = in_val; }
CValue::CValue(ULONG in_val) : m_t(siDouble) { m_u.dblVal = static_cast<double>(in_val); }
CValue::CValue(LLONG in_val) : m_t(siDouble) { m_u.dblVal = static_cast<double>(in_val); }
CValue::CValue(ULLONG in_val) : m_t(siDouble) { m_u.dblVal = static_cast<double>(in_val); }
CValue::CValue(float in_val) : m_t(siFloat) { m_u.llVal = 0; m_u.fVal = in_val; }
CValue::CValue(double in_val) : m_t(siDouble) { m_u.dblVal = in_val; }
CValue::CValue(bool in_val) : m_t(siBool) { m_u.llVal = 0; m_u.boolVal = in_val; }
CValue::CValue(const CString& in_val) : m_t(siString) { m_u.pVal = new CString(in_val); }
CValue::CValue(const wchar_t* in_val) : m_t(siString) { m_u.pVal = new CString(in_val); }
CValue::CValue(const char* in_val) : m_t(siString) { m_u.pVal = new CString(in_val); }
CValue::CValue(const CRef& in_val) : m_t(siRef) { m_u.pVal = reinterpret_cast<void*>(static_cast<std::uintptr_t>(SdkAccess::Bits(in_val))); }
CValue::CValue(const CRefArray& in_val) : m_t(siRefArray) { m_u.pVal = new RefList{in_val, CValueArray()}; }
CValue::CValue(const CValueArray& in_val) : m_t(siArray) { m_u.paVal = new CValueArray(in_val); }
CValue::CValue(siPtrType in_val) : m_t(siPtr) { m_u.pVal = in_val; }
CValue::CValue(const CLongArray& in_val) : m_t(siLongArray) { m_u.plaVal = new CLongArray(in_val); }
CValue::CValue(const MATH::CVector3& in_val) : m_t(siVector3) { m_u.pv3Val = new MATH::CVector3(in_val); }
CValue::CValue(const CStringArray& in_val) : CValue(StringValues(in_val)) {}

#define SIMSDK_ASSIGN(T) \
    CValue& CValue::operator=(T in_val) { return *this = CValue(in_val); }
SIMSDK_ASSIGN(short)
SIMSDK_ASSIGN(unsigned short)
SIMSDK_ASSIGN(LONG)
#if !(defined(linux) && defined(__x86_64))
SIMSDK_ASSIGN(int)
#endif
SIMSDK_ASSIGN(ULONG)
SIMSDK_ASSIGN(LLONG)
SIMSDK_ASSIGN(ULLONG)
SIMSDK_ASSIGN(float)
SIMSDK_ASSIGN(double)
SIMSDK_ASSIGN(bool)
SIMSDK_ASSIGN(const CString&)
SIMSDK_ASSIGN(const wchar_t*)
SIMSDK_ASSIGN(const char*)
SIMSDK_ASSIGN(const CRef&)
SIMSDK_ASSIGN(const CRefArray&)
SIMSDK_ASSIGN(signed char)
SIMSDK_ASSIGN(unsigned char)
SIMSDK_ASSIGN(const CValueArray&)
SIMSDK_ASSIGN(const CLongArray&)
SIMSDK_ASSIGN(const MATH::CVector3&)
SIMSDK_ASSIGN(siPtrType)
SIMSDK_ASSIGN(const CStringArray&)
#undef SIMSDK_ASSIGN

CValue::operator bool() const {
    switch (m_t) {
        case siBool: return m_u.boolVal;
        case siInt2: return m_u.sVal != 0;
        case siInt4: return m_u.lVal != 0;
        case siFloat: return m_u.fVal != 0.0f;
        case siDouble: return m_u.dblVal != 0.0;
        case siString: return ParseNumber(StringOf(*this)) != 0.0;
        case siRef: return RefIn(*this).IsValid();
        case siPtr: return m_u.pVal != nullptr;
        default: return false;
    }
}

CValue::operator LONG() const {
    switch (m_t) {
        case siInt4: return m_u.lVal;
        default: return ToLong(static_cast<double>(*this));
    }
}

CValue::operator short() const { return Clamped<short>(static_cast<double>(*this)); }
CValue::operator unsigned short() const { return Clamped<unsigned short>(static_cast<double>(*this)); }
CValue::operator ULONG() const { return Clamped<ULONG>(static_cast<double>(*this)); }
CValue::operator LLONG() const { return m_t == siInt4 ? m_u.lVal : Clamped<LLONG>(static_cast<double>(*this)); }
CValue::operator ULLONG() const { return Clamped<ULLONG>(static_cast<double>(*this)); }
CValue::operator float() const { return static_cast<float>(static_cast<double>(*this)); }
CValue::operator signed char() const { return Clamped<signed char>(static_cast<double>(*this)); }
CValue::operator unsigned char() const { return Clamped<unsigned char>(static_cast<double>(*this)); }

#if !(defined(linux) && defined(__x86_64))
CValue::operator int() const { return static_cast<int>(static_cast<LONG>(*this)); }
#endif

CValue::operator double() const {
    switch (m_t) {
        case siBool: return m_u.boolVal ? 1.0 : 0.0;
        case siInt2: return m_u.sVal;
        case siInt4: return static_cast<double>(m_u.lVal);
        case siFloat: return m_u.fVal;
        case siDouble: return m_u.dblVal;
        case siString: return ParseNumber(StringOf(*this));
        default: return 0.0;
    }
}

CValue::operator CString() const { return GetAsText(); }

CValue::operator CRef() const {
    if (m_t == siRef) return RefIn(*this);
    // Types other than a reference or a string give an empty reference.
    CRef r;
    if (m_t == siString) r.Set(StringOf(*this));
    return r;
}

// For a value list this is the stored array itself, so edits through it change the value. For a
// reference list it is a converted copy, and edits there do not reach the references.
CValue::operator CValueArray&() const {
    if (m_t == siArray) return *m_u.paVal;
    if (m_t == siRefArray) {
        RefList& list = ListOf(*this);
        // Starting afresh keeps repeated conversions from appending the same items again; it also
        // ends references to items from an earlier conversion.
        list.values = CValueArray();
        for (LONG i = 0; i < list.refs.GetCount(); ++i) list.values.Add(CValue(list.refs[i]));
        return list.values;
    }
    // Any other value converts to an empty array, the same one each time on a thread.
    thread_local CValueArray none;
    // Emptied each time so that items one caller added do not reach the next.
    none = CValueArray();
    return none;
}

// Items of a value list are converted one by one. A single reference gives a one-item list if
// valid, otherwise an empty one.
CValue::operator CRefArray() const {
    if (m_t == siRefArray) return ListOf(*this).refs;
    CRefArray out;
    if (m_t == siArray)
        for (LONG i = 0; i < m_u.paVal->GetCount(); ++i) out.Add(static_cast<CRef>((*m_u.paVal)[i]));
    if (m_t == siRef && RefIn(*this).IsValid()) out.Add(RefIn(*this));
    return out;
}

CValue::operator CLongArray&() const {
    if (m_t == siLongArray) return *m_u.plaVal;
    thread_local CLongArray none;
    none = CLongArray();
    return none;
}

CValue::operator MATH::CVector3() const { return m_t == siVector3 ? *m_u.pv3Val : MATH::CVector3(); }

// Any value but an array converts to an empty list, the same one each time on a thread.
CValue::operator CStringArray&() const {
    thread_local CStringArray texts;
    texts = CStringArray();
    if (m_t == siArray)
        for (LONG i = 0; i < m_u.paVal->GetCount(); ++i) texts.Add((*m_u.paVal)[i].GetAsText());
    return texts;
}

CValue::operator siPtrType() const { return m_t == siPtr ? m_u.pVal : nullptr; }

void CValue::ChangeType(DataType in_type, const CValue* in_pSrc) {
    const CValue source = in_pSrc ? *in_pSrc : *this;
    switch (in_type) {
        case siEmpty: *this = CValue(); break;
        case siBool: *this = CValue(static_cast<bool>(source)); break;
        case siInt2: *this = CValue(static_cast<short>(source)); break;
        case siInt4: *this = CValue(static_cast<LONG>(source)); break;
        case siFloat: *this = CValue(static_cast<float>(source)); break;
        case siDouble: *this = CValue(static_cast<double>(source)); break;
        case siString: *this = CValue(source.GetAsText()); break;
        case siRef: *this = CValue(static_cast<CRef>(source)); break;
        case siRefArray: *this = CValue(static_cast<CRefArray>(source)); break;
        case siArray: *this = CValue(static_cast<CValueArray&>(source)); break;
        default: *this = source; break;
    }
}

void CValue::Clear() {
    switch (m_t) {
        case siString: delete static_cast<CString*>(m_u.pVal); break;
        case siRefArray: delete static_cast<RefList*>(m_u.pVal); break;
        case siArray: delete m_u.paVal; break;
        case siLongArray: delete m_u.plaVal; break;
        case siVector3: delete m_u.pv3Val; break;
        default: break;
    }
    m_t = siEmpty;
    m_u.llVal = 0;
}

CString CValue::GetAsText() const {
    switch (m_t) {
        case siBool: return CString(m_u.boolVal ? "true" : "false");
        case siInt2: return CString(std::to_string(m_u.sVal).c_str());
        case siInt4: return CString(std::to_string(m_u.lVal).c_str());
        case siFloat: return CString(FloatText(m_u.fVal).c_str());
        case siDouble: return CString(NumberText(m_u.dblVal).c_str());
        case siVector3:
            return CString((NumberText(m_u.pv3Val->GetX()) + "," + NumberText(m_u.pv3Val->GetY()) + "," +
                            NumberText(m_u.pv3Val->GetZ())).c_str());
        case siLongArray: return m_u.plaVal->GetAsText();
        case siString: return StringOf(*this);
        case siRef: return RefIn(*this).GetAsText();
        case siPtr: {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%p", m_u.pVal);
            return CString(buffer);
        }
        case siArray:
        case siRefArray: {
            const CValueArray& items = *this;
            CString text;
            for (LONG i = 0; i < items.GetCount(); ++i) {
                if (i > 0) text += L",";
                text += items[i].GetAsText();
            }
            return text;
        }
        default: return CString();
    }
}

bool CValue::operator==(const CValue& in_val) const {
    if (m_t != in_val.m_t) return false;
    switch (m_t) {
        case siEmpty: return true;
        case siBool: return m_u.boolVal == in_val.m_u.boolVal;
        case siInt2: return m_u.sVal == in_val.m_u.sVal;
        case siInt4: return m_u.lVal == in_val.m_u.lVal;
        case siFloat: return m_u.fVal == in_val.m_u.fVal;
        case siDouble: return m_u.dblVal == in_val.m_u.dblVal;
        case siVector3: return *m_u.pv3Val == *in_val.m_u.pv3Val;
        case siLongArray: {
            const CLongArray& a = *m_u.plaVal;
            const CLongArray& b = *in_val.m_u.plaVal;
            if (a.GetCount() != b.GetCount()) return false;
            for (LONG i = 0; i < a.GetCount(); ++i)
                if (a[i] != b[i]) return false;
            return true;
        }
        case siString: return StringOf(*this) == StringOf(in_val);
        case siRef: return RefIn(*this) == RefIn(in_val);
        case siPtr: return m_u.pVal == in_val.m_u.pVal;
        case siArray: {
            const CValueArray& a = *this;
            const CValueArray& b = in_val;
            if (a.GetCount() != b.GetCount()) return false;
            for (LONG i = 0; i < a.GetCount(); ++i)
                if (a[i] != b[i]) return false;
            return true;
        }
        case siRefArray: {
            const CRefArray a = *this, b = in_val;
            if (a.GetCount() != b.GetCount()) return false;
            for (LONG i = 0; i < a.GetCount(); ++i)
                if (a[i] != b[i]) return false;
            return true;
        }
        default: return false;
    }
}

bool CValue::operator!=(const CValue& in_val) const { return !(*this == in_val); }

bool CValue::operator<(const CValue& in_val) const {
    if (IsNumber(m_t) && IsNumber(in_val.m_t)) return static_cast<double>(*this) < static_cast<double>(in_val);
    if (m_t == siString && in_val.m_t == siString) return StringOf(*this) < StringOf(in_val);
    return false;
}

bool CValue::operator>(const CValue& in_val) const { return in_val < *this; }

namespace {
using Values = std::vector<CValue>;
Values& ValuesOf(void*& ptr) {
    if (!ptr) ptr = new Values();
    return *static_cast<Values*>(ptr);
}
}  // namespace

CValueArray::CValueArray(LONG in_size) : m_ptr(in_size > 0 ? new Values(static_cast<std::size_t>(in_size)) : nullptr) {}
CValueArray::CValueArray(const CValueArray& in_array)
    : m_ptr(in_array.m_ptr ? new Values(*static_cast<const Values*>(in_array.m_ptr)) : nullptr) {}
CValueArray::~CValueArray() { delete static_cast<Values*>(m_ptr); }
CValueArray& CValueArray::operator=(const CValueArray& in_array) {
    if (this != &in_array) {
        Values* copy = in_array.m_ptr ? new Values(*static_cast<const Values*>(in_array.m_ptr)) : nullptr;
        delete static_cast<Values*>(m_ptr);
        m_ptr = copy;
    }
    return *this;
}
LONG CValueArray::GetCount() const { return m_ptr ? static_cast<LONG>(static_cast<const Values*>(m_ptr)->size()) : 0; }
CStatus CValueArray::Add(const CValue& in_item) {
    ValuesOf(m_ptr).push_back(in_item);
    return CStatus::OK;
}
// Growing adds empty values and shrinking drops items from the end. A negative size is refused and
// leaves the array as it was.
CStatus CValueArray::Resize(LONG in_size) {
    if (in_size < 0) return CStatus::InvalidArgument;
    ValuesOf(m_ptr).resize(static_cast<std::size_t>(in_size));
    return CStatus::OK;
}
const CValue& CValueArray::operator[](LONG in_index) const { return (*static_cast<const Values*>(m_ptr))[static_cast<std::size_t>(in_index)]; }
// The index must be below GetCount(), and the reference ends when Add or Resize moves the items.
CValue& CValueArray::operator[](LONG in_index) { return ValuesOf(m_ptr)[static_cast<std::size_t>(in_index)]; }

}  // namespace XSI
