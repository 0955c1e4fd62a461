// CTransformation: a transform as scaling, rotation and translation, and as the matrix it was set from.
#pragma once
#include "xsi_decl.h"
#include "xsi_matrix4.h"
#include "xsi_quaternion.h"
#include "xsi_vector3.h"

namespace XSI {
namespace MATH {

// One opaque pointer; every member is library code.
class SICPPSDKDECL CTransformation {
public:
    CTransformation();  // identity here; the host does not say
    CTransformation(const CTransformation& in_transformation);
    ~CTransformation();
    CTransformation& operator=(const CTransformation& in_transformation);

    // Keeps the matrix as given and splits it: the translation is row 3; the rotation is the
    // nearest proper rotation of the upper 3×3 block (scaling, shear and a reflection go to the
    // scaling part), as a unit quaternion, robust for every angle up to 180°.
    void SetMatrix4(const CMatrix4& in_matrix4);
    // The matrix as last set, or S · R · T composed from the parts once a part was set.
    CMatrix4 GetMatrix4() const;
    CVector3 GetTranslation() const;
    CTransformation& SetTranslation(const CVector3& in_vector3);
    CTransformation& SetTranslationFromValues(double in_dX, double in_dY, double in_dZ);
    void GetTranslationValues(double& io_dX, double& io_dY, double& io_dZ) const;
    CQuaternion GetRotationQuaternion() const;
    CTransformation& SetRotationFromQuaternion(const CQuaternion& in_quat);  // normalised here
    CVector3 GetScaling() const;
    // this = t1 · t2 as matrices (t1 applies first); either may be this.
    CTransformation& Mul(const CTransformation& in_transfo1, const CTransformation& in_transfo2);
    // The inverse matrix, split again; a singular transform stays as it is.
    CTransformation& InvertInPlace();
    CTransformation& SetIdentity();

private:
    friend struct SdkAccess;
    void* m_ptr;
};

}  // namespace MATH
}  // namespace XSI
