// CValue: construction from every supported type and the natural conversions between them.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include "xsisdk/value.h"

namespace XSI {
namespace {

// Prefers 15 digits, so that 0.1 reads "0.1", and uses 17 only when the shorter text doesn't parse
// back to the same double: a third becomes 0.33333333333333331.
std::string NumberText(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    if (std::strtod(buffer, nullptr) != v) std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

// Cuts toward zero, so -2.9 gives -2, and clamps to the 32-bit limits. The checks must come before
// the cast, because casting NaN or an out-of-range double to an integer is undefined.
LONG ToLong(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<LONG>::max();
    if (v <= -2147483648.0) return std::numeric_limits<LONG>::min();
    return static_cast<LONG>(v);
}

// Reads the number at the start and ignores what follows: "12abc" gives 12. Text that doesn't
// begin with a number gives 0, which also covers "false"; of the truth words only "true" and
// "True" need a case of their own.
double ParseNumber(const CString& s) {
    std::string text = s.GetAsciiString();
    if (text == "true" || text == "True") return 1.0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 0.0 : v;
}

}  // namespace

CValue::CValue(bool v) : m_type(siBool), m_bool(v) {}
CValue::CValue(int v) : m_type(siInt4), m_long(static_cast<LONG>(v)) {}
// A long has 64 bits on some platforms, so the value is clamped: 3000000000 is stored as
// 2147483647. A double holds every 32-bit integer exactly, so values within range don't change.
CValue::CValue(long v) : m_type(siInt4), m_long(ToLong(static_cast<double>(v))) {}
CValue::CValue(double v) : m_type(siDouble), m_double(v) {}
CValue::CValue(const CString& v) : m_type(siString), m_string(v) {}
CValue::CValue(const wchar_t* v) : m_type(siString), m_string(v) {}
CValue::CValue(const char* v) : m_type(siString), m_string(v) {}
CValue::CValue(const CRef& v) : m_type(siRef), m_ref(v) {}
// The elements sit behind a shared pointer to const, so copies of this value can share them and
// none can alter what another sees.
CValue::CValue(const CValueArray& v) : m_type(siArray), m_array(std::make_shared<const CValueArray>(v)) {}
CValue::CValue(const CRefArray& v) : m_type(siRefArray), m_refs(std::make_shared<const CRefArray>(v)) {}
CValue::CValue(void* v) : m_type(siPtr), m_ptr(v) {}

CValue::operator bool() const {
    switch (m_type) {
        case siBool: return m_bool;
        case siInt4: return m_long != 0;
        case siDouble: return m_double != 0.0;
        // Text counts by its number: "0.5" is true, while "0" and "abc" are false. Arrays and the
        // empty value are false whatever they contain.
        case siString: return ParseNumber(m_string) != 0.0;
        case siRef: return m_ref.IsValid();
        case siPtr: return m_ptr != nullptr;
        default: return false;
    }
}

CValue::operator LONG() const {
    switch (m_type) {
        case siBool: return m_bool ? 1 : 0;
        case siInt4: return m_long;
        // Fractions are cut, so 0.5 is true as a bool but 0 as a LONG.
        case siDouble: return ToLong(m_double);
        case siString: return ToLong(ParseNumber(m_string));
        default: return 0;
    }
}

CValue::operator double() const {
    switch (m_type) {
        case siBool: return m_bool ? 1.0 : 0.0;
        case siInt4: return static_cast<double>(m_long);
        case siDouble: return m_double;
        case siString: return ParseNumber(m_string);
        default: return 0.0;
    }
}

CValue::operator CString() const { return GetAsText(); }

// Only a reference or text leads anywhere; text is handed to CRef::Set to be resolved. Other
// types, arrays with a single reference included, give an empty reference.
CValue::operator CRef() const {
    if (m_type == siRef) return m_ref;
    CRef r;
    if (m_type == siString) r.Set(m_string);
    return r;
}

// A reference array is wrapped element by element. A single value gives an empty array, not an
// array of one.
CValue::operator CValueArray() const {
    if (m_type == siArray && m_array) return *m_array;
    CValueArray out;
    if (m_type == siRefArray && m_refs)
        for (LONG i = 0; i < m_refs->GetCount(); ++i) out.Add(CValue((*m_refs)[i]));
    return out;
}

CValue::operator CRefArray() const {
    if (m_type == siRefArray && m_refs) return *m_refs;
    CRefArray out;
    // Each element goes through the CRef conversion, so text is resolved too, and an element of
    // another type is added as an empty reference.
    if (m_type == siArray && m_array)
        for (LONG i = 0; i < m_array->GetCount(); ++i) out.Add(static_cast<CRef>((*m_array)[i]));
    // Unlike the CValueArray conversion, a single reference does become an array of one.
    if (m_type == siRef) out.Add(m_ref);
    return out;
}

CValue::operator void*() const { return m_type == siPtr ? m_ptr : nullptr; }

CString CValue::GetAsText() const {
    switch (m_type) {
        case siBool: return CString(m_bool ? "true" : "false");
        case siInt4: return CString(std::to_string(m_long));
        case siDouble: return CString(NumberText(m_double));
        case siString: return m_string;
        case siRef: return m_ref.GetAsText();
        case siPtr: {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%p", m_ptr);
            return CString(buffer);
        }
        case siArray:
        case siRefArray: {
            // The conversion lets both array types share one loop. Nested arrays are written by
            // recursion without brackets, so 1 followed by an array of 2 and 3 reads "1,2,3" and
            // the nesting can't be recovered from the text.
            CValueArray items = *this;
            CString text;
            for (LONG i = 0; i < items.GetCount(); ++i) {
                if (i > 0) text += CString(",");
                text += items[i].GetAsText();
            }
            return text;
        }
        default: return CString();
    }
}

bool CValue::operator==(const CValue& o) const {
    // No conversion takes place: the integer 1 and the double 1.0 are unequal, although both read
    // as "1".
    if (m_type != o.m_type) return false;
    switch (m_type) {
        case siEmpty: return true;
        case siBool: return m_bool == o.m_bool;
        case siInt4: return m_long == o.m_long;
        case siDouble: return m_double == o.m_double;
        case siString: return m_string == o.m_string;
        case siRef: return m_ref == o.m_ref;
        case siPtr: return m_ptr == o.m_ptr;
        case siArray: {
            // Arrays are compared by content and order, not by shared storage. Elements come back
            // through this operator, so nested arrays are compared in depth and their types must
            // match as well.
            CValueArray a = *this, b = o;
            if (a.GetCount() != b.GetCount()) return false;
            for (LONG i = 0; i < a.GetCount(); ++i)
                if (a[i] != b[i]) return false;
            return true;
        }
        case siRefArray: {
            CRefArray a = *this, b = o;
            if (a.GetCount() != b.GetCount()) return false;
            for (LONG i = 0; i < a.GetCount(); ++i)
                if (a[i] != b[i]) return false;
            return true;
        }
    }
    return false;
}

}  // namespace XSI
