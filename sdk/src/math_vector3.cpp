// CVector3: the row-vector products with a 4×4 matrix, length and normalisation.
#include <cmath>

#include "xsi_matrix4.h"
#include "xsi_vector3.h"

namespace XSI {
namespace MATH {

double CVector3::GetLength() const { return std::sqrt(GetLengthSquared()); }

CVector3& CVector3::MulByMatrix4(const CVector3& v, const CMatrix4& m) {
    // Read v into locals first: v may be this.
    const double x = v.m_x, y = v.m_y, z = v.m_z;
    Set(x * m.GetValue(0, 0) + y * m.GetValue(1, 0) + z * m.GetValue(2, 0) + m.GetValue(3, 0),
        x * m.GetValue(0, 1) + y * m.GetValue(1, 1) + z * m.GetValue(2, 1) + m.GetValue(3, 1),
        x * m.GetValue(0, 2) + y * m.GetValue(1, 2) + z * m.GetValue(2, 2) + m.GetValue(3, 2));
    // A projective matrix: back to w = 1. A w of 0 (a point sent to infinity) is left undivided.
    const double w = x * m.GetValue(0, 3) + y * m.GetValue(1, 3) + z * m.GetValue(2, 3) + m.GetValue(3, 3);
    if (w != 1.0 && w != 0.0) Set(m_x / w, m_y / w, m_z / w);
    return *this;
}

CVector3& CVector3::MulByMatrix4InPlace(const CMatrix4& m) { return MulByMatrix4(*this, m); }

CStatus CVector3::NormalizeInPlace() {
    const double len = GetLength();
    if (!(len > 0.0) || !std::isfinite(len)) return CStatus::Fail;
    Set(m_x / len, m_y / len, m_z / len);
    return CStatus::OK;
}

bool CVector3::EpsilonEquals(const CVector3& v, double epsilon) const {
    return std::fabs(m_x - v.m_x) <= epsilon && std::fabs(m_y - v.m_y) <= epsilon && std::fabs(m_z - v.m_z) <= epsilon;
}

}  // namespace MATH
}  // namespace XSI
