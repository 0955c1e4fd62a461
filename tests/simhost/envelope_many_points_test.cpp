// The envelope's point loop on meshes larger than its groups of points and weight rows wider
// than its words of columns, against the linear blend computed point by point.
#include <limits>
#include <random>
#include "scene_fixture.h"

namespace simhost_test {
namespace {

class EnvelopeManyPoints : public HostTest {
protected:
    CTransformation RandomPose(double reach) {
        std::normal_distribution<double> gauss;
        CTransformation t;
        t.SetRotationFromQuaternion(CQuaternion(gauss(rng), gauss(rng), gauss(rng), gauss(rng)));
        t.SetTranslationFromValues(reach * gauss(rng), reach * gauss(rng), reach * gauss(rng));
        return t;
    }

    // p · S_mesh · (Σ w_k S_k⁻¹ G_k / Σ w_k) · G_mesh⁻¹ over the finite non-zero weights of row i.
    CVector3 Expected(const CVector3& p, const double* row) const {
        double blend[4][4] = {}, total = 0;
        for (size_t k = 0; k < statics.size(); ++k) {
            if (!std::isfinite(row[k]) || row[k] == 0) continue;
            CMatrix4 m = statics[k];
            m.InvertInPlace();
            m.MulInPlace(currents[k]);
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) blend[r][c] += row[k] * m.GetValue(r, c);
            total += row[k];
        }
        CMatrix4 b;
        b.SetIdentity();  // no weight: no motion
        if (total != 0)
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) b.SetValue(r, c, blend[r][c] / total);
        CMatrix4 meshInverse = meshCurrent;
        meshInverse.InvertInPlace();
        CVector3 out;
        out.MulByMatrix4(p, meshStatic);
        out.MulByMatrix4InPlace(b);
        out.MulByMatrix4InPlace(meshInverse);
        return out;
    }

    void CheckEveryPoint(size_t deformers);

    std::mt19937 rng{5};
    std::vector<CMatrix4> statics, currents;
    CMatrix4 meshStatic, meshCurrent;
};

TEST_F(EnvelopeManyPoints, EveryPointGetsItsOwnLinearBlend) {
    // Few columns (every column is taken) and many (only those with a weight; two words of them).
    for (size_t deformers : {3, 16, 70}) {
        SCOPED_TRACE(std::to_string(deformers) + " deformers");
        host.NewScene();
        statics.clear();
        currents.clear();
        CheckEveryPoint(deformers);
    }
}

void EnvelopeManyPoints::CheckEveryPoint(size_t deformers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const size_t points = 37;  // not a multiple of any group of points
    std::uniform_real_distribution<double> coordinate(-3, 3), percent(0, 100);
    std::uniform_int_distribution<size_t> column(0, deformers - 1);

    std::vector<CVector3> positions;
    for (size_t i = 0; i < points; ++i) positions.emplace_back(coordinate(rng), coordinate(rng), coordinate(rng));
    const CTransformation meshStaticPose = RandomPose(1), meshGlobal = RandomPose(1);
    meshStatic = meshStaticPose.GetMatrix4();
    meshCurrent = meshGlobal.GetMatrix4();
    CRef mesh = host.AddPolygonMesh("mesh", CRef(), meshStaticPose, meshGlobal, positions, {});
    CRefArray bones;
    for (size_t k = 0; k < deformers; ++k) {
        const CTransformation reference = RandomPose(2), current = RandomPose(2);
        bones.Add(host.AddX3DObject("bone" + std::to_string(k), CRef(), reference, current));
        statics.push_back(reference.GetMatrix4());
        currents.push_back(current.GetMatrix4());
    }
    // Rows: a few weights, all zero, dense, with NaN and infinities, or weights that cancel.
    std::vector<double> weights(points * deformers, 0.0);
    for (size_t i = 0; i < points; ++i) {
        double* row = &weights[i * deformers];
        switch (i % 5) {
            case 0: for (int j = 0; j < 4; ++j) row[column(rng)] = percent(rng); break;
            case 1: break;
            case 2: for (size_t k = 0; k < deformers; ++k) row[k] = percent(rng); break;
            case 3: row[column(rng)] = nan; row[column(rng)] = inf; row[column(rng)] = -inf; row[column(rng)] = 40; break;
            case 4: row[1] = 30; row[deformers - 1] = -30; break;
        }
    }
    CRef envelope = host.AddEnvelope(mesh, bones, weights);

    ASSERT_EQ(host.Evaluate(mesh, 1), CStatus::OK);
    const std::vector<CVector3> got = host.Positions(mesh);
    ASSERT_EQ(got.size(), points);
    for (size_t i = 0; i < points; ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        const CVector3 want = Expected(positions[i], &weights[i * deformers]);
        EXPECT_NEAR(got[i].GetX(), want.GetX(), 1e-9);
        EXPECT_NEAR(got[i].GetY(), want.GetY(), 1e-9);
        EXPECT_NEAR(got[i].GetZ(), want.GetZ(), 1e-9);
    }

    // Weights for the first 10 points only: the others get the identity blend.
    weights.resize(10 * deformers);
    host.SetWeights(host.WeightPropertyOf(envelope), weights, static_cast<int>(deformers));
    ASSERT_EQ(host.Evaluate(mesh, 1), CStatus::OK);
    const std::vector<CVector3> shorter = host.Positions(mesh);
    const std::vector<double> none(deformers, 0.0);
    for (size_t i = 0; i < points; ++i) {
        SCOPED_TRACE("point " + std::to_string(i) + " of the shorter weights");
        const CVector3 want = Expected(positions[i], i < 10 ? &weights[i * deformers] : none.data());
        EXPECT_NEAR(shorter[i].GetX(), want.GetX(), 1e-9);
        EXPECT_NEAR(shorter[i].GetY(), want.GetY(), 1e-9);
        EXPECT_NEAR(shorter[i].GetZ(), want.GetZ(), 1e-9);
    }
}

}  // namespace
}  // namespace simhost_test
