// Lookup of a deformer by its full name in the weight property's deformer list.
#include "operator/dual_quaternion_operator.h"

namespace vorlane {

std::int32_t rkDualQuaternionOperator::FindByFullName(const XSI::CRefArray& objects, const XSI::CString& name) {
    for (LONG i = 0; i < objects.GetCount(); ++i) {
        if (XSI::SIObject(objects[i]).GetFullName() == name) return i;
    }
    return -1;
}

}  // namespace vorlane
