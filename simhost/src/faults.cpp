// Fault injection: making host operations that a plug-in checks fail on purpose.
#include "runtime.h"

namespace simhost {

using detail::Object;
using detail::RT;
namespace kind = detail::kind;

namespace {
// Null covers both a reference that is no operator and an index out of range, so callers simply do
// nothing. Every port counts, the output too: with 8 ports, 7 is accepted here, though InputTarget
// refuses it.
Object* PortAt(CRef op, int portIndex) {
    Object* o = RT().objects.Find(op, kind::Operator);
    if (!o || portIndex < 0 || static_cast<size_t>(portIndex) >= o->op->ports.size()) return nullptr;
    return RT().objects.Find(o->op->ports[static_cast<size_t>(portIndex)]);
}
}  // namespace

// The port stays in the operator's list, so the indexes of the others don't shift.
void Host::DisconnectPort(CRef op, int portIndex) {
    if (Object* port = PortAt(op, portIndex)) port->port->target = 0;
}

// Any existing object is accepted, whatever its kind; InputTarget's mask sorts out a wrong one at
// evaluation. A target that isn't found disconnects the port.
void Host::ConnectPort(CRef op, int portIndex, CRef target) {
    if (Object* port = PortAt(op, portIndex)) port->port->target = RT().objects.Find(target) ? IdOf(target) : 0;
}

void Host::SetGeometryMissing(CRef meshOrPrimitive, bool missing) {
    if (Object* p = detail::ResolvePrimitive(meshOrPrimitive)) p->primitive->geometryMissing = missing;
}

void Host::FailPositionWrites(CRef meshOrPrimitive, CStatus status) {
    if (Object* p = detail::ResolvePrimitive(meshOrPrimitive)) p->primitive->writeFault = status;
}

// The name must be the one the caller passes to ExecuteCommand: a plug-in command known by two
// names fails only under the name given here.
void Host::FailCommand(const std::string& name, CStatus status) {
    if (status == CStatus::OK) RT().commandFaults.erase(name);
    else RT().commandFaults[name] = status.GetCode();
}

// Checked before the command faults, so a name set in both throws.
void Host::ThrowFromCommand(const std::string& name, bool throws) {
    if (throws) RT().throwingCommands.insert(name);
    else RT().throwingCommands.erase(name);
}

void Host::SetKinematicsMissing(CRef object, bool missing) {
    if (Object* o = RT().objects.Find(object, kind::X3DObject)) o->x3d->kinematicsMissing = missing;
}

void Host::SetStaticKinematicsMissing(CRef object, bool missing) {
    if (Object* o = RT().objects.Find(object, kind::X3DObject)) o->x3d->staticMissing = missing;
}

void Host::DeleteObject(CRef object) {
    if (RT().objects.Find(object)) detail::DeleteSubtree(IdOf(object));
}

void Host::SetDeformers(CRef weightProperty, const CRefArray& deformers) {
    Object* o = RT().objects.Find(weightProperty, kind::ClusterProperty);
    if (!o || !o->weights) return;
    CRefArray ids;
    for (LONG i = 0; i < deformers.GetCount(); ++i) ids.Add(RefOf(IdOf(deformers[i])));
    o->weights->deformers = ids;
}

// The values go into a new shared vector instead of overwriting the old one, so a holder of the
// old pointer keeps its data. 12 values at 3 per element weigh 4 points; on a 6-point mesh the
// last 2 get the identity blend.
void Host::SetWeights(CRef weightProperty, std::vector<double> weights, int valuesPerElement) {
    Object* o = RT().objects.Find(weightProperty, kind::ClusterProperty);
    if (!o || !o->weights) return;
    o->weights->values = std::make_shared<const std::vector<double>>(std::move(weights));
    o->weights->valuesPerElement = valuesPerElement > 0 ? valuesPerElement : 0;
}

void Host::RemoveParameter(CRef owner, const std::string& name) {
    Object* o = RT().objects.Find(owner);
    Object* p = o ? RT().objects.Child(*o, name, kind::Parameter) : nullptr;
    if (p) detail::DeleteSubtree(p->id);
}

}  // namespace simhost
