// SceneItem, X3DObject, Property, Kinematics, KinematicState and StaticKinematicState.
#include <algorithm>

#include "view_boilerplate.h"

namespace XSI {

using simhost::detail::Object;
using simhost::detail::RefOf;
using simhost::detail::Resolve;
using simhost::detail::RT;
namespace class_id = simhost::detail::class_id;

namespace {
// The 3D object that owns a kinematics object or a kinematic state.
Object* OwnerObject(const Object* o) {
    // Kinematics objects and kinematic states both name the 3D object as their owner, so one step
    // up serves both. The owner is found by id alone, which is why its 3D data is tested as well.
    Object* owner = o ? RT().objects.Find(o->owner) : nullptr;
    return (owner && owner->x3d) ? owner : nullptr;
}
simhost::detail::X3DData* OwnerX3D(const Object* o) {
    Object* owner = OwnerObject(o);
    return owner ? owner->x3d.get() : nullptr;
}
// The owner must have 3D data. Callers treat a state that is not the local one as the global one.
bool IsLocalState(const Object& owner, const Object& state) { return owner.x3d->localState == state.id; }
// The global transform of the 3D object above, the identity at the scene root.
MATH::CTransformation ParentGlobalAt(const Object& x3dObject, double frame) {
    // One step up is enough, because the parent's global transform already holds whatever lies
    // above it.
    Object* parent = RT().objects.Find(x3dObject.parent);
    return (parent && parent->x3d) ? simhost::detail::GlobalTransformAt(*parent->x3d, frame) : MATH::CTransformation();
}
// global = local · parent global, so local = global · (parent global)⁻¹.
MATH::CTransformation LocalTransformAt(const Object& x3dObject, double frame) {
    // With translations only, a parent at x = 10 and an object at x = 13 give a local x of 13 - 10
    // = 3. The factors must keep this order, since transforms do not commute once rotation is
    // involved.
    MATH::CTransformation parentInverse = ParentGlobalAt(x3dObject, frame);
    parentInverse.InvertInPlace();
    MATH::CTransformation local;
    local.Mul(simhost::detail::GlobalTransformAt(*x3dObject.x3d, frame), parentInverse);
    return local;
}
}  // namespace

SIMSDK_DEFINE_VIEW(SceneItem, ProjectItem, class_id::SceneItem)
SIMSDK_DEFINE_VIEW(X3DObject, SceneItem, siX3DObjectID)

Kinematics X3DObject::GetKinematics() const {
    Object* o = Resolve(*this);
    if (!o || o->x3d->kinematicsMissing) return Kinematics();
    return Kinematics(RefOf(o->x3d->kinematics));
}

StaticKinematicState X3DObject::GetStaticKinematicState() const {
    Object* o = Resolve(*this);
    if (!o || o->x3d->staticMissing) return StaticKinematicState();
    return StaticKinematicState(RefOf(o->x3d->staticState));
}

Primitive X3DObject::GetActivePrimitive() const {
    Object* o = Resolve(*this);
    return o ? Primitive(RefOf(o->x3d->primitive)) : Primitive();
}

// The time is ignored: the same primitive is active at every frame.
Primitive X3DObject::GetActivePrimitive(double) const { return GetActivePrimitive(); }

SIMSDK_DEFINE_VIEW(Property, ProjectItem, class_id::Property)
SIMSDK_DEFINE_VIEW(Kinematics, Property, class_id::Kinematics)

KinematicState Kinematics::GetGlobal() const {
    // The state belongs to the 3D object and not to the kinematics object, so the path goes
    // through the owner; without one, the view returned is empty.
    auto* x3d = OwnerX3D(Resolve(*this));
    return x3d ? KinematicState(RefOf(x3d->globalState)) : KinematicState();
}

KinematicState Kinematics::GetLocal() const {
    auto* x3d = OwnerX3D(Resolve(*this));
    return x3d ? KinematicState(RefOf(x3d->localState)) : KinematicState();
}

SIMSDK_DEFINE_VIEW(KinematicState, Parameter, siKinematicStateID)

// The local transform is the global one relative to the parent's.
MATH::CTransformation KinematicState::GetTransform(double in_dFrame) const {
    // Both state and owner are needed: the owner holds the transforms, and the state's id tells
    // which of the two is asked for. Without an owner the result is a default transform.
    Object* state = Resolve(*this);
    Object* owner = OwnerObject(state);
    if (!owner) return MATH::CTransformation();
    // The time is resolved once, so that the object and its parent are sampled at the same frame.
    const double frame = simhost::detail::ResolveTime(in_dFrame);
    return IsLocalState(*owner, *state) ? LocalTransformAt(*owner, frame)
                                        : simhost::detail::GlobalTransformAt(*owner->x3d, frame);
}

CStatus KinematicState::PutTransform(const MATH::CTransformation& in_transfo, double in_dFrame) {
    Object* state = Resolve(*this);
    Object* owner = OwnerObject(state);
    if (!owner) return CStatus::Fail;
    auto* x3d = owner->x3d.get();
    const double frame = simhost::detail::ResolveTime(in_dFrame);
    MATH::CTransformation global = in_transfo;
    // Only the global transform is stored, so a local one is converted on the way in: under a
    // parent at x = 10, a local x of 3 is stored as 13. The parent is taken at the frame being
    // written.
    if (IsLocalState(*owner, *state)) global.Mul(in_transfo, ParentGlobalAt(*owner, frame));
    // An object without keys has one transform for all time. Writing replaces it and does not
    // start an animation, whatever the frame.
    if (x3d->keys.empty()) {
        x3d->global = global;
        return CStatus::OK;
    }
    // Relies on the keys being sorted by frame and keeps them so. With keys at 1, 5 and 10, frame
    // 5 overwrites the second key, while frame 7 is inserted before 10.
    auto at = std::lower_bound(x3d->keys.begin(), x3d->keys.end(), frame,
                               [](const simhost::TransformKey& k, double f) { return k.frame < f; });
    // The end test must come first, since a frame past the last key has no key to compare. Frames
    // match only when exactly equal, so a nearly equal one gets a key of its own.
    if (at != x3d->keys.end() && at->frame == frame) at->transform = global;
    else x3d->keys.insert(at, simhost::TransformKey{frame, global});
    return CStatus::OK;
}

SIMSDK_DEFINE_VIEW(StaticKinematicState, Property, class_id::StaticKinematicState)

MATH::CTransformation StaticKinematicState::GetTransform(double) const {
    // The static pose is one value kept apart from the keys and the global transform, so the time
    // argument has no effect, here or in PutTransform.
    auto* x3d = OwnerX3D(Resolve(*this));
    return x3d ? x3d->staticPose : MATH::CTransformation();
}

CStatus StaticKinematicState::PutTransform(const MATH::CTransformation& in_transfo, double) {
    auto* x3d = OwnerX3D(Resolve(*this));
    if (!x3d) return CStatus::Fail;
    x3d->staticPose = in_transfo;
    return CStatus::OK;
}

}  // namespace XSI
