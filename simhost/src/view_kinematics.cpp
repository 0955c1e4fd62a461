// X3DObject, Kinematics, KinematicState and StaticKinematicState.
#include "runtime.h"

namespace XSI {

using simhost::detail::Object;
using simhost::detail::RT;
namespace kind = simhost::detail::kind;

namespace {
// The 3D object that owns a kinematics object or a kinematic state.
simhost::detail::X3DData* OwnerX3D(const Object* o) {
    // Accepts null so that callers can pass a lookup result straight in. It follows the owner
    // link, not the parent, and gives null when the owner has no 3D data.
    Object* owner = o ? RT().objects.Find(o->owner) : nullptr;
    return owner ? owner->x3d.get() : nullptr;
}
}  // namespace

X3DObject::X3DObject(const CRef& ref) : ProjectItem(ref, kind::X3DObject) {}

Kinematics X3DObject::GetKinematics() const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    // The missing flag wins over the stored id, so an existing object can still report that it has
    // no kinematics.
    if (!o || o->x3d->kinematicsMissing) return Kinematics();
    return Kinematics(CRef::FromId(o->x3d->kinematics));
}

StaticKinematicState X3DObject::GetStaticKinematicState() const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    if (!o || o->x3d->staticMissing) return StaticKinematicState();
    return StaticKinematicState(CRef::FromId(o->x3d->staticState));
}

Primitive X3DObject::GetActivePrimitive() const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    return o ? Primitive(CRef::FromId(o->x3d->primitive)) : Primitive();
}

Kinematics::Kinematics(const CRef& ref) : ProjectItem(ref, kind::Kinematics) {}

KinematicState Kinematics::GetGlobal() const {
    // The id of the global state is kept with the owning 3D object, so the lookup goes through the
    // owner.
    auto* x3d = OwnerX3D(RT().objects.Find(m_ref, m_kindMask));
    return x3d ? KinematicState(CRef::FromId(x3d->globalState)) : KinematicState();
}

KinematicState::KinematicState(const CRef& ref) : ProjectItem(ref, kind::KineState) {}

CTransformation KinematicState::GetTransform(double time) const {
    auto* x3d = OwnerX3D(RT().objects.Find(m_ref, m_kindMask));
    // The state object holds no pose itself: the time is resolved first, then the transform is
    // worked out from the owner's data.
    return x3d ? simhost::detail::GlobalTransformAt(*x3d, simhost::detail::ResolveTime(time)) : CTransformation();
}

StaticKinematicState::StaticKinematicState(const CRef& ref) : ProjectItem(ref, kind::StaticKineState) {}

// The time is ignored, as there is one static pose. An unresolved state gives a default
// transformation, which a caller cannot tell from a stored pose of the same value.
CTransformation StaticKinematicState::GetTransform(double) const {
    auto* x3d = OwnerX3D(RT().objects.Find(m_ref, m_kindMask));
    return x3d ? x3d->staticPose : CTransformation();
}

}  // namespace XSI
