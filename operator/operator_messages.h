// Log texts of the operator, shared by the binding and the evaluation.
#pragma once

namespace vorlane {

// Both BindInputs and Evaluate log this, so a first update without an input geometry reports it
// twice.
inline constexpr const wchar_t* kMsgInputNotConnected =
    L"rkDualQuaternionOperator: Input primitive is not properly connected. Exiting!";
inline constexpr const wchar_t* kMsgOutputNotConnected =
    L"rkDualQuaternionOperator: Output primitive is not properly connected. Exiting!";
// Also the answer when the blend reports MeshNotInvertible, not just for states that are invalid.
inline constexpr const wchar_t* kMsgInvalidMeshKine = L"rkDualQuaternionOperator: Invalid mesh kine/staticKine";
inline constexpr const wchar_t* kMsgInvalidWeightProp = L"rkDualQuaternionOperator: Invalid m_weight_prop array";
// Ends in a space because the deformer's index is appended, as in "Invalid deformer 3". An
// unreachable deformer is replaced by rest motion and the evaluation goes on; a reference pose
// that cannot be inverted stops it.
inline constexpr const wchar_t* kMsgInvalidDeformer = L"rkDualQuaternionOperator: Invalid deformer ";
inline constexpr const wchar_t* kMsgOutputFailed = L"rkDualQuaternionOperator: Error outputting vertex positions";
inline constexpr const wchar_t* kMsgWeightsTooShort =
    L"rkDualQuaternionOperator: Weight array is shorter than the points need. Exiting!";
// BindInputs fails silently when this allocation fails and is not retried, so Evaluate logs this
// on each update instead.
inline constexpr const wchar_t* kMsgNoDeformerStorage =
    L"rkDualQuaternionOperator: No storage for the deformers. Exiting!";
// Preceded by the count of points: a warning, the positions are still written.
inline constexpr const wchar_t* kMsgKeptPointsHead = L"rkDualQuaternionOperator: ";
// Starts with a space because the number comes directly before it.
inline constexpr const wchar_t* kMsgKeptPointsTail =
    L" point(s) kept their input position: their blended motion is not finite (a deformer or mesh transform is not finite)";
inline constexpr const wchar_t* kMsgNoRecord = L"rkDualQuaternionOperator: Operator instance has no data. Exiting!";
inline constexpr const wchar_t* kMsgRecordAllocation =
    L"rkDualQuaternionOperator: Not enough memory for the operator instance";
inline constexpr const wchar_t* kMsgUnexpectedFailure = L"rkDualQuaternionOperator: Unexpected failure. Exiting!";

}  // namespace vorlane
