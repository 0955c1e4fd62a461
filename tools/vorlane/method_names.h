// The names of the two methods wherever the tool shows one, so that the table, the pictures,
// the page and the messages say the same.
#pragma once

namespace vorlane {

inline constexpr const char* kLinearName = "linear (envelope)";
inline constexpr const char* kDualQuaternionName = "dual quaternion (VorlaneOp)";
// Where a title needs the first letter up.
inline constexpr const char* kLinearTitle = "Linear (envelope)";
inline constexpr const char* kDualQuaternionTitle = "Dual quaternion (VorlaneOp)";

}  // namespace vorlane
