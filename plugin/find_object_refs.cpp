// "FindObjects" run through the host, its answer turned into references.
#include "plugin/find_object_refs.h"

#include "host/application.h"

namespace vorlane {

// Passes both strings to the command by position and turns each returned value into a CRef, so
// callers such as RefreshOperators get a CRefArray whatever happened.
XSI::CValue FindObjectRefs(const XSI::CString& first, const XSI::CString& second) {
    XSI::CValueArray args(2);
    args[0] = XSI::CValue(first);
    args[1] = XSI::CValue(second);
    XSI::CValue found;
    if (App().ExecuteCommand(L"FindObjects", args, found) != XSI::CStatus::OK) {
        App().LogMessage(L"There was a problem calling FindObjects", XSI::siErrorMsg);
        // An empty array, not an empty CValue, keeps the result's type the same as on success.
        return XSI::CValue(XSI::CRefArray());
    }
    const XSI::CValueArray& values = found;
    XSI::CRefArray refs;
    for (LONG i = 0; i < values.GetCount(); ++i) refs.Add(XSI::CRef(values[i]));
    return XSI::CValue(refs);
}

}  // namespace vorlane
