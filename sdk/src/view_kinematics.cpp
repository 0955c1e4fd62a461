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
simhost::detail::X3DData* OwnerX3D(const Object* o) {
    Object* owner = o ? RT().objects.Find(o->owner) : nullptr;
    return owner ? owner->x3d.get() : nullptr;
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

Primitive X3DObject::GetActivePrimitive(double) const { return GetActivePrimitive(); }

SIMSDK_DEFINE_VIEW(Property, ProjectItem, class_id::Property)
SIMSDK_DEFINE_VIEW(Kinematics, Property, class_id::Kinematics)

KinematicState Kinematics::GetGlobal() const {
    auto* x3d = OwnerX3D(Resolve(*this));
    return x3d ? KinematicState(RefOf(x3d->globalState)) : KinematicState();
}

SIMSDK_DEFINE_VIEW(KinematicState, Parameter, siKinematicStateID)

MATH::CTransformation KinematicState::GetTransform(double in_dFrame) const {
    auto* x3d = OwnerX3D(Resolve(*this));
    return x3d ? simhost::detail::GlobalTransformAt(*x3d, simhost::detail::ResolveTime(in_dFrame))
               : MATH::CTransformation();
}

CStatus KinematicState::PutTransform(const MATH::CTransformation& in_transfo, double in_dFrame) {
    auto* x3d = OwnerX3D(Resolve(*this));
    if (!x3d) return CStatus::Fail;
    if (x3d->keys.empty()) {
        x3d->global = in_transfo;
        return CStatus::OK;
    }
    const double frame = simhost::detail::ResolveTime(in_dFrame);
    auto at = std::lower_bound(x3d->keys.begin(), x3d->keys.end(), frame,
                               [](const simhost::TransformKey& k, double f) { return k.frame < f; });
    if (at != x3d->keys.end() && at->frame == frame) at->transform = in_transfo;
    else x3d->keys.insert(at, simhost::TransformKey{frame, in_transfo});
    return CStatus::OK;
}

SIMSDK_DEFINE_VIEW(StaticKinematicState, Property, class_id::StaticKinematicState)

MATH::CTransformation StaticKinematicState::GetTransform(double) const {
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
