// SIObject: a named host object with a type and a parent.
#pragma once
#include "xsi_base.h"
#include "xsi_string.h"

namespace XSI {

class SICPPSDKDECL SIObject : public CBase {
public:
    SIObject();
    ~SIObject();
    SIObject(const CRef& in_ref);
    SIObject(const SIObject& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    SIObject& operator=(const SIObject& in_obj);
    SIObject& operator=(const CRef& in_ref);
    CString GetName() const;
    CString GetFullName() const;  // parent's full name, ".", name
    CString GetType() const;
    CStatus PutName(const CString& in_name);
    CStatus PutName(CString& in_name);  // deprecated: the same
    CRef GetParent() const;  // for an operator: the target of its first output port
    bool IsEqualTo(const CRef& in_ref) const;  // the same object
    CRefArray GetNestedObjects() const;  // for a primitive: its operator stack, bottom first

private:
    SIObject* operator&() const;
    SIObject* operator&();
};

// A list of scene objects (what Application::FindObjects answers).
class SICPPSDKDECL CSIObjectRefArray : public CRefArray {
public:
    CSIObjectRefArray();
    CSIObjectRefArray(const CSIObjectRefArray& in_array);
    ~CSIObjectRefArray();
    CSIObjectRefArray& operator=(const CSIObjectRefArray& in_array);
};

}  // namespace XSI
