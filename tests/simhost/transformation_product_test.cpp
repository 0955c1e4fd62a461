// CTransformation's product and inverse, on a quarter turn and a translation.
#include <cmath>

#include "scene_fixture.h"

namespace simhost_test {
namespace {

TEST(TransformationProduct, FirstFactorAppliesFirst) {
    // Move by +x, then turn a quarter about z: the origin ends at (0, 1, 0).
    CTransformation product;
    product.Mul(Translation(1, 0, 0), RotationZ(90));
    ExpectVector(product.GetTranslation(), 0, 1, 0);
    CVector3 p(1, 0, 0);
    p.MulByMatrix4InPlace(product.GetMatrix4());
    ExpectVector(p, 0, 2, 0);
    // Either factor may be the result.
    CTransformation t = Translation(1, 0, 0);
    t.Mul(t, t);
    ExpectVector(t.GetTranslation(), 2, 0, 0);
}

TEST(TransformationProduct, InverseUndoesTurnThenMove) {
    // p → turn a quarter about z, then +x. The inverse: −x, then turn back, so its translation
    // is the back turn of (−1, 0, 0): (0, 1, 0).
    CTransformation t = RotationZ(90, CVector3(1, 0, 0));
    t.InvertInPlace();
    ExpectVector(t.GetTranslation(), 0, 1, 0);
    const double h = std::sqrt(0.5);
    const CQuaternion q = t.GetRotationQuaternion();
    const double sign = q.GetW() < 0 ? -1.0 : 1.0;  // q and −q are the same rotation
    EXPECT_NEAR(sign * q.GetW(), h, 1e-15);
    EXPECT_NEAR(sign * q.GetZ(), -h, 1e-15);
    // A singular transform is left as it is.
    CTransformation flat;
    simhost::SetScaling(flat, CVector3(1, 0, 1));
    flat.SetTranslationFromValues(3, 0, 0);
    const CMatrix4 before = flat.GetMatrix4();
    flat.InvertInPlace();
    EXPECT_TRUE(flat.GetMatrix4() == before);
}

}  // namespace
}  // namespace simhost_test
