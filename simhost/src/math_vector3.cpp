// CVector3: the row-vector products with a 4×4 matrix.
#include <cmath>

#include "xsisdk/matrix4.h"
#include "xsisdk/vector3.h"

namespace XSI {

double CVector3::GetLength() const { return std::sqrt(GetLengthSquared()); }

CVector3& CVector3::MulByMatrix4(const CVector3& v, const CMatrix4& m) {
    // Read v into locals first: v may be this.
    const double x = v.m_x, y = v.m_y, z = v.m_z;
    return Set(x * m.GetValue(0, 0) + y * m.GetValue(1, 0) + z * m.GetValue(2, 0) + m.GetValue(3, 0),
               x * m.GetValue(0, 1) + y * m.GetValue(1, 1) + z * m.GetValue(2, 1) + m.GetValue(3, 1),
               x * m.GetValue(0, 2) + y * m.GetValue(1, 2) + z * m.GetValue(2, 2) + m.GetValue(3, 2));
}

CVector3& CVector3::MulByMatrix4InPlace(const CMatrix4& m) { return MulByMatrix4(*this, m); }

}  // namespace XSI
