// Host name constants.
#include "xsisdk/decl.h"

namespace XSI {

const wchar_t* const siOperatorFilter = L"operator";
const wchar_t* const siOperatorFamily = L"Operators";

}  // namespace XSI
