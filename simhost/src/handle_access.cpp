// The runtime's handle helpers: object ids, views, scaling and axis-angle rotations.
#include <cmath>

#include "runtime.h"
#include "sdk_access.h"

namespace simhost {

std::uint64_t ObjectId(const CRef& ref) { return detail::SdkAccess::Id(ref); }

CRef RefOfId(std::uint64_t id, std::int32_t view) { return detail::SdkAccess::Ref(id, view); }

std::int32_t ViewOf(const CRef& ref) { return detail::SdkAccess::View(ref); }

void SetScaling(CTransformation& transform, const CVector3& scaling) { detail::SdkAccess::SetScaling(transform, scaling); }

// The axis need not have unit length, since dividing by len normalizes it: axis (0, 0, 2) and π
// give len 2, s = 0.5 and z = 1.
CQuaternion AxisAngle(double ax, double ay, double az, double radians) {
    const double len = std::sqrt(ax * ax + ay * ay + az * az);
    // The negated test also catches a NaN length, which len <= 0.0 would let through.
    if (!(len > 0.0) || !std::isfinite(len)) return CQuaternion();
    const double s = std::sin(0.5 * radians) / len;
    return CQuaternion(std::cos(0.5 * radians), ax * s, ay * s, az * s);
}

}  // namespace simhost
