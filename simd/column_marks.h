// Which columns of a weight row are not zero, several columns per instruction, as bits in
// 64-bit words (bit c % 64 of word c / 64 for column c): shared by the point loops that read
// only a row's non-zero weights. NaN and infinities count as not zero.
#pragma once
#include <cstddef>
#include <cstdint>

#include "simd/portability.h"

namespace simd {
// Internal linkage: every point loop that includes this keeps its own copy.
namespace {

// Marks row[0..count) into words, ands each column's bit with mask[c] (all ones or 0) when
// kMasked, and returns whether any column is marked.
template <class L, bool kMasked>
VORLANE_FORCE_INLINE bool MarkNonZeroColumns(const double* row, std::size_t count, const std::uint64_t* mask,
                                                              std::uint64_t* words) {
    constexpr std::size_t kLanes = L::kLanes;
    const auto chunk = [&](std::size_t c) {
        int bits = L::NonZeroBits(row + c);
        if (kMasked) bits &= L::LoadMaskBits(mask + c);
        return static_cast<std::uint64_t>(bits);
    };
    std::uint64_t any = 0;
    std::size_t word = 0, c = 0;
    for (; c + 64 <= count; c += 64) {  // whole words: constant shifts, unrolled
        std::uint64_t bits = 0;
        for (std::size_t q = 0; q < 64; q += kLanes) bits |= chunk(c + q) << q;
        words[word++] = bits;
        any |= bits;
    }
    if (c < count) {
        std::uint64_t bits = 0;
        std::size_t q = 0;
        for (; c + q + kLanes <= count; q += kLanes) bits |= chunk(c + q) << q;
        for (; c + q < count; ++q) {
            const bool read = !kMasked || mask[c + q] != 0;
            bits |= static_cast<std::uint64_t>(read && row[c + q] != 0.0 ? 1 : 0) << q;
        }
        words[word] = bits;
        any |= bits;
    }
    return any != 0;
}

}  // namespace
}  // namespace simd
