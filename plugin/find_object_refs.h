// The host's "FindObjects" command, with its answer as a list of references.
#pragma once
#include "host/sdk.h"

namespace vorlane {

// A CValue holding the CRefArray of the objects found, in the host's order; an empty array
// (and a logged message) when the command fails.
XSI::CValue FindObjectRefs(const XSI::CString& first, const XSI::CString& second);

}  // namespace vorlane
