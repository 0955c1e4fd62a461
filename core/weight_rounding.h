// The blend's weight: percent rounded to single precision, as a fraction, rounded again.
#pragma once

namespace vorlane {
// Internal linkage: the kernels built for different instruction sets each keep their own copy.
namespace {

// float(float(w) / 100.0), computed as float(w) / 100.0f: a quotient rounded to double and then
// to single precision is the quotient rounded to single precision once (53 ≥ 2 · 24 + 2 bits), so
// the two agree for every float; the single-precision division takes a vector of them at once.
inline float RoundedWeight(double percent) { return static_cast<float>(percent) / 100.0f; }

}  // namespace
}  // namespace vorlane
