// An operator's positions into the geometry being evaluated, as a host takes them: one copy
// into a buffer of the operator's, with every coordinate's finiteness checked in that same pass.
// A custom operator's PutPositionArray and the envelope's own result take this one way.
#pragma once
#include <cstddef>
#include "runtime.h"

namespace simhost {
namespace detail {

// Copies count points into a free output buffer of `op` and, when every coordinate is finite,
// makes it the evaluation's output; otherwise returns false and the output stays as it was.
// Allocates nothing once the operator's two buffers have the size.
bool WritePositions(OperatorData& op, const XSI::MATH::CVector3* positions, size_t count, ActiveEvaluation& eval);

}  // namespace detail
}  // namespace simhost
