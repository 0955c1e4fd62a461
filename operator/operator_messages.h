// Log texts of the operator, shared by the binding and the evaluation.
#pragma once

namespace vorlane {

inline constexpr const char* kMsgInputNotConnected =
    "rkDualQuaternionOperator: Input primitive is not properly connected. Exiting!";
inline constexpr const char* kMsgOutputNotConnected =
    "rkDualQuaternionOperator: Output primitive is not properly connected. Exiting!";
inline constexpr const char* kMsgInvalidMeshKine = "rkDualQuaternionOperator: Invalid mesh kine/staticKine";
inline constexpr const char* kMsgInvalidWeightProp = "rkDualQuaternionOperator: Invalid m_weight_prop array";
inline constexpr const char* kMsgInvalidDeformer = "rkDualQuaternionOperator: Invalid deformer ";
inline constexpr const char* kMsgOutputFailed = "rkDualQuaternionOperator: Error outputting vertex positions";
inline constexpr const char* kMsgWeightsTooShort =
    "rkDualQuaternionOperator: Weight array is shorter than the points need. Exiting!";
inline constexpr const char* kMsgNoDeformerStorage =
    "rkDualQuaternionOperator: No storage for the deformers. Exiting!";
// Preceded by the count of points: a warning, the positions are still written.
inline constexpr const char* kMsgKeptPointsHead = "rkDualQuaternionOperator: ";
inline constexpr const char* kMsgKeptPointsTail =
    " point(s) kept their input position: their blended motion is not finite (a deformer or mesh transform is not finite)";
inline constexpr const char* kMsgNoRecord = "rkDualQuaternionOperator: Operator instance has no data. Exiting!";
inline constexpr const char* kMsgRecordAllocation =
    "rkDualQuaternionOperator: Not enough memory for the operator instance";
inline constexpr const char* kMsgUnexpectedFailure = "rkDualQuaternionOperator: Unexpected failure. Exiting!";

}  // namespace vorlane
