// Inline members the host's DLL exports although no code of its own needs them out of line:
// ~CQuaternion, written in the class, which an -O0 client on Windows calls instead of inlining.
// Built without optimisation, so that the call below stays a call and the body is emitted (and
// exported with the rest of the library's symbols).
#include "xsi_quaternion.h"

namespace {

__attribute__((used)) void EmitInlineDestructors() { XSI::MATH::CQuaternion quaternion; }

}  // namespace
