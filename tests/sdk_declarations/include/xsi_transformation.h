// CTransformation: one opaque pointer; every public member in the library.
#ifndef SDKDECL_XSI_TRANSFORMATION_H
#define SDKDECL_XSI_TRANSFORMATION_H
#include "xsi_decl.h"
#include "xsi_matrix4.h"
#include "xsi_quaternion.h"
#include "xsi_vector3.h"

namespace XSI {
namespace MATH {

// Declares a transformation that can be read and set as a matrix or as separate translation,
// rotation and scaling parts. Its state sits behind one pointer, and the getters return copies.
class SICPPSDKDECL CTransformation {
public:
    CTransformation();
    CTransformation(const CTransformation& in_transfo);
    ~CTransformation();
    CTransformation& operator=(const CTransformation& in_transfo);
    // Editing the returned matrix leaves the transformation unchanged until it is passed to
    // SetMatrix4.
    CMatrix4 GetMatrix4() const;
    void SetMatrix4(const CMatrix4& in_matrix4);
    CVector3 GetTranslation() const;
    // Returns a reference, so setters can be chained; SetMatrix4 returns void and can only end a
    // chain.
    CTransformation& SetTranslation(const CVector3& in_vector3);
    CTransformation& SetTranslationFromValues(double in_dX, double in_dY, double in_dZ);
    void GetTranslationValues(double& io_dX, double& io_dY, double& io_dZ) const;
    CQuaternion GetRotationQuaternion() const;
    CTransformation& SetRotationFromQuaternion(const CQuaternion& in_quat);
    CVector3 GetScaling() const;
    CTransformation& Mul(const CTransformation& in_transfo1, const CTransformation& in_transfo2);
    CTransformation& InvertInPlace();
    CTransformation& SetIdentity();

private:
    void* m_ptr;
};

}  // namespace MATH
}  // namespace XSI

#endif
