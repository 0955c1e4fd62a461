// Host name constants.
#include "xsi_decl.h"

namespace XSI {

const wchar_t* siOperatorFilter = L"operator";
const wchar_t* siOperatorFamily = L"Operators";

}  // namespace XSI
