// A 3D object's global transform at a frame: its keys interpolated, or its fixed transform.
#include <algorithm>
#include <cmath>
#include "runtime.h"

namespace simhost {
namespace detail {

CTransformation GlobalTransformAt(const X3DData& x3d, double frame) {
    const auto& keys = x3d.keys;
    if (keys.empty()) return x3d.global;
    if (std::isnan(frame)) return keys.front().transform;
    if (frame <= keys.front().frame) return keys.front().transform;
    if (frame >= keys.back().frame) return keys.back().transform;
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](double f, const TransformKey& k) { return f < k.frame; });
    const TransformKey& b = *next;
    const TransformKey& a = *(next - 1);
    if (frame == a.frame) return a.transform;  // an exact key is returned as it was set
    const double u = (frame - a.frame) / (b.frame - a.frame);
    auto lerp = [u](const CVector3& p, const CVector3& q) {
        return CVector3(p.GetX() + u * (q.GetX() - p.GetX()), p.GetY() + u * (q.GetY() - p.GetY()),
                        p.GetZ() + u * (q.GetZ() - p.GetZ()));
    };
    XSI::MATH::CQuaternion rotation;
    rotation.Slerp(a.transform.GetRotationQuaternion(), b.transform.GetRotationQuaternion(), u);
    CTransformation t;
    SetScaling(t, lerp(a.transform.GetScaling(), b.transform.GetScaling()));
    t.SetRotationFromQuaternion(rotation);
    t.SetTranslation(lerp(a.transform.GetTranslation(), b.transform.GetTranslation()));
    return t;
}

}  // namespace detail
}  // namespace simhost
