// Port.
#ifndef SDKDECL_XSI_PORT_H
#define SDKDECL_XSI_PORT_H
#include "xsi_siobject.h"

namespace XSI {

// Declares a handle for one operator port, giving its direction, index, connection state and
// target. It has no setters, and the target is a plain CRef for the caller to wrap.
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
    CRef GetTarget() const;
    bool IsConnected() const;
    LONG GetIndex() const;

private:
    Port* operator&() const;
    Port* operator&();
};

}  // namespace XSI

#endif
