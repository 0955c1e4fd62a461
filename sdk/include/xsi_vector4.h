// CVector4: four doubles x, y, z, w; every member inline.
#pragma once
#include "xsi_decl.h"

namespace XSI {
namespace MATH {

// Holds four doubles with no arithmetic of its own: w is stored like the other three and never
// divides or scales them. Copy construction and assignment both go through Get, which writes
// straight into the target's fields, so assigning a vector to itself only rewrites the same
// values. The Put methods and Set return the object itself, so calls can be chained.
class SICPPSDKDECL CVector4 {
public:
    SICPPSDK_INLINE CVector4() : m_dX(0.0), m_dY(0.0), m_dZ(0.0), m_dW(0.0) {}
    SICPPSDK_INLINE CVector4(double in_dX, double in_dY, double in_dZ, double in_dW)
        : m_dX(in_dX), m_dY(in_dY), m_dZ(in_dZ), m_dW(in_dW) {}
    SICPPSDK_INLINE CVector4(const CVector4& in_v) { in_v.Get(m_dX, m_dY, m_dZ, m_dW); }
    SICPPSDK_INLINE ~CVector4() {}
    SICPPSDK_INLINE CVector4& operator=(const CVector4& in_v) {
        in_v.Get(m_dX, m_dY, m_dZ, m_dW);
        return *this;
    }

    SICPPSDK_INLINE double GetX() const { return m_dX; }
    SICPPSDK_INLINE double GetY() const { return m_dY; }
    SICPPSDK_INLINE double GetZ() const { return m_dZ; }
    SICPPSDK_INLINE double GetW() const { return m_dW; }
    SICPPSDK_INLINE CVector4& PutX(double in_dVal) { m_dX = in_dVal; return *this; }
    SICPPSDK_INLINE CVector4& PutY(double in_dVal) { m_dY = in_dVal; return *this; }
    SICPPSDK_INLINE CVector4& PutZ(double in_dVal) { m_dZ = in_dVal; return *this; }
    SICPPSDK_INLINE CVector4& PutW(double in_dVal) { m_dW = in_dVal; return *this; }
    SICPPSDK_INLINE void Get(double& io_dX, double& io_dY, double& io_dZ, double& io_dW) const {
        io_dX = m_dX; io_dY = m_dY; io_dZ = m_dZ; io_dW = m_dW;
    }
    // The arguments arrive by value, so all are read before any field changes: v.Set(v.GetY(),
    // v.GetX(), 0, 1) swaps x and y correctly.
    SICPPSDK_INLINE CVector4& Set(double in_dX, double in_dY, double in_dZ, double in_dW) {
        m_dX = in_dX; m_dY = in_dY; m_dZ = in_dZ; m_dW = in_dW;
        return *this;
    }

private:
    double m_dX, m_dY, m_dZ, m_dW;
};

}  // namespace MATH
}  // namespace XSI
