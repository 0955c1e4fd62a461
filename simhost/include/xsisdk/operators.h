// Operators, their ports, custom operators and the envelope operator.
#pragma once
#include "base.h"
#include "scene_objects.h"

namespace XSI {

class Port;

class XSISDKIMPEXP Operator : public ProjectItem {
public:
    Operator() = default;
    Operator(const CRef& ref);
    // The target of input port `index` (as a CRef); empty when there is no such port.
    CValue GetInputValue(LONG index, LONG portGroup = 0, LONG groupInstance = 0) const;
    LONG GetNumPortGroups() const;
    LONG GetNumInstancesInGroup(LONG portGroup) const;
    LONG GetNumPortsInGroup(LONG portGroup) const;
    Port GetPortAt(LONG index, LONG portGroup, LONG groupInstance) const;
    CStatus PutMute(bool mute);
    bool GetMute() const;
    X3DObject GetParent3DObject() const;  // the object whose primitive the operator writes
protected:
    Operator(const CRef& ref, std::uint32_t kindMask) : ProjectItem(ref, kindMask) {}
};

class XSISDKIMPEXP Port : public ProjectItem {
public:
    Port() = default;
    Port(const CRef& ref);
    CRef GetTarget() const;  // not valid when disconnected
    LONG GetPortType() const;  // siPortInput (0) or siPortOutput (1); -1 when not valid
    bool IsConnected() const;
};

class XSISDKIMPEXP CustomOperator : public Operator {
public:
    CustomOperator() = default;
    CustomOperator(const CRef& ref);
    CStatus PutAlwaysEvaluate(bool on);
    bool GetAlwaysEvaluate() const;
    CStatus PutDebug(LONG level);
    LONG GetDebug() const;
};

class XSISDKIMPEXP Envelope : public Operator {
public:
    Envelope() = default;
    Envelope(const CRef& ref);  // valid only for the host's envelope operator
    CRefArray GetDeformers() const;
};

}  // namespace XSI
