// Application: the host's log, selection and commands.
#pragma once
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
    // The scene's objects of that class, in creation order.
    CSIObjectRefArray FindObjects(const siClassID& in_classID) const;
    // As the "FindObjects" command: the custom operators for the class id of custom operators,
    // else nothing.
    CSIObjectRefArray FindObjects(const CString& in_classID) const;

private:
    // Private, so `&app` does not compile outside the class.
    Application* operator&() const;
    Application* operator&();
};

}  // namespace XSI
