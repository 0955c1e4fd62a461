// The deformer's full name derived from the full name of one of its kinematic states.
#pragma once
#include "host/sdk.h"

namespace vorlane {

// "Model.bone.kine.global" → "Model.bone": every component but the last two, joined by ".";
// empty when the name has fewer than three components. Empty components are kept as they are.
XSI::CString DeformerNameOfKinematicState(const XSI::CString& kineFullName);

}  // namespace vorlane
