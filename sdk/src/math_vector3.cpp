// CVector3: normalisation, the one member of the class the host keeps in its library.
#include <cmath>

#include "xsi_vector3.h"

namespace XSI {
namespace MATH {

CStatus CVector3::NormalizeInPlace() {
    const double len = GetLength();
    if (!(len > 0.0) || !std::isfinite(len)) return CStatus::Fail;
    Set(m_dX / len, m_dY / len, m_dZ / len);
    return CStatus::OK;
}

}  // namespace MATH
}  // namespace XSI
