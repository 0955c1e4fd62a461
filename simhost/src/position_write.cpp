// The one write of an operator's positions: copy and finiteness check in a single pass.
#include "position_write.h"

#include <emmintrin.h>

#include <cmath>

namespace simhost {
namespace detail {
namespace {

static_assert(sizeof(XSI::MATH::CVector3) == 3 * sizeof(double), "positions are copied as x, y, z triples");

// A buffer of the operator's that no reader holds any more (the last result holds one of the
// two), made on first use.
std::shared_ptr<Positions> FreeBuffer(OperatorData& data) {
    for (auto& buffer : data.scratch)
        if (!buffer || buffer.use_count() == 1) {
            if (!buffer) buffer = std::make_shared<Positions>();
            return buffer;
        }
    data.scratch[0] = std::make_shared<Positions>();  // both still held by readers: let them keep theirs
    return data.scratch[0];
}

// out = in, count doubles, and whether none is NaN or infinite: x − x is +0 for every finite x
// and NaN otherwise, so the ORed bits of all the differences are 0 exactly when all are finite.
bool CopyFinite(const double* in, double* out, size_t count) {
    __m128d bits0 = _mm_setzero_pd(), bits1 = bits0;
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128d a = _mm_loadu_pd(in + i), b = _mm_loadu_pd(in + i + 2);
        _mm_storeu_pd(out + i, a);
        _mm_storeu_pd(out + i + 2, b);
        bits0 = _mm_or_pd(bits0, _mm_sub_pd(a, a));
        bits1 = _mm_or_pd(bits1, _mm_sub_pd(b, b));
    }
    bool finite = true;
    for (; i < count; ++i) {
        out[i] = in[i];
        finite = finite && std::isfinite(in[i]);
    }
    const __m128i zero = _mm_castpd_si128(_mm_or_pd(bits0, bits1));
    return finite && _mm_movemask_epi8(_mm_cmpeq_epi8(zero, _mm_setzero_si128())) == 0xFFFF;
}

}  // namespace

bool WritePositions(OperatorData& op, const XSI::MATH::CVector3* positions, size_t count, ActiveEvaluation& eval) {
    std::shared_ptr<Positions> buffer = FreeBuffer(op);
    buffer->resize(count);
    if (count > 0 && !CopyFinite(reinterpret_cast<const double*>(positions), reinterpret_cast<double*>(buffer->data()), 3 * count))
        return false;
    eval.output = std::move(buffer);
    return true;
}

}  // namespace detail
}  // namespace simhost
