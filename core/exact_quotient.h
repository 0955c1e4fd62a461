// Quotients a / d that round exactly as the division instruction does, four lanes at once, from
// one division (the reciprocal) and fused multiply-adds: a dozen divisions by the same d cost
// little more than one. Only for processors with AVX2 and FMA; the callers check.
#pragma once
#include <immintrin.h>

namespace vorlane {
// Internal linkage: each kernel that includes this keeps its own copy.
namespace {

#define VORLANE_FMA inline __attribute__((target("avx2,fma"), always_inline))

// RN(a / d) given y = RN(1 / d), d > 0, when no value involved leaves the normal range (what
// QuotientsStayNormal checks). q0 = RN(a·y) is within 1.5 ulp of a / d; one correction step
// q1 = RN(q0 + RN(a − q0·d)·y) brings it within one ulp; then a − q1·d is exact and
// RN(q1 + (a − q1·d)·y) is the rounded quotient (Markstein's theorem). The sign comes from a,
// since that sequence turns −0 / d into +0.
VORLANE_FMA __m256d QuotientFromReciprocal(__m256d a, __m256d d, __m256d y) {
    const __m256d q0 = _mm256_mul_pd(a, y);
    const __m256d q1 = _mm256_fmadd_pd(_mm256_fnmadd_pd(q0, d, a), y, q0);
    const __m256d q2 = _mm256_fmadd_pd(_mm256_fnmadd_pd(q1, d, a), y, q1);
    const __m256d sign = _mm256_set1_pd(-0.0);
    return _mm256_or_pd(_mm256_andnot_pd(sign, q2), _mm256_and_pd(sign, a));
}

// Lanes whose eight dual quaternion components are each 0 or of magnitude in [2⁻¹⁰⁰, 2¹⁰⁰],
// with a real part that is not all 0. Then the squared length d lies in [2⁻²⁰⁰, 2²⁰³], every
// entry a of ToMatrix4's matrix is 0 or of magnitude in [2⁻²⁵², 2²⁰⁴] (its products are multiples
// of 2⁻²⁵²), every quotient in [2⁻⁴⁵⁵, 2⁴⁰⁴], and every remainder a − q·d a multiple of 2⁻⁷⁵⁹:
// nothing comes near underflow or overflow, so QuotientFromReciprocal is exact.
VORLANE_FMA __m256d QuotientsStayNormal(const __m256d* components, __m256d d) {
    const __m256d sign = _mm256_set1_pd(-0.0), low = _mm256_set1_pd(0x1p-100), high = _mm256_set1_pd(0x1p100);
    const __m256d zero = _mm256_setzero_pd();
    __m256d ok = _mm256_cmp_pd(d, zero, _CMP_GT_OQ);
    for (int c = 0; c < 8; ++c) {
        const __m256d m = _mm256_andnot_pd(sign, components[c]);
        const __m256d inRange = _mm256_and_pd(_mm256_cmp_pd(m, low, _CMP_GE_OQ), _mm256_cmp_pd(m, high, _CMP_LE_OQ));
        ok = _mm256_and_pd(ok, _mm256_or_pd(inRange, _mm256_cmp_pd(m, zero, _CMP_EQ_OQ)));
    }
    return ok;
}

}  // namespace
}  // namespace vorlane
