// Operator, Port, CustomOperator and Envelope views.
#include "view_boilerplate.h"

namespace XSI {

using simhost::detail::Object;
using simhost::detail::RefOf;
using simhost::detail::Resolve;
using simhost::detail::RT;
namespace kind = simhost::detail::kind;
namespace detail = simhost::detail;
namespace class_id = simhost::detail::class_id;

namespace {

// An operator has a single port group with a single instance, so other numbers find nothing. The
// index counts inputs and outputs together, in the order of the operator's list.
Object* PortOf(const Object& op, LONG index, LONG group, LONG instance) {
    if (group != 0 || instance != 0 || index < 0) return nullptr;
    const auto& ports = op.op->ports;
    if (static_cast<size_t>(index) >= ports.size()) return nullptr;
    return RT().objects.Find(ports[static_cast<size_t>(index)]);
}

// Tells two failures apart: Fail when the view has no object, MemberNotFound when the object lacks
// a parameter of that name.
CStatus WriteParameter(const CBase& op, const char* name, const CValue& value) {
    Object* o = Resolve(op);
    if (!o) return CStatus::Fail;
    detail::ParameterData* p = detail::FindParameter(*o, name);
    if (!p) return CStatus::MemberNotFound;
    p->value = value;
    return CStatus::OK;
}

// Either failure gives an empty value here, so a reader cannot tell a missing parameter from a
// missing operator.
CValue ReadParameter(const CBase& op, const char* name) {
    Object* o = Resolve(op);
    detail::ParameterData* p = o ? detail::FindParameter(*o, name) : nullptr;
    return p ? p->value : CValue();
}

}  // namespace

SIMSDK_DEFINE_VIEW(Operator, ProjectItem, siOperatorID)

CValue Operator::GetInputValue(const CString& in_port, const CString& in_group, LONG in_instance) const {
    // Ports are known by their names ("in0", ...) in group 0 only.
    Object* o = Resolve(*this);
    // A group given by name is refused, since the only group is reached by leaving the name empty.
    if (!o || !in_group.IsEmpty() || in_instance != 0) return CValue();
    for (std::uint64_t id : o->op->ports) {
        Object* port = RT().objects.Find(id);
        // The type is tested as well as the name, so an output of the same name is passed over.
        // The first match wins, and ids that no longer find a port are skipped.
        if (port && port->port->type == siPortInput && CString(port->name.c_str()) == in_port)
            return CValue(detail::PortTargetRef(*o, *port));
    }
    return CValue();
}

CValue Operator::GetInputValue(LONG index, LONG portGroup, LONG groupInstance) const {
    Object* o = Resolve(*this);
    Object* port = o ? PortOf(*o, index, portGroup, groupInstance) : nullptr;
    // The index is a place among all the ports and not just the inputs: with the order input,
    // input, output, index 2 is a valid port but gives an empty value.
    if (!port || port->port->type != siPortInput) return CValue();
    return CValue(detail::PortTargetRef(*o, *port));
}

LONG Operator::GetNumPortGroups() const {
    Object* o = Resolve(*this);
    // The group exists only through its ports, so an operator without ports reports no group, and
    // GetNumInstancesInGroup follows suit.
    return (o && !o->op->ports.empty()) ? 1 : 0;
}

LONG Operator::GetNumInstancesInGroup(LONG portGroup) const {
    return (portGroup == 0 && GetNumPortGroups() == 1) ? 1 : 0;
}

LONG Operator::GetNumPortsInGroup(LONG portGroup) const {
    Object* o = Resolve(*this);
    return (o && portGroup == 0) ? static_cast<LONG>(o->op->ports.size()) : 0;
}

// Keeps the order of the port list but closes the gaps left by outputs: in the order input,
// output, input, the second input is item 1 here and index 2 for GetPortAt.
CRefArray Operator::GetInputPorts() const {
    CRefArray out;
    Object* o = Resolve(*this);
    if (o)
        for (std::uint64_t id : o->op->ports)
            if (Object* port = RT().objects.Find(id))
                if (port->port->type == siPortInput) out.Add(RefOf(id));
    return out;
}

CRefArray Operator::GetOutputPorts() const {
    CRefArray out;
    Object* o = Resolve(*this);
    if (o)
        for (std::uint64_t id : o->op->ports)
            if (Object* port = RT().objects.Find(id))
                if (port->port->type == siPortOutput) out.Add(RefOf(id));
    return out;
}

Port Operator::GetPortAt(LONG index, LONG portGroup, LONG groupInstance) const {
    Object* o = Resolve(*this);
    Object* port = o ? PortOf(*o, index, portGroup, groupInstance) : nullptr;
    // A port id in the list that finds no object gives an empty view, just like an index out of
    // range.
    return port ? Port(RefOf(port->id)) : Port();
}

CStatus Operator::PutMute(bool mute) { return WriteParameter(*this, "Mute", CValue(mute)); }

bool Operator::GetMute() const { return static_cast<bool>(ReadParameter(*this, "Mute")); }

SIMSDK_DEFINE_VIEW(Port, SIObject, class_id::Port)

CRef Port::GetTarget() const {
    Object* o = Resolve(*this);
    // A target is worked out from the operator and the port together, so a port whose operator is
    // gone has none.
    Object* op = o ? RT().objects.Find(o->port->op) : nullptr;
    return op ? detail::PortTargetRef(*op, *o) : CRef();
}

siPortType Port::GetPortType() const {
    Object* o = Resolve(*this);
    // An invalid view also answers siPortInput, so the type means something only for a port known
    // to be valid.
    return o ? static_cast<siPortType>(o->port->type) : siPortInput;
}

// The index is not stored but searched for in the operator's list, so it is the number GetPortAt
// takes for group 0. It is -1 when the port or its operator is not found, or the list does not
// hold the port.
LONG Port::GetIndex() const {
    Object* o = Resolve(*this);
    Object* op = o ? RT().objects.Find(o->port->op) : nullptr;
    if (!op) return -1;
    for (std::size_t i = 0; i < op->op->ports.size(); ++i)
        if (op->op->ports[i] == o->id) return static_cast<LONG>(i);
    return -1;
}

bool Port::IsConnected() const { return GetTarget().IsValid(); }

SIMSDK_DEFINE_VIEW(CustomOperator, Operator, siCustomOperatorID)

CStatus CustomOperator::PutAlwaysEvaluate(bool on) {
    return WriteParameter(*this, "AlwaysEvaluate", CValue(on));
}

bool CustomOperator::GetAlwaysEvaluate() const {
    return static_cast<bool>(ReadParameter(*this, "AlwaysEvaluate"));
}

CStatus CustomOperator::PutDebug(LONG level) { return WriteParameter(*this, "Debug", CValue(level)); }

LONG CustomOperator::GetDebug() const { return static_cast<LONG>(ReadParameter(*this, "Debug")); }

SIMSDK_DEFINE_VIEW(Envelope, Operator, siEnvelopeID)

CRefArray Envelope::GetDeformers() const {
    CRefArray out;
    Object* o = Resolve(*this);
    if (o)
        for (std::uint64_t id : o->op->deformers) out.Add(RefOf(id));
    return out;
}

CClusterPropertyElementArray Envelope::GetWeights(double) const {
    Object* o = Resolve(*this);
    // Weights are not animated, so the time is ignored. The elements come from the linked weight
    // property, and writing to them changes that property.
    return o ? EnvelopeWeight(RefOf(o->op->weightProperty)).GetElements() : CClusterPropertyElementArray();
}

// Picks one deformer's column out of the flat weights. With 3 deformers, the one at place 1 gets
// values 1, 4, 7 and so on, one per element. An unknown deformer gives an empty array, not zeros.
CDoubleArray Envelope::GetDeformerWeights(const X3DObject& in_deformer, double in_dFrame) const {
    CDoubleArray column;
    if (!in_deformer.IsValid()) return column;
    const CClusterPropertyElementArray elements = GetWeights(in_dFrame);
    const CRefArray deformers = GetDeformers();
    const LONG size = elements.GetValueSize();
    // Also bounded by the element size, because a deformer beyond it has no column and would read
    // into the next element's values.
    for (LONG k = 0; k < deformers.GetCount() && k < size; ++k) {
        if (deformers[k] != in_deformer.GetRef()) continue;
        const CDoubleArray values = elements.GetArray();
        for (LONG i = 0; i < elements.GetCount(); ++i) column.Add(values[i * size + k]);
        // A deformer listed twice yields its first column only; going on would append the second
        // one to the same array.
        break;
    }
    return column;
}

}  // namespace XSI
