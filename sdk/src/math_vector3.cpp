// CVector3: the members of the class the host keeps in its library.
#include <algorithm>
#include <cmath>

#include "xsi_transformation.h"
#include "xsi_vector3.h"

namespace XSI {
namespace MATH {

// A zero, NaN or infinite length fails and leaves the vector as it was.
CStatus CVector3::NormalizeInPlace() {
    const double len = GetLength();
    if (!(len > 0.0) || !std::isfinite(len)) return CStatus::Fail;
    Set(m_dX / len, m_dY / len, m_dZ / len);
    return CStatus::OK;
}

// Works on a copy, so this vector changes only on success and in_v may be this vector.
CStatus CVector3::Normalize(const CVector3& in_v) {
    CVector3 unit(in_v);
    const CStatus status = unit.NormalizeInPlace();
    if (status == CStatus::OK) *this = unit;
    return status;
}

// The angle in radians, from 0 to pi; 0 when either vector has no usable length.
double CVector3::GetAngle(const CVector3& in_v) const {
    const double lengths = GetLength() * in_v.GetLength();
    if (!(lengths > 0.0) || !std::isfinite(lengths)) return 0.0;
    // Rounding can push the quotient just past 1 for parallel vectors, where acos would return
    // NaN, hence the clamp.
    return std::acos(std::max(-1.0, std::min(1.0, Dot(in_v) / lengths)));
}

CVector3& CVector3::Absolute(const CVector3& in_v) { return Set(std::fabs(in_v.m_dX), std::fabs(in_v.m_dY), std::fabs(in_v.m_dZ)); }
CVector3& CVector3::AbsoluteInPlace() { return Absolute(*this); }

CVector3& CVector3::MulByTransformation(const CVector3& in_v, const CTransformation& in_transformation) {
    return MulByMatrix4(in_v, in_transformation.GetMatrix4());
}

}  // namespace MATH
}  // namespace XSI
