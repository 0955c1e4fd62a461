// The host's envelope operator on a mesh: its weight property, clusters and port layout.
#include "runtime.h"

namespace simhost {

using detail::Object;
using detail::RT;
namespace kind = detail::kind;

// Builds the chain from primitive to cluster container, cluster and weight property, then the
// operator that reads them. A second call on the same mesh reuses the container but adds its own
// cluster, property and operator.
CRef Host::AddEnvelope(CRef meshObject, const CRefArray& deformers, std::vector<double> weights) {
    auto& objects = RT().objects;
    Object* mesh = objects.Find(meshObject, kind::X3DObject);
    Object* prim = mesh ? objects.Find(mesh->x3d->primitive) : nullptr;
    // An object without a primitive ends here as well, before anything has been created.
    if (!prim) {
        detail::LogLine("AddEnvelope: the object is not a polygon mesh", XSI::siErrorMsg);
        return CRef();
    }
    const std::uint64_t primId = prim->id;
    const detail::X3DData meshKine = *mesh->x3d;

    Object* clusters = objects.Child(*prim, "cls", kind::Container);
    const std::uint64_t clustersId =
        clusters ? clusters->id : objects.Create("cls", "clusters", kind::Container, primId).id;
    const std::uint64_t clusterId = objects.Create("EnvelopWeightCls", "pnt", kind::Cluster, clustersId).id;
    Object& property = objects.Create("Envelope_Weights", "envweights",
                                      kind::ClusterProperty | kind::EnvelopeWeight, clusterId);
    const std::uint64_t propertyId = property.id;
    property.weights = std::make_unique<detail::WeightData>();
    property.weights->values = std::make_shared<const std::vector<double>>(std::move(weights));
    property.weights->valuesPerElement = deformers.GetCount();

    std::vector<std::uint64_t> deformerIds;
    // The port order is fixed: seven ports for the mesh itself, then a static and a global state
    // for each deformer. Deformer j therefore has its static state at index 7 + 2j and its global
    // state at 8 + 2j; for j = 2 these are 11 and 12.
    std::vector<std::uint64_t> inputs = {primId,    meshKine.globalState, clusterId,           clustersId,
                                         propertyId, meshKine.staticState, meshKine.kinematics};
    for (LONG j = 0; j < deformers.GetCount(); ++j) {
        deformerIds.push_back(IdOf(deformers[j]));
        Object* d = objects.Find(deformers[j], kind::X3DObject);
        // A deformer that isn't a 3D object still takes its two places, as 0 for a disconnected
        // port, so the ports of later deformers don't shift.
        inputs.push_back(d ? d->x3d->staticState : 0);
        inputs.push_back(d ? d->x3d->globalState : 0);
    }
    CRefArray deformerRefs;
    for (std::uint64_t id : deformerIds) deformerRefs.Add(RefOf(id));
    objects.Find(propertyId)->weights->deformers = deformerRefs;

    Object& op = detail::MakeOperator(primId, "Envelope", "envelopop", kind::Operator | kind::Envelope, inputs);
    op.op->deformers = deformerIds;
    op.op->weightProperty = propertyId;
    // Region 3 is the last one, and stacks run bottom first, so the envelope works on the points
    // that the lower regions have already shaped.
    detail::InsertIntoRegion(*objects.Find(primId)->primitive, op.id, 3);
    return RefOf(op.id);
}

CRef Host::WeightPropertyOf(CRef envelope) const {
    Object* o = RT().objects.Find(envelope, kind::Envelope);
    return o ? RefOf(o->op->weightProperty) : CRef();
}

}  // namespace simhost
