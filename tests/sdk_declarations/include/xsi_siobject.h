// SIObject.
#ifndef SDKDECL_XSI_SIOBJECT_H
#define SDKDECL_XSI_SIOBJECT_H
#include "xsi_base.h"
#include "xsi_string.h"

namespace XSI {

// Declares SIObject, a CBase subclass that is built or reassigned from a CRef, and a reference
// array that adds only constructors, destructor and assignment to CRefArray.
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
    CString GetFullName() const;
    CString GetType() const;
    CStatus PutName(const CString& in_name);
    // A non-const CString variable selects this overload; const strings and temporaries bind to
    // the const one.
    CStatus PutName(CString& in_name);
    CRef GetParent() const;
    bool IsEqualTo(const CRef& in_ref) const;
    CRefArray GetNestedObjects() const;

private:
    // Private, so outside code cannot write &obj; std::addressof still works.
    SIObject* operator&() const;
    SIObject* operator&();
};

class SICPPSDKDECL CSIObjectRefArray : public CRefArray {
public:
    CSIObjectRefArray();
    CSIObjectRefArray(const CSIObjectRefArray& in_array);
    ~CSIObjectRefArray();
    CSIObjectRefArray& operator=(const CSIObjectRefArray& in_array);
};

}  // namespace XSI

#endif
