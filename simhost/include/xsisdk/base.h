// Typed views on host objects. A view built from a CRef of the wrong kind is simply not valid;
// every call on an invalid view returns an empty value or a failing status.
#pragma once
#include <cfloat>
#include "decl.h"
#include "ref.h"
#include "status.h"
#include "text.h"
#include "value.h"

namespace XSI {

class Parameter;
class CParameterRefArray;

class XSISDKIMPEXP CBase {
public:
    CBase() = default;
    bool IsValid() const;
    CRef GetRef() const { return m_ref; }
    operator CRef() const { return m_ref; }
    bool IsEqualTo(const CRef& other) const;  // same object

protected:
    // kindMask: which host object kinds this view accepts (host-defined bits).
    CBase(const CRef& ref, std::uint32_t kindMask) : m_ref(ref), m_kindMask(kindMask) {}
    CRef m_ref;
    std::uint32_t m_kindMask = 0;
};

class XSISDKIMPEXP SIObject : public CBase {
public:
    SIObject() = default;
    SIObject(const CRef& ref);
    CString GetName() const;
    CString GetFullName() const;  // parent's full name, ".", name
    CString GetType() const;
    CRef GetParent() const;
    CRefArray GetNestedObjects() const;  // for a primitive: its operator stack, bottom first
protected:
    SIObject(const CRef& ref, std::uint32_t kindMask) : CBase(ref, kindMask) {}
};

class XSISDKIMPEXP ProjectItem : public SIObject {
public:
    ProjectItem() = default;
    ProjectItem(const CRef& ref);
    Parameter GetParameter(const CString& name) const;
    CParameterRefArray GetParameters() const;
    CValue GetParameterValue(const CString& name, double time = DBL_MAX) const;
    bool BelongsTo(const CString& family) const;
protected:
    ProjectItem(const CRef& ref, std::uint32_t kindMask) : SIObject(ref, kindMask) {}
};

class XSISDKIMPEXP Parameter : public SIObject {
public:
    Parameter() = default;
    Parameter(const CRef& ref);
    CValue GetValue(double time = DBL_MAX) const;
    CStatus PutValue(const CValue& value, double time = DBL_MAX);
    CStatus PutCapabilityFlag(LONG flag, bool on);
    bool GetCapabilityFlag(LONG flag) const;
};

class XSISDKIMPEXP CParameterRefArray : public CRefArray {
public:
    CParameterRefArray() = default;
    CRef GetItem(const CString& name) const;  // not valid when there is no such parameter
    using CRefArray::GetItem;
};

}  // namespace XSI
