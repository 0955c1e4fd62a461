// Operator, Port, CustomOperator and Envelope views.
#include "runtime.h"

namespace XSI {

using simhost::detail::Object;
using simhost::detail::RT;
namespace kind = simhost::detail::kind;
namespace detail = simhost::detail;

namespace {

// Exposes operators, their ports and their settings. The ports of an operator form one flat list,
// presented as a single group 0 with a single instance 0, and this lookup turns any other group,
// instance or index into null. A port leads back to its operator, and the two together give the
// target object. Settings such as mute and debug level are parameters found by name, read and
// written through two shared helpers.
Object* PortOf(const Object& op, LONG index, LONG group, LONG instance) {
    if (group != 0 || instance != 0 || index < 0) return nullptr;
    const auto& ports = op.op->ports;
    if (static_cast<size_t>(index) >= ports.size()) return nullptr;
    return RT().objects.Find(ports[static_cast<size_t>(index)]);
}

// Fail means that the operator was not found, MemberNotFound that it has no parameter of that
// name.
CStatus WriteParameter(const CRef& op, std::uint32_t mask, const char* name, const CValue& value) {
    Object* o = RT().objects.Find(op, mask);
    if (!o) return CStatus::Fail;
    detail::ParameterData* p = detail::FindParameter(*o, name);
    if (!p) return CStatus::MemberNotFound;
    p->value = value;
    return CStatus::OK;
}

// A missing operator and a missing parameter look the same to the caller: both give an empty
// CValue, which the typed getters then cast.
CValue ReadParameter(const CRef& op, std::uint32_t mask, const char* name) {
    Object* o = RT().objects.Find(op, mask);
    detail::ParameterData* p = o ? detail::FindParameter(*o, name) : nullptr;
    return p ? p->value : CValue();
}

}  // namespace

Operator::Operator(const CRef& ref) : ProjectItem(ref, kind::Operator) {}

CValue Operator::GetInputValue(LONG index, LONG portGroup, LONG groupInstance) const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    Object* port = o ? PortOf(*o, index, portGroup, groupInstance) : nullptr;
    // The index counts all ports, not just inputs: with two inputs followed by an output, index 2
    // is a valid port but gives an empty value here.
    if (!port || port->port->type != siPortInput) return CValue();
    return CValue(detail::PortTargetRef(*o, *port));
}

LONG Operator::GetNumPortGroups() const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    // An operator without ports reports no group at all, which also makes its instance count 0.
    return (o && !o->op->ports.empty()) ? 1 : 0;
}

LONG Operator::GetNumInstancesInGroup(LONG portGroup) const {
    return (portGroup == 0 && GetNumPortGroups() == 1) ? 1 : 0;
}

LONG Operator::GetNumPortsInGroup(LONG portGroup) const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    // Outputs are counted too, so a caller that wants only inputs must check each port's type.
    return (o && portGroup == 0) ? static_cast<LONG>(o->op->ports.size()) : 0;
}

Port Operator::GetPortAt(LONG index, LONG portGroup, LONG groupInstance) const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    Object* port = o ? PortOf(*o, index, portGroup, groupInstance) : nullptr;
    return port ? Port(CRef::FromId(port->id)) : Port();
}

CStatus Operator::PutMute(bool mute) { return WriteParameter(m_ref, m_kindMask, "Mute", CValue(mute)); }

bool Operator::GetMute() const { return static_cast<bool>(ReadParameter(m_ref, m_kindMask, "Mute")); }

// Climbs two levels: the operator's parent is taken as the primitive, and the parent of that as
// the 3D object.
X3DObject Operator::GetParent3DObject() const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    Object* primitive = o ? RT().objects.Find(o->parent) : nullptr;
    return primitive ? X3DObject(CRef::FromId(primitive->parent)) : X3DObject();
}

Port::Port(const CRef& ref) : ProjectItem(ref, kind::Port) {}

CRef Port::GetTarget() const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    // The target depends on both the port and its operator, so a port whose operator no longer
    // resolves has none.
    Object* op = o ? RT().objects.Find(o->port->op) : nullptr;
    return op ? detail::PortTargetRef(*op, *o) : CRef();
}

LONG Port::GetPortType() const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    // The value -1 reports a port that does not resolve.
    return o ? o->port->type : -1;
}

// Connection is not stored as a flag: it is worked out from whether the target reference is valid
// at the time of the call.
bool Port::IsConnected() const { return GetTarget().IsValid(); }

CustomOperator::CustomOperator(const CRef& ref) : Operator(ref, kind::CustomOperator) {}

CStatus CustomOperator::PutAlwaysEvaluate(bool on) {
    return WriteParameter(m_ref, m_kindMask, "AlwaysEvaluate", CValue(on));
}

bool CustomOperator::GetAlwaysEvaluate() const {
    return static_cast<bool>(ReadParameter(m_ref, m_kindMask, "AlwaysEvaluate"));
}

CStatus CustomOperator::PutDebug(LONG level) { return WriteParameter(m_ref, m_kindMask, "Debug", CValue(level)); }

LONG CustomOperator::GetDebug() const { return static_cast<LONG>(ReadParameter(m_ref, m_kindMask, "Debug")); }

Envelope::Envelope(const CRef& ref) : Operator(ref, kind::Envelope) {}

CRefArray Envelope::GetDeformers() const {
    CRefArray out;
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    if (o)
        for (std::uint64_t id : o->op->deformers) out.Add(CRef::FromId(id));
    return out;
}

}  // namespace XSI
