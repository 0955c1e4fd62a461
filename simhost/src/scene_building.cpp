// Building a scene: new scene, 3D objects with their kinematics, polygon meshes.
#include <algorithm>
#include "runtime.h"

namespace simhost {

using detail::Object;
using detail::RT;
namespace kind = detail::kind;

namespace {

// Creates the object and its fixed set of helpers: a "kine" child holding the "global" and "local"
// states, and "static_kine" directly under the object. The poses live in the object's X3DData; the
// helpers are reached through the ids stored there at the end.
Object& MakeX3DObject(const std::string& name, const std::string& type, CRef parent,
                      const CTransformation& staticPose, const CTransformation& global) {
    auto& objects = RT().objects;
    Object& x = objects.Create(name, type, kind::X3DObject, IdOf(parent));
    const std::uint64_t id = x.id;
    x.x3d = std::make_unique<detail::X3DData>();
    x.x3d->staticPose = staticPose;
    x.x3d->global = global;
    Object& kine = objects.Create("kine", "kine", kind::Kinematics, id);
    kine.owner = id;
    const std::uint64_t kineId = kine.id;
    Object& state = objects.Create("global", "kinestate", kind::KineState, kineId);
    // The state's parent is "kine", but its owner is the 3D object itself, so one step through
    // owner leads from any of the helpers to the object with the poses.
    state.owner = id;
    const std::uint64_t stateId = state.id;
    Object& local = objects.Create("local", "kinestate", kind::KineState, kineId);
    local.owner = id;
    const std::uint64_t localId = local.id;
    Object& stat = objects.Create("static_kine", "staticKinematicState", kind::StaticKineState, id);
    stat.owner = id;
    const std::uint64_t staticId = stat.id;
    x.x3d->kinematics = kineId;
    x.x3d->globalState = stateId;
    x.x3d->localState = localId;
    x.x3d->staticState = staticId;
    return x;
}

// Accepts either end of the link: a 3D object is followed to its primitive, while a primitive is
// used directly. Gives nullptr when neither leads to primitive data; the pointer is borrowed from
// the object that owns it.
detail::PrimitiveData* PrimitiveDataOf(CRef meshOrPrimitive) {
    Object* o = RT().objects.Find(meshOrPrimitive);
    if (o && o->x3d) o = RT().objects.Find(o->x3d->primitive);
    return (o && o->primitive) ? o->primitive.get() : nullptr;
}

}  // namespace

void Host::NewScene() {
    auto& rt = RT();
    // Operators are terminated in a pass of their own, before this function erases anything, so
    // the first termination still finds the scene's objects in place.
    for (std::uint64_t id : rt.objects.Ids()) {
        Object* o = rt.objects.Find(id);
        if (o && o->scene && o->op) detail::TerminateOperator(*o);
    }
    for (std::uint64_t id : rt.objects.Ids()) {
        Object* o = rt.objects.Find(id);
        // Erase is called for parentless scene objects only; objects not marked as scene are
        // passed over.
        if (o && o->scene && o->parent == 0) rt.objects.Erase(id);
    }
    rt.log.clear();
    rt.selectionItems.Clear();
    rt.commandFaults.clear();
    rt.throwingCommands.clear();
    rt.currentFrame = 1.0;
}

CRef Host::AddX3DObject(const std::string& name, CRef parent, const CTransformation& staticPose,
                        const CTransformation& global) {
    return RefOf(MakeX3DObject(name, "null", parent, staticPose, global).id);
}

void Host::SetGlobalKeys(CRef object, std::vector<TransformKey> keys) {
    Object* o = RT().objects.Find(object, kind::X3DObject);
    if (!o) return;
    // A stable sort keeps keys of equal frame in the caller's order: frames 11, 1, 11 become 1,
    // then the two 11s as given. The list replaces the earlier keys, so an empty one removes them.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const TransformKey& a, const TransformKey& b) { return a.frame < b.frame; });
    o->x3d->keys = std::move(keys);
}

void Host::SetStaticPose(CRef object, const CTransformation& staticPose) {
    Object* o = RT().objects.Find(object, kind::X3DObject);
    if (o) o->x3d->staticPose = staticPose;
}

CRef Host::AddPolygonMesh(const std::string& name, CRef parent, const CTransformation& staticPose,
                          const CTransformation& global, std::vector<CVector3> points, MeshTopology topology) {
    auto& objects = RT().objects;
    const std::uint64_t meshId = MakeX3DObject(name, "polymsh", parent, staticPose, global).id;
    Object& prim = objects.Create("polymsh", "polymsh", kind::Primitive, meshId);
    const std::uint64_t primId = prim.id;
    prim.owner = meshId;
    prim.primitive = std::make_unique<detail::PrimitiveData>();
    // The base positions are shared and const, so an evaluation can start from them without a copy
    // and leave them unchanged.
    prim.primitive->base = std::make_shared<const detail::Positions>(std::move(points));
    prim.primitive->topology = std::move(topology);
    detail::MakeObjectParameter(*objects.Find(primId), "subdloop", CValue(0));
    Object& geometry = objects.Create("geometry", "geometry", kind::Geometry, primId);
    geometry.owner = primId;
    const std::uint64_t geometryId = geometry.id;
    // The markers enter the stack in this order, which is also evaluation order. Evaluate looks up
    // operators only, so it steps over them.
    std::vector<std::uint64_t> markers;
    for (const char* marker : {kRegionModeling, kRegionShapeModeling, kRegionAnimation})
        markers.push_back(objects.Create(marker, "marker", kind::Marker, primId).id);
    Object& p = *objects.Find(primId);
    p.primitive->geometry = geometryId;
    p.primitive->stack = markers;
    // Without this link PrimitiveOf and the position getters would find nothing through the mesh.
    objects.Find(meshId)->x3d->primitive = primId;
    return RefOf(meshId);
}

// Unlike the getters below, this takes only a 3D object; a primitive's own reference gives an
// empty CRef.
CRef Host::PrimitiveOf(CRef meshObject) const {
    Object* o = RT().objects.Find(meshObject, kind::X3DObject);
    return o && o->x3d->primitive ? RefOf(o->x3d->primitive) : CRef();
}

std::vector<CVector3> Host::BasePositions(CRef meshOrPrimitive) const {
    const auto* p = PrimitiveDataOf(meshOrPrimitive);
    return (p && p->base) ? *p->base : std::vector<CVector3>();
}

std::vector<CVector3> Host::Positions(CRef meshOrPrimitive) const {
    const auto* p = PrimitiveDataOf(meshOrPrimitive);
    if (!p) return {};
    // Until an evaluation has stored a result, the base positions stand in for it.
    const auto& shown = p->result ? p->result : p->base;
    return shown ? *shown : std::vector<CVector3>();
}

MeshTopology Host::Topology(CRef meshOrPrimitive) const {
    const auto* p = PrimitiveDataOf(meshOrPrimitive);
    // An unresolved reference yields a default topology, which callers cannot tell from a mesh
    // built with one.
    return p ? p->topology : MeshTopology();
}

}  // namespace simhost
