// Application. Its destructor is the one inline member of the scene classes (so object code built
// against it refers to the library's vtable of Application).
#ifndef SDKDECL_XSI_APPLICATION_H
#define SDKDECL_XSI_APPLICATION_H
#include "xsi_decl.h"
#include "xsi_siobject.h"
#include "xsi_value.h"

namespace XSI {

class Selection;
class CSIObjectRefArray;

class SICPPSDKDECL Application : public SIObject {
public:
    Application();
    ~Application() {}
    Application(const CRef& in_ref);
    Application(const Application& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    Application& operator=(const Application& in_obj);
    Application& operator=(const CRef& in_ref);
    Selection GetSelection() const;
    CStatus LogMessage(const CString& in_message, siSeverityType in_severity = siInfoMsg) const;
    CStatus ExecuteCommand(const CString& in_name, CValueArray& in_args, CValue& io_return) const;
    CStatus ExecuteCommand(const CString& in_name, const CValueArray& in_args, CValue& io_return) const;
    CSIObjectRefArray FindObjects(const siClassID& in_classID) const;
    CSIObjectRefArray FindObjects(const CString& in_classID) const;

private:
    Application* operator&() const;
    Application* operator&();
};

}  // namespace XSI

#endif
