// CTransformation: a matrix kept as set, and its split into scaling, rotation and translation.
#include "math_decompose.h"
#include "xsi_transformation.h"

#include <cmath>

namespace XSI {
namespace MATH {

CTransformation::CTransformation() : m_scaling(1.0, 1.0, 1.0) { m_matrix.SetIdentity(); }

CTransformation& CTransformation::SetIdentity() { return *this = CTransformation(); }

CVector3 CTransformation::GetTranslation() const { return m_translation; }
CQuaternion CTransformation::GetRotationQuaternion() const { return m_rotation; }
CVector3 CTransformation::GetScaling() const { return m_scaling; }
void CTransformation::GetTranslationValues(double& x, double& y, double& z) const { m_translation.Get(x, y, z); }
CTransformation& CTransformation::SetTranslationFromValues(double x, double y, double z) {
    return SetTranslation(CVector3(x, y, z));
}

CTransformation& CTransformation::SetMatrix4(const CMatrix4& m) {
    m_matrix = m;
    m_translation.Set(m.GetValue(3, 0), m.GetValue(3, 1), m.GetValue(3, 2));
    double block[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) block[r][c] = m.GetValue(r, c);
    detail::SplitRotationScaling(block, m_rotation, m_scaling);
    return *this;
}

CMatrix4 CTransformation::GetMatrix4() const { return m_matrix; }

CTransformation& CTransformation::SetTranslation(const CVector3& t) {
    m_translation = t;
    Compose();
    return *this;
}

CTransformation& CTransformation::SetRotationFromQuaternion(const CQuaternion& q) {
    const double len = q.GetLength();
    if (!(len > 0.0) || !std::isfinite(len)) m_rotation.SetIdentity();
    else m_rotation.Set(q.GetW() / len, q.GetX() / len, q.GetY() / len, q.GetZ() / len);
    Compose();
    return *this;
}

void CTransformation::SetScaling(const CVector3& s) {
    m_scaling = s;
    Compose();
}

void CTransformation::Compose() {
    // S · R · T for row vectors: row i of the rotation scaled by s_i, translation in row 3.
    double rot[3][3];
    detail::RotationBlock(m_rotation, rot);
    const double s[3] = {m_scaling.GetX(), m_scaling.GetY(), m_scaling.GetZ()};
    m_matrix = CMatrix4(s[0] * rot[0][0], s[0] * rot[0][1], s[0] * rot[0][2], 0.0,
                        s[1] * rot[1][0], s[1] * rot[1][1], s[1] * rot[1][2], 0.0,
                        s[2] * rot[2][0], s[2] * rot[2][1], s[2] * rot[2][2], 0.0,
                        m_translation.GetX(), m_translation.GetY(), m_translation.GetZ(), 1.0);
}

}  // namespace MATH
}  // namespace XSI
