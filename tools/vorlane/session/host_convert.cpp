/*
 * Copies matrices and point lists entry by entry between the tool's types and the host SDK's,
 * keeping the order, so that index i means the same point on both sides and an empty list stays
 * empty.
 */
#include "session/host_convert.h"

namespace vorlane {

XSI::MATH::CTransformation ToTransformation(const Mat4& m) {
    XSI::MATH::CMatrix4 h;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) h.SetValue(i, j, m.m[i][j]);
    XSI::MATH::CTransformation t;
    t.SetMatrix4(h);
    return t;
}

std::vector<XSI::MATH::CVector3> ToHostPoints(const std::vector<Vec3>& points) {
    std::vector<XSI::MATH::CVector3> out;
    out.reserve(points.size());
    for (const Vec3& p : points) out.emplace_back(p.x, p.y, p.z);
    return out;
}

std::vector<Vec3> FromHostPoints(const std::vector<XSI::MATH::CVector3>& points) {
    std::vector<Vec3> out;
    out.reserve(points.size());
    for (const XSI::MATH::CVector3& p : points) out.push_back({p.GetX(), p.GetY(), p.GetZ()});
    return out;
}

}  // namespace vorlane
