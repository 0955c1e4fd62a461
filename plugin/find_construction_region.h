// The construction region of an operator in its primitive's operator stack.
#pragma once
#include "host/sdk.h"

namespace vorlane {

// 1 "Modeling", 2 "Shape Modeling", 3 "Animation": the last marker (any letter case) before
// `op` in the stack; 0 when none comes before it or `op` is not in the stack. Listed bottom
// first, each marker closing its region, these are the siConstructionMode values "AddCustomOp"
// takes (Modeling, PrimaryShape, Animation, SecondaryShape).
LONG FindConstructionRegion(const XSI::Primitive& primitive, const XSI::Operator& op);

}  // namespace vorlane
