// The fast blend against the straightforward one on random and tight scenes: the same decisions
// (kept points, statuses), and every coordinate within rounding of the point's scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/blend_reference.h"
#include "core/blend_positions.h"
#include "core/deformer_dual_quaternion.h"
#include "core/weight_rounding.h"
#include "core/blend_workspace.h"
#include "simhost/host.h"

using vorlane::BlendInputs;
using vorlane::BlendInstructionSet;
using vorlane::BlendReport;
using vorlane::BlendWorkspace;
using vorlane::DualQuaternion;
using XSI::MATH::CMatrix4;
using XSI::MATH::CQuaternion;
using XSI::MATH::CVector3;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// How a scene's weight columns are laid out.
enum class Columns { Identity, Reversed, Shuffled, WiderStride, Shifted, SomeUnusable, Shared, FewerThanDeformers };
// How a scene's weights are drawn.
enum class Weights { Dense, FourPerPoint, Ties, ZeroRows, Negative, Extreme, NonFinite };

struct Scene {
    std::vector<DualQuaternion> dq;
    std::vector<std::int32_t> columns;
    std::int32_t numColumns = 0;
    std::int32_t stride = 0;
    std::vector<double> weights;
    CMatrix4 meshStatic, meshCurrent;
    std::vector<CVector3> points;

    BlendInputs Inputs() const {
        BlendInputs in;
        in.dualQuats = dq.data();
        in.numDeformers = static_cast<std::int32_t>(dq.size());
        in.columns = columns.empty() ? nullptr : columns.data();
        in.numColumns = numColumns;
        in.stride = stride;
        in.weights = weights.data();
        in.numWeights = weights.size();
        in.meshStatic = meshStatic;
        in.meshCurrent = meshCurrent;
        return in;
    }
};

class SceneMaker {
public:
    explicit SceneMaker(std::uint32_t seed) : m_rng(seed) {}

    Scene Make(std::int32_t n, std::size_t count, Columns layout, Weights kind, bool nonFiniteMotion) {
        Scene s;
        for (std::int32_t k = 0; k < n; ++k) s.dq.push_back(Motion(k));
        if (nonFiniteMotion && n > 0) {
            s.dq[Index(n)].m_dual.PutX(kInf);
            s.dq[Index(n)].m_real.PutY(kNaN);
        }
        MakeColumns(s, n, layout);
        MakeWeights(s, count, kind);
        s.meshStatic = Rigid(true);
        s.meshCurrent = Rigid(true);
        for (std::size_t i = 0; i < count; ++i) s.points.push_back(Point());
        return s;
    }

private:
    double Gauss() { return std::normal_distribution<double>()(m_rng); }
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }
    std::int32_t Index(std::int32_t n) { return std::uniform_int_distribution<std::int32_t>(0, n - 1)(m_rng); }
    bool OneIn(int k) { return std::uniform_int_distribution<int>(0, k - 1)(m_rng) == 0; }

    CMatrix4 Rigid(bool scaled) {
        XSI::MATH::CTransformation t;
        t.SetRotationFromQuaternion(CQuaternion(Gauss(), Gauss(), Gauss(), Gauss()));
        t.SetTranslationFromValues(5 * Gauss(), 5 * Gauss(), 5 * Gauss());
        if (scaled) simhost::SetScaling(t, CVector3(Uniform(0.5, 2), Uniform(0.5, 2), Uniform(0.5, 2)));
        return t.GetMatrix4();
    }

    // Deformer motions from matrices, and by hand: negated copies (the other hemisphere),
    // unnormalised values, and real parts whose dot product with another's is exactly 0 or
    // rounds to −0 in single precision.
    DualQuaternion Motion(std::int32_t k) {
        DualQuaternion dq = vorlane::DeformerDualQuaternion(Rigid(OneIn(2)), Rigid(OneIn(2)));
        switch (std::uniform_int_distribution<int>(0, 5)(m_rng)) {
            case 0: dq.m_real.Set(1, 0, 0, 0); break;
            case 1: dq.m_real.Set(-1e-50, 1, 0, 0); break;  // dot with (1, 0, 0, 0) rounds to −0
            case 2: dq.m_real.Set(0, 0, k % 2 ? 1 : -1, 0); break;  // dot with (1, 0, 0, 0) is 0
            default: break;
        }
        const double scale = OneIn(3) ? -1.0 : (OneIn(4) ? Uniform(0.1, 3) : 1.0);
        DualQuaternion out;
        out.SetZero();
        out.AddScaled(static_cast<float>(scale), dq);
        return out;
    }

    void MakeColumns(Scene& s, std::int32_t n, Columns layout) {
        s.stride = n;
        s.numColumns = n;
        for (std::int32_t k = 0; k < n; ++k) s.columns.push_back(k);
        switch (layout) {
            case Columns::Identity: break;
            case Columns::Reversed:
                for (std::int32_t k = 0; k < n; ++k) s.columns[k] = n - 1 - k;
                break;
            case Columns::Shuffled: std::shuffle(s.columns.begin(), s.columns.end(), m_rng); break;
            case Columns::WiderStride: s.stride = n + 3; break;
            case Columns::Shifted:  // side by side, after three columns no deformer reads
                s.stride = n + 3;
                for (std::int32_t k = 0; k < n; ++k) s.columns[k] = k + 3;
                break;
            case Columns::SomeUnusable:
                for (std::int32_t k = 0; k < n; k += 3) s.columns[k] = OneIn(2) ? -1 : n + k;
                break;
            case Columns::Shared:
                if (n > 1) s.columns[n - 1] = s.columns[0];
                break;
            case Columns::FewerThanDeformers: s.numColumns = n / 2; break;
        }
    }

    double Percent() { return OneIn(8) ? 100.0 : std::floor(Uniform(0, 100)); }

    void MakeWeights(Scene& s, std::size_t count, Weights kind) {
        const std::size_t stride = static_cast<std::size_t>(s.stride);
        s.weights.assign(count * stride, 0.0);
        const double extremes[] = {1e-300, 4e-320, -0.0, 1e300, 3.5e38, 1e-45, 1.4e-43, 0.5, 12.3456789};
        for (std::size_t i = 0; i < count && stride > 0; ++i) {
            double* row = s.weights.data() + i * stride;
            const auto column = [&] { return std::uniform_int_distribution<std::size_t>(0, stride - 1)(m_rng); };
            switch (kind) {
                case Weights::Dense:
                    for (std::size_t c = 0; c < stride; ++c) row[c] = Percent();
                    break;
                case Weights::FourPerPoint:
                    for (int j = 0; j < 4; ++j) row[column()] = Percent();
                    break;
                case Weights::Ties: {
                    const double top = Percent() + 1;
                    for (int j = 0; j < 3; ++j) row[column()] = top;
                    row[column()] = top / 2;
                    break;
                }
                case Weights::ZeroRows:
                    if (!OneIn(2)) row[column()] = Percent();
                    break;
                case Weights::Negative:
                    for (int j = 0; j < 3; ++j) row[column()] = -Percent() - 1;
                    if (OneIn(2)) row[column()] = Percent();
                    break;
                case Weights::Extreme:
                    for (int j = 0; j < 4; ++j)
                        row[column()] = extremes[std::uniform_int_distribution<int>(0, 8)(m_rng)] * (OneIn(4) ? -1 : 1);
                    break;
                case Weights::NonFinite:
                    for (int j = 0; j < 4; ++j) row[column()] = Percent();
                    row[column()] = OneIn(3) ? kNaN : (OneIn(2) ? kInf : -kInf);
                    break;
            }
        }
    }

    CVector3 Point() {
        if (OneIn(50)) return CVector3(-0.0, 0.0, -0.0);
        if (OneIn(50)) return CVector3(1e200, -3, 2);
        if (OneIn(50)) return CVector3(1e308, -1e308, 1e308);  // overflows: the point keeps its place
        return CVector3(10 * Gauss(), 10 * Gauss(), 10 * Gauss());
    }

    std::mt19937 m_rng;
};

bool SameBits(const CVector3& a, const CVector3& b) { return std::memcmp(&a, &b, sizeof(CVector3)) == 0; }

std::string Show(const CVector3& v) {
    char text[128];
    std::snprintf(text, sizeof text, "(%a, %a, %a)", v.GetX(), v.GetY(), v.GetZ());
    return text;
}

double Coordinate(const CVector3& v, int c) { return c == 0 ? v.GetX() : (c == 1 ? v.GetY() : v.GetZ()); }

// The rounding the fast blend may add to a coordinate, as a fraction of the point's scale.
constexpr double kRounding = 1e-12;

// The instruction sets this processor runs, each checked on its own.
std::vector<BlendInstructionSet> InstructionSets() {
    std::vector<BlendInstructionSet> sets;
    for (BlendInstructionSet set : {BlendInstructionSet::Baseline, BlendInstructionSet::Avx2, BlendInstructionSet::Avx512})
        if (vorlane::BlendInstructionSetAvailable(set)) sets.push_back(set);
    return sets;
}

std::string NameOf(BlendInstructionSet set) {
    return set == BlendInstructionSet::Avx512 ? "AVX-512" : (set == BlendInstructionSet::Avx2 ? "AVX2" : "SSE2");
}

// Blends the scene with the reference and with the fast blend (in place and from a separate
// source): the same status and kept points (those keep their input bits), and every other
// coordinate within kRounding × the point's scale. Returns the largest difference seen, in
// units of the point's scale.
double ExpectWithinRounding(const Scene& s, BlendWorkspace& workspace) {
    const BlendInputs in = s.Inputs();
    const BlendReport want = vorlane::ReferenceBlendPositions(in, std::vector<CVector3>(s.points).data(), s.points.size());
    std::vector<CVector3> expected = s.points;
    std::vector<double> scale(s.points.size(), 1.0);
    std::vector<char> kept(s.points.size(), 0);
    if (want.status == vorlane::BlendStatus::Ok) {
        const vorlane::ReferenceBlend reference(in);
        for (std::size_t i = 0; i < s.points.size(); ++i) kept[i] = !reference.Blend(i, s.points[i], &expected[i], &scale[i]);
    }

    std::vector<CVector3> inPlace = s.points;
    const BlendReport gotInPlace = vorlane::BlendPositions(in, inPlace.data(), inPlace.size(), &workspace);
    std::vector<CVector3> copied(s.points.size(), CVector3(7, 7, 7));
    const BlendReport gotCopied = vorlane::BlendPositions(in, s.points.data(), copied.data(), copied.size(), &workspace);

    EXPECT_EQ(gotInPlace.status, want.status);
    EXPECT_EQ(gotCopied.status, want.status);
    EXPECT_EQ(gotInPlace.keptPoints, want.keptPoints);
    EXPECT_EQ(gotCopied.keptPoints, want.keptPoints);
    double worst = 0.0;
    int reported = 0;
    for (std::size_t i = 0; i < expected.size() && reported < 3; ++i) {
        // A refused blend writes nothing: the separate target keeps what it held.
        bool ok = SameBits(copied[i], want.status == vorlane::BlendStatus::Ok ? inPlace[i] : CVector3(7, 7, 7));
        if (kept[i] || want.status != vorlane::BlendStatus::Ok) {
            ok = ok && SameBits(inPlace[i], s.points[i]);
        } else {
            for (int c = 0; c < 3; ++c) {
                const double difference = std::fabs(Coordinate(inPlace[i], c) - Coordinate(expected[i], c)) / scale[i];
                ok = ok && difference <= kRounding;  // false for NaN
                worst = std::max(worst, difference);
            }
        }
        if (ok) continue;
        ADD_FAILURE() << "point " << i << (kept[i] ? " (kept)" : "") << ", scale " << scale[i] << ": reference "
                      << Show(expected[i]) << ", in place " << Show(inPlace[i]) << ", from source " << Show(copied[i]);
        ++reported;
    }
    return worst;
}

// Scenes where the rounding bound is tight: every term's rounding shows in the result.
Scene TightScene(std::mt19937& rng, int kind, std::int32_t n, std::size_t count) {
    std::normal_distribution<double> gauss;
    std::uniform_real_distribution<double> unit(0, 1);
    const auto rigid = [&](double reach) {
        XSI::MATH::CTransformation t;
        t.SetRotationFromQuaternion(CQuaternion(gauss(rng), gauss(rng), gauss(rng), gauss(rng)));
        t.SetTranslationFromValues(reach * gauss(rng), reach * gauss(rng), reach * gauss(rng));
        return t.GetMatrix4();
    };
    Scene s;
    s.stride = n;
    s.numColumns = n;
    for (std::int32_t k = 0; k < n; ++k) s.columns.push_back(k);
    s.meshStatic = rigid(1);
    s.meshCurrent = rigid(1);
    double pointReach = 10;
    switch (kind) {
        case 0:  // far from the origin: the mesh, its points and its motion all at about 1e7
            s.meshStatic = rigid(1e7);
            s.meshCurrent = rigid(1e7);
            pointReach = 1e7;
            for (std::int32_t k = 0; k < n; ++k) s.dq.push_back(vorlane::DeformerDualQuaternion(rigid(1e7), rigid(1e7)));
            break;
        case 1:  // large translations that the blend carries into the result
            for (std::int32_t k = 0; k < n; ++k) s.dq.push_back(vorlane::DeformerDualQuaternion(rigid(1), rigid(1e6)));
            break;
        case 2: {  // near-cancelling sums: about one rotation, translations of 1e6 that cancel to about 1
            const CMatrix4 turn = rigid(0);
            for (std::int32_t k = 0; k < n; ++k) {
                CMatrix4 m = turn;
                const double sign = k % 2 ? -1.0 : 1.0;
                for (int c = 0; c < 3; ++c) m.SetValue(3, c, sign * 1e6 * (1 + 1e-6 * gauss(rng)));
                s.dq.push_back(vorlane::DeformerDualQuaternion(vorlane::IdentityMatrix(), m));
            }
            break;
        }
        default:  // near-cancelling real parts: negative weights against motions of nearly one rotation
            for (std::int32_t k = 0; k < n; ++k) {
                XSI::MATH::CTransformation t;
                t.SetRotationFromQuaternion(CQuaternion(1, 1e-4 * gauss(rng), 1e-4 * gauss(rng), 1e-4 * gauss(rng)));
                t.SetTranslationFromValues(gauss(rng), gauss(rng), gauss(rng));
                s.dq.push_back(vorlane::DeformerDualQuaternion(vorlane::IdentityMatrix(), t.GetMatrix4()));
            }
            break;
    }
    s.weights.assign(count * static_cast<std::size_t>(n), 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        double* row = s.weights.data() + i * static_cast<std::size_t>(n);
        for (std::int32_t k = 0; k < n; ++k) row[k] = std::floor(100 * unit(rng)) + 1;
        if (kind == 2) {  // pairs of opposite translations weighted alike
            for (std::int32_t k = 1; k < n; k += 2) row[k] = row[k - 1];
        } else if (kind == 3) {
            for (std::int32_t k = 1; k < n; k += 2) row[k] = -(row[k - 1] - 0.5);
        }
    }
    for (std::size_t i = 0; i < count; ++i) s.points.push_back(CVector3(pointReach * gauss(rng), pointReach * gauss(rng), pointReach * gauss(rng)));
    return s;
}

}  // namespace

TEST(BlendMatchesReference, RandomScenesWithinRounding) {
    const std::int32_t deformerCounts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 16, 33, 64, 130};
    const std::size_t pointCounts[] = {1, 2, 3, 5, 8, 37};
    const Columns layouts[] = {Columns::Identity, Columns::Reversed,     Columns::Shuffled, Columns::WiderStride,
                               Columns::Shifted,  Columns::SomeUnusable, Columns::Shared,   Columns::FewerThanDeformers};
    const Weights kinds[] = {Weights::Dense,    Weights::FourPerPoint, Weights::Ties,     Weights::ZeroRows,
                             Weights::Negative, Weights::Extreme,      Weights::NonFinite};
    for (BlendInstructionSet set : InstructionSets()) {
        SceneMaker maker(2024);
        BlendWorkspace workspace;  // reused across scenes of every size, as the operator does
        workspace.instructionSet = set;
        int scene = 0;
        for (std::int32_t n : deformerCounts)
            for (Columns layout : layouts)
                for (Weights kind : kinds) {
                    const std::size_t count = pointCounts[scene % 6] + static_cast<std::size_t>(scene % 3) * 64;
                    const bool nonFiniteMotion = scene % 11 == 0;
                    SCOPED_TRACE(NameOf(set) + ", scene " + std::to_string(scene) + ", deformers " + std::to_string(n) +
                                 ", layout " + std::to_string(static_cast<int>(layout)) + ", weights " +
                                 std::to_string(static_cast<int>(kind)));
                    ExpectWithinRounding(maker.Make(n, count, layout, kind, nonFiniteMotion), workspace);
                    ++scene;
                }
    }
}

// Far from the origin, large translations that nearly cancel, negative weights against nearly
// one rotation: where the fast arithmetic's rounding shows most.
TEST(BlendMatchesReference, TightScenesWithinRounding) {
    for (BlendInstructionSet set : InstructionSets()) {
        BlendWorkspace workspace;
        workspace.instructionSet = set;
        std::mt19937 rng(7);
        for (int kind = 0; kind < 4; ++kind)
            for (std::int32_t n : {2, 4, 8, 12, 40}) {
                SCOPED_TRACE(NameOf(set) + ", tight kind " + std::to_string(kind) + ", deformers " + std::to_string(n));
                const double worst = ExpectWithinRounding(TightScene(rng, kind, n, 203), workspace);
                EXPECT_GT(worst, 0.0);  // the fast arithmetic does round differently here
            }
    }
}

TEST(BlendMatchesReference, MeshAndDeformerEdgesWithinRounding) {
    for (BlendInstructionSet set : InstructionSets()) {
        SceneMaker maker(99);
        BlendWorkspace workspace;
        workspace.instructionSet = set;
        SCOPED_TRACE(NameOf(set));
        // A mesh transform that is not finite, or too large for the fast arithmetic to vouch for.
        Scene badMesh = maker.Make(4, 11, Columns::Identity, Weights::FourPerPoint, false);
        badMesh.meshCurrent.SetValue(2, 1, kNaN);
        ExpectWithinRounding(badMesh, workspace);
        // A mesh matrix that is not affine: the host's MulByMatrix4 divides by the point's w.
        for (int row = 0; row < 4; ++row) {
            Scene projective = maker.Make(4, 11, Columns::Identity, Weights::FourPerPoint, false);
            projective.meshStatic.SetValue(row, 3, row == 3 ? 2.0 : 0.25);
            ExpectWithinRounding(projective, workspace);
        }
        Scene hugeMesh = maker.Make(4, 11, Columns::Identity, Weights::FourPerPoint, false);
        hugeMesh.meshStatic.SetValue(3, 0, 1e200);
        ExpectWithinRounding(hugeMesh, workspace);
        // No column array: every deformer weighs 0.
        Scene noColumns = maker.Make(12, 9, Columns::Identity, Weights::Dense, false);
        noColumns.columns.clear();
        ExpectWithinRounding(noColumns, workspace);
        // No stride: no weight is read and every point gets the identity blend.
        Scene noStride = maker.Make(4, 7, Columns::Identity, Weights::Dense, false);
        noStride.stride = 0;
        ExpectWithinRounding(noStride, workspace);
        // Every deformer at the same motion, or at the motion and its negative.
        Scene same = maker.Make(6, 13, Columns::Identity, Weights::Dense, false);
        for (std::size_t k = 1; k < same.dq.size(); ++k) {
            same.dq[k].SetZero();
            same.dq[k].AddScaled(k % 2 ? -1.0f : 1.0f, same.dq[0]);
        }
        ExpectWithinRounding(same, workspace);
        // Weights that cancel exactly on one motion: the straightforward sum is exactly 0 and
        // the point gets the identity blend (a sum rounded otherwise would leave a rounding error
        // that the normalisation turns into any rotation).
        for (std::int32_t n : {2, 4, 12}) {
            Scene cancel = maker.Make(n, 21, Columns::Identity, Weights::Dense, false);
            for (std::int32_t k = 1; k < n; ++k) cancel.dq[k] = cancel.dq[0];
            for (std::size_t i = 0; i < cancel.points.size(); ++i) {
                double* row = cancel.weights.data() + i * static_cast<std::size_t>(n);
                for (std::int32_t k = 0; k < n; ++k) row[k] = k % 2 ? -row[k - 1] : 30.0 + 7 * static_cast<double>(i % 5);
            }
            ExpectWithinRounding(cancel, workspace);
        }
        // Points at the edge of overflow, where only the straightforward arithmetic can say
        // which ones keep their position.
        Scene edge = maker.Make(3, 40, Columns::Identity, Weights::Dense, false);
        for (std::size_t i = 0; i < edge.points.size(); ++i) edge.points[i].PutX(std::ldexp(1.0, 1000 + static_cast<int>(i % 24)));
        ExpectWithinRounding(edge, workspace);
        // Points with one coordinate not a number (in any lane of a vector): kept, and counted.
        for (std::int32_t n : {0, 4, 34}) {
            Scene nan = maker.Make(n, 19, Columns::Identity, Weights::FourPerPoint, false);
            for (std::size_t i = 0; i < nan.points.size(); i += 3) {
                if (i % 2) nan.points[i].PutY(kNaN);
                else nan.points[i].PutZ(kNaN);
            }
            ExpectWithinRounding(nan, workspace);
        }
    }
}

// A point's result does not depend on where it lies: the same point with the same weights gets
// the same bits in every lane of a group and in the points after the last full group.
TEST(BlendMatchesReference, SamePointSameBitsInGroupsAndTail) {
    for (BlendInstructionSet set : InstructionSets())
        for (std::int32_t n : {4, 12, 40}) {
            SCOPED_TRACE(NameOf(set) + ", deformers " + std::to_string(n));
            SceneMaker maker(5);
            Scene s = maker.Make(n, 19, Columns::Identity, Weights::FourPerPoint, false);
            const std::size_t stride = static_cast<std::size_t>(s.stride);
            s.points[0] = CVector3(3.25, -7.5, 11.0);
            for (std::size_t i = 1; i < s.points.size(); ++i) {
                s.points[i] = s.points[0];
                std::copy(s.weights.begin(), s.weights.begin() + static_cast<std::ptrdiff_t>(stride),
                          s.weights.begin() + static_cast<std::ptrdiff_t>(i * stride));
            }
            BlendWorkspace workspace;
            workspace.instructionSet = set;
            std::vector<CVector3> out = s.points;
            vorlane::BlendPositions(s.Inputs(), out.data(), out.size(), &workspace);
            for (std::size_t i = 1; i < out.size(); ++i) EXPECT_TRUE(SameBits(out[i], out[0])) << i << ": " << Show(out[i]) << " " << Show(out[0]);
        }
}

// The yardstick itself, by hand: one deformer moving by (30, 40, 0) with weight 100 %, the point
// (1, 2, 3). Alone, the term (1 · (1 + 50)) is the largest; with S_mesh and G_mesh scaling by
// 1000, the product p · S_mesh (3000 in z) is.
TEST(BlendMatchesReference, ScaleIsTheLargestOfTermsProductsAndCoordinates) {
    DualQuaternion move;
    move.SetFromRotationTranslation(CQuaternion(1, 0, 0, 0), CVector3(30, 40, 0));
    const std::int32_t column = 0;
    const double weight = 100;
    BlendInputs in;
    in.dualQuats = &move;
    in.numDeformers = 1;
    in.columns = &column;
    in.numColumns = 1;
    in.stride = 1;
    in.weights = &weight;
    in.numWeights = 1;
    struct Case {
        double meshScale, scale, x;
    } cases[] = {{1, 52, 31}, {1000, 3001, 1.03}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meshScale);
        for (int i = 0; i < 3; ++i) {
            in.meshStatic.SetValue(i, i, c.meshScale);
            in.meshCurrent.SetValue(i, i, c.meshScale);
        }
        CVector3 out;
        double scale = 0;
        ASSERT_TRUE(vorlane::ReferenceBlend(in).Blend(0, CVector3(1, 2, 3), &out, &scale));
        EXPECT_NEAR(scale, c.scale, 1e-9);
        EXPECT_NEAR(out.GetX(), c.x, 1e-12);
    }
}

TEST(BlendWeightRounding, SingleDivisionEqualsTheDoubleOneForEveryFloat) {
    // All patterns would take half a minute; a dense stride, every subnormal and the top binades.
    const auto check = [](std::uint32_t bits) {
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isnan(f)) return true;
        const float division = static_cast<float>(static_cast<double>(f) / 100.0);
        const float single = vorlane::RoundedWeight(static_cast<double>(f));
        return std::memcmp(&division, &single, sizeof(float)) == 0;
    };
    std::uint64_t mismatches = 0;
    for (std::uint64_t b = 0; b <= 0xFFFFFFFFu; b += 997) mismatches += check(static_cast<std::uint32_t>(b)) ? 0 : 1;
    for (std::uint32_t b = 0; b < (1u << 23); b += 3) mismatches += (check(b) ? 0 : 1) + (check(b | 0x80000000u) ? 0 : 1);
    for (std::uint32_t b = 0x7F000000u; b < 0x7F800000u; b += 5) mismatches += check(b) ? 0 : 1;
    EXPECT_EQ(mismatches, 0u);
    // Double weights round to single precision first, even past its range.
    EXPECT_EQ(vorlane::RoundedWeight(1e300), std::numeric_limits<float>::infinity());
    EXPECT_EQ(vorlane::RoundedWeight(25.000000000000004), 0.25f);
}
