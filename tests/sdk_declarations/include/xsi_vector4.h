// CVector4: four doubles x, y, z, w; every member inline.
#ifndef SDKDECL_XSI_VECTOR4_H
#define SDKDECL_XSI_VECTOR4_H
#include "xsi_decl.h"

namespace XSI {
namespace MATH {

// Holds four doubles with inline accessors and no arithmetic. Copy construction and assignment
// both go through Get, which writes all four components, while the setters return the vector
// itself so that calls can be chained.
class SICPPSDKDECL CVector4 {
public:
    SICPPSDK_INLINE CVector4();
    SICPPSDK_INLINE CVector4(double in_dX, double in_dY, double in_dZ, double in_dW);
    SICPPSDK_INLINE CVector4(const CVector4& in_vector4);
    SICPPSDK_INLINE ~CVector4();
    SICPPSDK_INLINE CVector4& operator=(const CVector4& in_vector4);
    SICPPSDK_INLINE double GetX() const;
    SICPPSDK_INLINE double GetY() const;
    SICPPSDK_INLINE double GetZ() const;
    SICPPSDK_INLINE double GetW() const;
    SICPPSDK_INLINE CVector4& PutX(double in_dVal);
    SICPPSDK_INLINE CVector4& PutY(double in_dVal);
    SICPPSDK_INLINE CVector4& PutZ(double in_dVal);
    SICPPSDK_INLINE CVector4& PutW(double in_dVal);
    SICPPSDK_INLINE void Get(double& io_dX, double& io_dY, double& io_dZ, double& io_dW) const;
    SICPPSDK_INLINE CVector4& Set(double in_dX, double in_dY, double in_dZ, double in_dW);

private:
    // Four doubles without a vptr take 32 bytes; the inline accessors fix this order in the code
    // of callers.
    double m_dX, m_dY, m_dZ, m_dW;
};

// w starts at 0 like the rest, not at 1, so code that wants a homogeneous point has to set it.
SICPPSDK_INLINE CVector4::CVector4() : m_dX(0.0), m_dY(0.0), m_dZ(0.0), m_dW(0.0) {}
SICPPSDK_INLINE CVector4::CVector4(double in_dX, double in_dY, double in_dZ, double in_dW)
    : m_dX(in_dX), m_dY(in_dY), m_dZ(in_dZ), m_dW(in_dW) {}
// User-provided, so the class is not trivially copyable although it only holds doubles.
SICPPSDK_INLINE CVector4::CVector4(const CVector4& in_vector4) { in_vector4.Get(m_dX, m_dY, m_dZ, m_dW); }
SICPPSDK_INLINE CVector4::~CVector4() {}
// Assigning a vector to itself rewrites the same values, so no check is needed.
SICPPSDK_INLINE CVector4& CVector4::operator=(const CVector4& in_vector4) {
    in_vector4.Get(m_dX, m_dY, m_dZ, m_dW);
    return *this;
}
SICPPSDK_INLINE double CVector4::GetX() const { return m_dX; }
SICPPSDK_INLINE double CVector4::GetY() const { return m_dY; }
SICPPSDK_INLINE double CVector4::GetZ() const { return m_dZ; }
SICPPSDK_INLINE double CVector4::GetW() const { return m_dW; }
SICPPSDK_INLINE CVector4& CVector4::PutX(double in_dVal) {
    m_dX = in_dVal;
    return *this;
}
SICPPSDK_INLINE CVector4& CVector4::PutY(double in_dVal) {
    m_dY = in_dVal;
    return *this;
}
SICPPSDK_INLINE CVector4& CVector4::PutZ(double in_dVal) {
    m_dZ = in_dVal;
    return *this;
}
SICPPSDK_INLINE CVector4& CVector4::PutW(double in_dVal) {
    m_dW = in_dVal;
    return *this;
}
// Overwrites all four arguments without reading them; a component left out here would stay
// uninitialised in a copy.
SICPPSDK_INLINE void CVector4::Get(double& io_dX, double& io_dY, double& io_dZ, double& io_dW) const {
    io_dX = m_dX;
    io_dY = m_dY;
    io_dZ = m_dZ;
    io_dW = m_dW;
}
// By-value parameters keep the inputs intact while the members change, so values taken from this
// same vector may be passed in any order.
SICPPSDK_INLINE CVector4& CVector4::Set(double in_dX, double in_dY, double in_dZ, double in_dW) {
    m_dX = in_dX;
    m_dY = in_dY;
    m_dZ = in_dZ;
    m_dW = in_dW;
    return *this;
}

}  // namespace MATH
}  // namespace XSI

#endif
