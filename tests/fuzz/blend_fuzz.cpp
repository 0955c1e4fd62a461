// libFuzzer harness: the fast blend against the straightforward reference on scenes drawn from
// the input bytes: any counts, strides and columns, weights that are NaN, infinite, negative or
// denormal, degenerate dual quaternions and mesh matrices. For every instruction set, with a
// bound workspace and without, in place and from a separate source: the same status and kept
// points (which keep their input bits, as every point of a refused blend does; a refused blend
// leaves a separate target alone), and every other coordinate within 1e-12 × the point's scale
// (ReferenceBlend::Blend: the largest of the coordinates, the terms' weights and translations,
// and the products with the matrices), as the blend promises, on every instruction set the
// processor runs.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "core/blend_positions.h"
#include "core/blend_reference.h"
#include "core/blend_workspace.h"

using vorlane::BlendInputs;
using vorlane::BlendReport;
using vorlane::DualQuaternion;
using XSI::MATH::CMatrix4;
using XSI::MATH::CQuaternion;
using XSI::MATH::CVector3;

namespace {

// A value that is ordinary most of the time and a hard case often enough.
double Value(FuzzedDataProvider& in, double scale) {
    switch (in.ConsumeIntegralInRange<int>(0, 15)) {
        case 0: return std::numeric_limits<double>::quiet_NaN();
        case 1: return std::numeric_limits<double>::infinity();
        case 2: return -std::numeric_limits<double>::infinity();
        case 3: return std::numeric_limits<double>::denorm_min() * in.ConsumeIntegralInRange<int>(-1000, 1000);
        case 4: return 0.0;
        case 5: return -0.0;
        case 6: return in.ConsumeFloatingPoint<double>();  // anything, up to ±max
        default: return in.ConsumeFloatingPointInRange<double>(-scale, scale);
    }
}

double Weight(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return in.ConsumeFloatingPointInRange<double>(0.0, 100.0);
    return Value(in, 200.0);
}

DualQuaternion Motion(FuzzedDataProvider& in) {
    DualQuaternion dq;
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: break;  // all zeros
        case 1:         // a rigid motion from a unit rotation
            dq.SetFromRotationTranslation(CQuaternion(Value(in, 1.0), Value(in, 1.0), Value(in, 1.0), Value(in, 1.0)),
                                          CVector3(Value(in, 10.0), Value(in, 10.0), Value(in, 10.0)));
            break;
        default:  // raw parts, unit or not
            dq.m_real = CQuaternion(Value(in, 2.0), Value(in, 2.0), Value(in, 2.0), Value(in, 2.0));
            dq.m_dual = CQuaternion(Value(in, 20.0), Value(in, 20.0), Value(in, 20.0), Value(in, 20.0));
    }
    return dq;
}

CMatrix4 MeshMatrix(FuzzedDataProvider& in) {
    CMatrix4 m;
    m.SetIdentity();
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: break;
        case 1:  // affine, any 3x3 block (singular included)
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 3; ++c) m.SetValue(r, c, Value(in, 4.0));
            break;
        case 2:  // a bare translation
            for (int c = 0; c < 3; ++c) m.SetValue(3, c, Value(in, 100.0));
            break;
        default:  // every entry, affine or not
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) m.SetValue(r, c, Value(in, 4.0));
    }
    return m;
}

constexpr double kRounding = 1e-12;

bool SameBits(const CVector3& a, const CVector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool WithinRounding(const CVector3& got, const CVector3& want, double scale) {
    const double d[3] = {got.GetX() - want.GetX(), got.GetY() - want.GetY(), got.GetZ() - want.GetZ()};
    for (double v : d)
        if (!(std::fabs(v) <= kRounding * scale)) return false;  // false for NaN
    return true;
}

struct Seen {
    int status;  // 0 Ok, 1 WeightsTooShort
    const CVector3 *source, *reference, *inPlace, *copied;
};

[[noreturn]] void Mismatch(const char* what, std::size_t point, const Seen& seen = {}) {
    std::fprintf(stderr, "blend differs from the reference: %s at point %zu (status %d)\n", what, point, seen.status);
    const auto show = [](const char* name, const CVector3* v) {
        if (v) std::fprintf(stderr, "  %-10s (%a, %a, %a)\n", name, v->GetX(), v->GetY(), v->GetZ());
    };
    show("source", seen.source);
    show("reference", seen.reference);
    show("in place", seen.inPlace);
    show("copied", seen.copied);
    std::abort();
}

}  // namespace
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::int32_t n = in.ConsumeIntegralInRange<std::int32_t>(0, 40);
    const std::size_t count = in.ConsumeIntegralInRange<std::size_t>(0, 48);
    const std::int32_t stride = in.ConsumeIntegralInRange<std::int32_t>(-1, 44);
    const std::int32_t numColumns = in.ConsumeIntegralInRange<std::int32_t>(0, n + 2);

    std::vector<DualQuaternion> dq;
    for (std::int32_t k = 0; k < n; ++k) dq.push_back(Motion(in));
    std::vector<std::int32_t> columns;
    for (std::int32_t k = 0; k < numColumns; ++k)
        columns.push_back(in.ConsumeBool() ? k % (stride > 0 ? stride : 1)
                                           : in.ConsumeIntegralInRange<std::int32_t>(-2, stride + 2));
    const std::size_t full = count * static_cast<std::size_t>(stride > 0 ? stride : 0);
    const std::size_t numWeights = in.ConsumeIntegralInRange<int>(0, 15) == 0 && full > 0
                                       ? in.ConsumeIntegralInRange<std::size_t>(0, full - 1)  // too short
                                       : full;
    std::vector<double> weights;
    const bool sparse = in.ConsumeBool();
    for (std::size_t i = 0; i < numWeights; ++i) weights.push_back(sparse && in.ConsumeIntegralInRange<int>(0, 3) ? 0.0 : Weight(in));

    BlendInputs blend;
    blend.dualQuats = dq.empty() ? nullptr : dq.data();
    blend.numDeformers = n;
    blend.columns = columns.empty() ? nullptr : columns.data();
    blend.numColumns = numColumns;
    blend.stride = stride;
    blend.weights = weights.empty() ? nullptr : weights.data();
    blend.numWeights = weights.size();
    blend.meshStatic = MeshMatrix(in);
    blend.meshCurrent = MeshMatrix(in);
    std::vector<CVector3> points;
    for (std::size_t i = 0; i < count; ++i) points.emplace_back(Value(in, 50.0), Value(in, 50.0), Value(in, 50.0));

    std::vector<CVector3> refused = points;
    const BlendReport want = vorlane::ReferenceBlendPositions(blend, refused.data(), refused.size());
    std::vector<CVector3> expected = points;
    std::vector<double> scale(count, 1.0);
    std::vector<char> kept(count, 1);  // a refused blend keeps every point
    if (want.status == vorlane::BlendStatus::Ok) {
        const vorlane::ReferenceBlend reference(blend);
        for (std::size_t i = 0; i < count; ++i) kept[i] = !reference.Blend(i, points[i], &expected[i], &scale[i]);
    }
    const bool bind = in.ConsumeBool();
    for (vorlane::BlendInstructionSet set : {vorlane::BlendInstructionSet::Baseline, vorlane::BlendInstructionSet::Avx2,
                                             vorlane::BlendInstructionSet::Avx512}) {
        if (!vorlane::BlendInstructionSetAvailable(set)) continue;
        vorlane::BlendWorkspace workspace;
        workspace.instructionSet = set;
        if (bind) workspace.Bind(n, blend.columns, numColumns, stride);
        std::vector<CVector3> inPlace = points;
        const BlendReport gotInPlace = vorlane::BlendPositions(blend, inPlace.data(), inPlace.size(), &workspace);
        std::vector<CVector3> copied(points.size(), CVector3(7, 7, 7));
        const BlendReport gotCopied = vorlane::BlendPositions(blend, points.data(), copied.data(), copied.size(), &workspace);
        if (gotInPlace.status != want.status || gotCopied.status != want.status) Mismatch("status", 0);
        for (std::size_t got : {gotInPlace.keptPoints, gotCopied.keptPoints})
            if (got != want.keptPoints) {
                std::fprintf(stderr, "kept %zu, the reference %zu, instruction set %d, %s\n", got, want.keptPoints,
                             static_cast<int>(set), bind ? "bound" : "unbound");
                for (std::size_t i = 0; i < count; ++i)
                    std::fprintf(stderr, "  point %zu: (%a, %a, %a) kept %d -> (%a, %a, %a)\n", i, points[i].GetX(),
                                 points[i].GetY(), points[i].GetZ(), kept[i], inPlace[i].GetX(), inPlace[i].GetY(),
                                 inPlace[i].GetZ());
                std::fprintf(stderr, "  %d deformers, %d columns, stride %d, %zu weights\n", n, numColumns, stride,
                             weights.size());
                for (std::int32_t k = 0; k < n; ++k)
                    std::fprintf(stderr, "  dq %d: (%a, %a, %a, %a) (%a, %a, %a, %a)\n", k, dq[k].m_real.GetW(),
                                 dq[k].m_real.GetX(), dq[k].m_real.GetY(), dq[k].m_real.GetZ(), dq[k].m_dual.GetW(),
                                 dq[k].m_dual.GetX(), dq[k].m_dual.GetY(), dq[k].m_dual.GetZ());
                for (const CMatrix4* m : {&blend.meshStatic, &blend.meshCurrent})
                    for (int r = 0; r < 4; ++r)
                        std::fprintf(stderr, "  mesh %d: %a %a %a %a\n", r, m->GetValue(r, 0), m->GetValue(r, 1),
                                     m->GetValue(r, 2), m->GetValue(r, 3));
                for (std::int32_t c : columns) std::fprintf(stderr, "  column %d\n", c);
                for (std::size_t w = 0; w < weights.size() && w < 64; ++w) std::fprintf(stderr, "  weight %a\n", weights[w]);
                Mismatch("kept points", 0);
            }
        for (std::size_t i = 0; i < count; ++i) {
            const Seen seen{static_cast<int>(want.status), &points[i], &expected[i], &inPlace[i], &copied[i]};
            // A refused blend touches no position: a separate target keeps what it held.
            const CVector3 copiedWant = want.status == vorlane::BlendStatus::Ok ? inPlace[i] : CVector3(7, 7, 7);
            if (!SameBits(copied[i], copiedWant)) Mismatch("in place against from a separate source", i, seen);
            if (kept[i] ? !SameBits(inPlace[i], points[i]) : !WithinRounding(inPlace[i], expected[i], scale[i]))
                Mismatch(kept[i] ? "a kept point moved" : "beyond rounding", i, seen);
        }
    }
    return 0;
}
