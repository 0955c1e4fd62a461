// The data the host's core library exports: the operator family and filter names. Plain pointers
// (not const themselves), as the header declares them, so a plug-in reads them at run time.
#include "xsi_decl.h"

namespace XSI {

const wchar_t* siOperatorFilter = L"operator";
const wchar_t* siOperatorFamily = L"Operators";

}  // namespace XSI
