// Deformer names: a kinematic state's full name without its last two components.
#include "operator/deformer_name.h"

namespace vorlane {

XSI::CString DeformerNameOfKinematicState(const XSI::CString& kineFullName) {
    const XSI::CString separator(L".");
    const XSI::CStringArray parts = kineFullName.Split(separator);
    const LONG count = parts.GetCount();
    XSI::CString name;
    if (count < 3) return name;
    name = parts[0];
    for (LONG i = 1; i <= count - 3; ++i) {
        name += separator;
        name += parts[i];
    }
    return name;
}

}  // namespace vorlane
