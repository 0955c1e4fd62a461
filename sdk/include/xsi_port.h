// Port: one connection of an operator.
#pragma once
#include "xsi_siobject.h"

namespace XSI {

class SICPPSDKDECL Port : public SIObject {
public:
    Port();
    ~Port();
    Port(const CRef& in_ref);
    Port(const Port& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    Port& operator=(const Port& in_obj);
    Port& operator=(const CRef& in_ref);
    siPortType GetPortType() const;
    CRef GetTarget() const;  // not valid when disconnected
    bool IsConnected() const;
    LONG GetIndex() const;   // position in the operator's port group

private:
    Port* operator&() const;
    Port* operator&();
};

}  // namespace XSI
