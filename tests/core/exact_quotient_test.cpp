// Quotients from one reciprocal against the division instruction: bit for bit, random and
// nearly-halfway cases over the whole range the guard lets through; and the guard itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "core/cpu_features.h"
#include "core/exact_quotient.h"

namespace {

#define TEST_FMA __attribute__((target("avx2,fma")))

// Lane by lane, the quotients of a / d from the reciprocal; how many differ from a / d.
TEST_FMA int Mismatches(const double* a, const double* d) {
    const __m256d va = _mm256_loadu_pd(a), vd = _mm256_loadu_pd(d);
    const __m256d y = _mm256_div_pd(_mm256_set1_pd(1.0), vd);
    double got[4];
    _mm256_storeu_pd(got, vorlane::QuotientFromReciprocal(va, vd, y));
    int wrong = 0;
    for (int j = 0; j < 4; ++j) {
        const double want = a[j] / d[j];
        if (std::memcmp(&want, &got[j], sizeof want) != 0) {
            ADD_FAILURE() << std::hexfloat << a[j] << " / " << d[j] << ": want " << want << ", got " << got[j];
            ++wrong;
        }
    }
    return wrong;
}

TEST_FMA int GuardBits(const double (*components)[4], const double* d) {
    __m256d c[8];
    for (int i = 0; i < 8; ++i) c[i] = _mm256_loadu_pd(components[i]);
    return _mm256_movemask_pd(vorlane::QuotientsStayNormal(c, _mm256_loadu_pd(d)));
}

// A double of random mantissa and sign with exponent in [lo, hi].
double RandomDouble(std::mt19937_64& rng, int lo, int hi) {
    const double mantissa = std::uniform_real_distribution<double>(1.0, 2.0)(rng);
    const int exponent = std::uniform_int_distribution<int>(lo, hi)(rng);
    return std::ldexp(mantissa, exponent) * ((rng() & 1) ? -1.0 : 1.0);
}

}  // namespace

TEST(ExactQuotient, EqualsTheDivisionBitForBit) {
    if (!vorlane::CpuHasAvx2()) GTEST_SKIP() << "the processor has no AVX2 and FMA";
    std::mt19937_64 rng(7);
    int wrong = 0;
    for (int round = 0; round < 200000 && wrong < 5; ++round) {
        double a[4], d[4];
        for (int j = 0; j < 4; ++j) {
            if (round % 2 == 0) {
                d[j] = std::fabs(RandomDouble(rng, -200, 202));
                a[j] = RandomDouble(rng, -252, 203);
            } else {
                // a / d within a hair of the halfway point between q and the next double away from 0.
                d[j] = std::fabs(RandomDouble(rng, -50, 200));
                const double q = RandomDouble(rng, -200, 0);
                const double halfUlp = (std::nextafter(q, q > 0 ? 1e300 : -1e300) - q) / 2;
                a[j] = std::fma(q, d[j], halfUlp * d[j]);
            }
        }
        if (round % 97 == 0) a[round % 4] = (round & 1) ? -0.0 : 0.0;  // −0 / d is −0
        wrong += Mismatches(a, d);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ExactQuotient, GuardRejectsWhatCouldLeaveTheNormalRange) {
    if (!vorlane::CpuHasAvx2()) GTEST_SKIP() << "the processor has no AVX2 and FMA";
    // Lane 0 ordinary, lane 1 a tiny component, lane 2 a huge one, lane 3 a NaN.
    double c[8][4];
    for (int i = 0; i < 8; ++i) {
        c[i][0] = c[i][1] = c[i][2] = c[i][3] = (i % 3 == 0) ? 0.0 : 0.5 - 0.1 * i;
    }
    c[5][1] = 1e-40;
    c[2][2] = -1e40;
    c[7][3] = std::numeric_limits<double>::quiet_NaN();
    const double d[4] = {0.7, 0.7, 0.7, 0.7};
    EXPECT_EQ(GuardBits(c, d), 0x1);
    // A zero squared length (the real part all 0) is refused too.
    const double noLength[4] = {0.0, 0.7, 0.7, 0.7};
    EXPECT_EQ(GuardBits(c, noLength), 0x0);
}
