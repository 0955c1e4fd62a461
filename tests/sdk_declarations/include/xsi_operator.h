// Operator.
#ifndef SDKDECL_XSI_OPERATOR_H
#define SDKDECL_XSI_OPERATOR_H
#include "xsi_projectitem.h"

namespace XSI {

// Declares the operator handle from which CustomOperator and Envelope derive. Inputs are addressed
// by port, group and instance, the counting methods give the sizes of groups, and muting is a
// readable and writable switch.
class Port;

class SICPPSDKDECL Operator : public ProjectItem {
public:
    Operator();
    ~Operator();
    Operator(const CRef& in_ref);
    Operator(const Operator& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    Operator& operator=(const Operator& in_obj);
    Operator& operator=(const CRef& in_ref);
    // Group and instance default to 0, so GetInputValue(2) means port 2, group 0, instance 0.
    CValue GetInputValue(LONG in_port, LONG in_group = 0, LONG in_instance = 0) const;
    CValue GetInputValue(const CString& in_port, const CString& in_group = CString(), LONG in_instance = 0) const;
    // Takes the same three indices as GetInputValue but returns the Port itself.
    Port GetPortAt(LONG in_port, LONG in_group = 0, LONG in_instance = 0) const;
    LONG GetNumPortGroups() const;
    LONG GetNumPortsInGroup(LONG in_group) const;
    LONG GetNumInstancesInGroup(LONG in_group) const;
    CRefArray GetInputPorts() const;
    CRefArray GetOutputPorts() const;
    bool GetMute() const;
    CStatus PutMute(bool in_bMute);

private:
    Operator* operator&() const;
    Operator* operator&();
};

}  // namespace XSI

#endif
