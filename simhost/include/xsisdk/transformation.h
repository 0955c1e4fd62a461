// CTransformation: a transform as scaling, rotation and translation, and as the matrix it was set from.
#pragma once
#include "decl.h"
#include "matrix4.h"
#include "quaternion.h"
#include "vector3.h"

namespace XSI {

class XSISDKIMPEXP CTransformation {
public:
    CTransformation();  // identity

    // Keeps the matrix as given and splits it: the translation is row 3; the rotation is the
    // nearest proper rotation of the upper 3×3 block (scaling, shear and a reflection go to the
    // scaling part), as a unit quaternion, robust for every angle up to 180°.
    CTransformation& SetMatrix4(const CMatrix4& m);
    // The matrix as last set, or S · R · T composed from the parts once a part was set.
    CMatrix4 GetMatrix4() const;

    CVector3 GetTranslation() const { return m_translation; }
    CQuaternion GetRotationQuaternion() const { return m_rotation; }
    CVector3 GetScaling() const { return m_scaling; }
    void GetTranslationValues(double& x, double& y, double& z) const { m_translation.Get(x, y, z); }

    CTransformation& SetTranslation(const CVector3& t);
    CTransformation& SetTranslationFromValues(double x, double y, double z) { return SetTranslation(CVector3(x, y, z)); }
    CTransformation& SetRotationFromQuaternion(const CQuaternion& q);  // normalised here
    CTransformation& SetScaling(const CVector3& s);

private:
    void Compose();
    CMatrix4 m_matrix;
    CVector3 m_scaling{1.0, 1.0, 1.0};
    CQuaternion m_rotation;
    CVector3 m_translation;
};

}  // namespace XSI
