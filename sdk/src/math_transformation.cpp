// CTransformation: a matrix kept as set, and its split into scaling, rotation and translation.
#include "math_decompose.h"
#include "sdk_access.h"
#include "xsi_transformation.h"

#include <cmath>

namespace XSI {
namespace MATH {

using simhost::detail::Pooled;
using simhost::detail::TransformData;

namespace {
// Scaling has to start at one: Compose multiplies the rotation rows by it, so a zero here would
// flatten the matrix at the first SetTranslation.
TransformData* Identity() {
    TransformData* t = Pooled<TransformData>::New();
    t->scaling.Set(1.0, 1.0, 1.0);
    t->matrix.SetIdentity();
    return t;
}
}  // namespace

CTransformation::CTransformation() : m_ptr(Identity()) {}
// Copies are deep. Each handle owns one TransformData from its constructor to its destructor,
// which is why SdkAccess::Data can dereference m_ptr without a test.
CTransformation::CTransformation(const CTransformation& in_t) : m_ptr(Pooled<TransformData>::New(SdkAccess::Data(in_t))) {}
CTransformation::~CTransformation() { Pooled<TransformData>::Delete(static_cast<TransformData*>(m_ptr)); }
CTransformation& CTransformation::operator=(const CTransformation& in_t) {
    SdkAccess::Data(*this) = SdkAccess::Data(in_t);
    return *this;
}

CTransformation& CTransformation::SetIdentity() {
    TransformData& d = SdkAccess::Data(*this);
    // Resets the rotation and translation along with the rest; the scaling and matrix then get
    // their identity values explicitly.
    d = TransformData();
    d.scaling.Set(1.0, 1.0, 1.0);
    d.matrix.SetIdentity();
    return *this;
}

CVector3 CTransformation::GetTranslation() const { return SdkAccess::Data(*this).translation; }
CQuaternion CTransformation::GetRotationQuaternion() const { return SdkAccess::Data(*this).rotation; }
CVector3 CTransformation::GetScaling() const { return SdkAccess::Data(*this).scaling; }
void CTransformation::GetTranslationValues(double& x, double& y, double& z) const { SdkAccess::Data(*this).translation.Get(x, y, z); }
CTransformation& CTransformation::SetTranslationFromValues(double x, double y, double z) {
    return SetTranslation(CVector3(x, y, z));
}

// Keeps the matrix exactly as given and derives the parts from it. A matrix with shear still comes
// back unchanged from GetMatrix4, but the next setter that calls Compose replaces it with S · R ·
// T, which cannot hold the shear.
void CTransformation::SetMatrix4(const CMatrix4& m) {
    TransformData& d = SdkAccess::Data(*this);
    d.matrix = m;
    d.translation.Set(m.GetValue(3, 0), m.GetValue(3, 1), m.GetValue(3, 2));
    double block[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) block[r][c] = m.GetValue(static_cast<short>(r), static_cast<short>(c));
    detail::SplitRotationScaling(block, d.rotation, d.scaling);
}

CMatrix4 CTransformation::GetMatrix4() const { return SdkAccess::Data(*this).matrix; }

// Multiplies the matrices, not the parts, and into a local, so either argument may be this
// transformation.
CTransformation& CTransformation::Mul(const CTransformation& in_t1, const CTransformation& in_t2) {
    CMatrix4 product;
    product.Mul(SdkAccess::Data(in_t1).matrix, SdkAccess::Data(in_t2).matrix);
    SetMatrix4(product);
    return *this;
}

CTransformation& CTransformation::InvertInPlace() {
    CMatrix4 inverse = SdkAccess::Data(*this).matrix;
    // Inverts a copy, so when the inversion reports failure the matrix and parts stay as they
    // were; the caller gets no sign of it.
    if (inverse.InvertInPlace()) SetMatrix4(inverse);
    return *this;
}

CTransformation& CTransformation::SetTranslation(const CVector3& t) {
    TransformData& d = SdkAccess::Data(*this);
    d.translation = t;
    simhost::detail::Compose(d);
    return *this;
}

CTransformation& CTransformation::SetRotationFromQuaternion(const CQuaternion& q) {
    TransformData& d = SdkAccess::Data(*this);
    const double len = q.GetLength();
    // The negated test also catches NaN, which a plain len <= 0.0 would let through. Such a
    // quaternion gives no rotation at all; otherwise (2, 0, 0, 0) is stored as (1, 0, 0, 0).
    if (!(len > 0.0) || !std::isfinite(len)) d.rotation.SetIdentity();
    else d.rotation.Set(q.GetW() / len, q.GetX() / len, q.GetY() / len, q.GetZ() / len);
    simhost::detail::Compose(d);
    return *this;
}

}  // namespace MATH
}  // namespace XSI

namespace simhost {
namespace detail {

// Must run after any change to a single part, or GetMatrix4 returns the old matrix. With scaling
// (2, 1, 1), no rotation and translation (5, 0, 0), row 0 is (2, 0, 0, 0) and row 3 is (5, 0, 0,
// 1), so the point (1, 0, 0) goes to (7, 0, 0): scaled first, then moved.
void Compose(TransformData& t) {
    // S · R · T for row vectors: row i of the rotation scaled by s_i, translation in row 3.
    double rot[3][3];
    XSI::MATH::detail::RotationBlock(t.rotation, rot);
    const double s[3] = {t.scaling.GetX(), t.scaling.GetY(), t.scaling.GetZ()};
    t.matrix = XSI::MATH::CMatrix4(s[0] * rot[0][0], s[0] * rot[0][1], s[0] * rot[0][2], 0.0,
                                   s[1] * rot[1][0], s[1] * rot[1][1], s[1] * rot[1][2], 0.0,
                                   s[2] * rot[2][0], s[2] * rot[2][1], s[2] * rot[2][2], 0.0,
                                   t.translation.GetX(), t.translation.GetY(), t.translation.GetZ(), 1.0);
}

}  // namespace detail
}  // namespace simhost
