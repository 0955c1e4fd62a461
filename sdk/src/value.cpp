// CValue: construction from every supported type and the natural conversions between them.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include "xsi_value.h"

namespace XSI {
namespace {

std::string NumberText(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    if (std::strtod(buffer, nullptr) != v) std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

LONG ToLong(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<LONG>::max();
    if (v <= -2147483648.0) return std::numeric_limits<LONG>::min();
    return static_cast<LONG>(v);
}

double ParseNumber(const CString& s) {
    const std::string text = s.GetAsciiString();
    if (text == "true" || text == "True") return 1.0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 0.0 : v;
}

}  // namespace

CValue::CValue() : m_t(siEmpty) { m_u.dblVal = 0.0; }
// An array value is copied, not shared: it can be changed through the CValueArray& conversion.
CValue::CValue(const CValue& in_val)
    : m_u(in_val.m_u), m_t(in_val.m_t), m_string(in_val.m_string), m_ref(in_val.m_ref), m_refs(in_val.m_refs),
      m_array(in_val.m_array ? std::make_shared<CValueArray>(*in_val.m_array) : nullptr) {}
CValue::~CValue() = default;
CValue& CValue::operator=(const CValue& in_val) {
    if (this != &in_val) {
        m_u = in_val.m_u;
        m_t = in_val.m_t;
        m_string = in_val.m_string;
        m_ref = in_val.m_ref;
        m_refs = in_val.m_refs;
        m_array = in_val.m_array ? std::make_shared<CValueArray>(*in_val.m_array) : nullptr;
        m_asArray.reset();
    }
    return *this;
}

CValue::CValue(LONG in_val) : m_t(siInt4) { m_u.lVal = in_val; }
#if !(defined(linux) && defined(__x86_64))
CValue::CValue(int in_val) : m_t(siInt4) { m_u.lVal = static_cast<LONG>(in_val); }
#endif
CValue::CValue(double in_val) : m_t(siDouble) { m_u.dblVal = in_val; }
CValue::CValue(bool in_val) : m_t(siBool) { m_u.boolVal = in_val; }
CValue::CValue(const CString& in_val) : m_t(siString), m_string(in_val) { m_u.dblVal = 0.0; }
CValue::CValue(const wchar_t* in_val) : m_t(siString), m_string(in_val) { m_u.dblVal = 0.0; }
CValue::CValue(const char* in_val) : m_t(siString), m_string(in_val) { m_u.dblVal = 0.0; }
CValue::CValue(const CRef& in_val) : m_t(siRef), m_ref(in_val) { m_u.dblVal = 0.0; }
CValue::CValue(const CRefArray& in_val) : m_t(siRefArray), m_refs(std::make_shared<CRefArray>(in_val)) {
    m_u.dblVal = 0.0;
}
CValue::CValue(const CValueArray& in_val) : m_t(siArray), m_array(std::make_shared<CValueArray>(in_val)) {
    m_u.dblVal = 0.0;
}
CValue::CValue(siPtrType in_val) : m_t(siPtr) { m_u.pVal = in_val; }

CValue::operator bool() const {
    switch (m_t) {
        case siBool: return m_u.boolVal;
        case siInt4: return m_u.lVal != 0;
        case siDouble: return m_u.dblVal != 0.0;
        case siString: return ParseNumber(m_string) != 0.0;
        case siRef: return m_ref.IsValid();
        case siPtr: return m_u.pVal != nullptr;
        default: return false;
    }
}

CValue::operator LONG() const {
    switch (m_t) {
        case siBool: return m_u.boolVal ? 1 : 0;
        case siInt4: return m_u.lVal;
        case siDouble: return ToLong(m_u.dblVal);
        case siString: return ToLong(ParseNumber(m_string));
        default: return 0;
    }
}

#if !(defined(linux) && defined(__x86_64))
CValue::operator int() const { return static_cast<int>(static_cast<LONG>(*this)); }
#endif

CValue::operator double() const {
    switch (m_t) {
        case siBool: return m_u.boolVal ? 1.0 : 0.0;
        case siInt4: return static_cast<double>(m_u.lVal);
        case siDouble: return m_u.dblVal;
        case siString: return ParseNumber(m_string);
        default: return 0.0;
    }
}

CValue::operator CString() const { return GetAsText(); }

CValue::operator CRef() const {
    if (m_t == siRef) return m_ref;
    CRef r;
    if (m_t == siString) r.Set(m_string);
    return r;
}

CValue::operator CValueArray&() const {
    if (m_t == siArray && m_array) return *m_array;
    m_asArray = std::make_shared<CValueArray>();
    if (m_t == siRefArray && m_refs)
        for (LONG i = 0; i < m_refs->GetCount(); ++i) m_asArray->Add(CValue((*m_refs)[i]));
    return *m_asArray;
}

CValue::operator CRefArray() const {
    if (m_t == siRefArray && m_refs) return *m_refs;
    CRefArray out;
    if (m_t == siArray && m_array)
        for (LONG i = 0; i < m_array->GetCount(); ++i) out.Add(static_cast<CRef>((*m_array)[i]));
    if (m_t == siRef && m_ref.IsValid()) out.Add(m_ref);
    return out;
}

CValue::operator siPtrType() const { return m_t == siPtr ? m_u.pVal : nullptr; }

void CValue::ChangeType(DataType in_type, const CValue* in_pSrc) {
    const CValue source = in_pSrc ? *in_pSrc : *this;
    switch (in_type) {
        case siEmpty: *this = CValue(); break;
        case siBool: *this = CValue(static_cast<bool>(source)); break;
        case siInt4: *this = CValue(static_cast<LONG>(source)); break;
        case siDouble: *this = CValue(static_cast<double>(source)); break;
        case siString: *this = CValue(source.GetAsText()); break;
        case siRef: *this = CValue(static_cast<CRef>(source)); break;
        case siRefArray: *this = CValue(static_cast<CRefArray>(source)); break;
        case siArray: *this = CValue(static_cast<CValueArray&>(source)); break;
        default: *this = source; break;
    }
}

void CValue::Clear() { *this = CValue(); }

bool CValue::IsEmpty() const { return m_t == siEmpty; }

CString CValue::GetAsText() const {
    switch (m_t) {
        case siBool: return CString(m_u.boolVal ? "true" : "false");
        case siInt4: return CString(std::to_string(m_u.lVal).c_str());
        case siDouble: return CString(NumberText(m_u.dblVal).c_str());
        case siString: return m_string;
        case siRef: return m_ref.GetAsText();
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
        case siInt4: return m_u.lVal == in_val.m_u.lVal;
        case siDouble: return m_u.dblVal == in_val.m_u.dblVal;
        case siString: return m_string == in_val.m_string;
        case siRef: return m_ref == in_val.m_ref;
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

CValueArray::CValueArray(LONG in_size) : m_items(in_size > 0 ? static_cast<std::size_t>(in_size) : 0u) {}
LONG CValueArray::GetCount() const { return static_cast<LONG>(m_items.size()); }
CStatus CValueArray::Add(const CValue& in_item) {
    m_items.push_back(in_item);
    return CStatus::OK;
}
CStatus CValueArray::Resize(LONG in_size) {
    if (in_size < 0) return CStatus::InvalidArgument;
    m_items.resize(static_cast<std::size_t>(in_size));
    return CStatus::OK;
}
const CValue& CValueArray::operator[](LONG in_index) const { return m_items[static_cast<std::size_t>(in_index)]; }
CValue& CValueArray::operator[](LONG in_index) { return m_items[static_cast<std::size_t>(in_index)]; }

}  // namespace XSI
