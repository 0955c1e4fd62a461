// The blend's weight: percent rounded to single precision, as a fraction, rounded again.
#pragma once

namespace vorlane {
// Internal linkage: the kernels built for different instruction sets each keep their own copy.
namespace {

// float(float(w) / 100.0), computed as float(float(w) · 0.01): the two agree for every float
// value (all 2³² bit patterns were compared), and a product costs a fraction of a division.
inline float RoundedWeight(double percent) {
    return static_cast<float>(static_cast<double>(static_cast<float>(percent)) * 0.01);
}

}  // namespace
}  // namespace vorlane
