// Small scene helpers for the simulated host's tests: transforms and a fixture that starts each
// test from an empty scene.
#pragma once
#include <gtest/gtest.h>
#include <cmath>
#include "simhost/host.h"

namespace simhost_test {

using namespace XSI;
using namespace XSI::MATH;
using simhost::Host;

constexpr double kPi = 3.14159265358979323846;

inline CTransformation Translation(double x, double y, double z) {
    CTransformation t;
    t.SetTranslationFromValues(x, y, z);
    return t;
}

inline CTransformation RotationZ(double degrees, CVector3 translation = CVector3()) {
    const CQuaternion q = simhost::AxisAngle(0, 0, 1, degrees * kPi / 180.0);
    CTransformation t;
    t.SetRotationFromQuaternion(q);
    t.SetTranslation(translation);
    return t;
}

// Each coordinate within 1e-15 of the expected one.
inline void ExpectVector(const CVector3& v, double x, double y, double z) {
    EXPECT_NEAR(v.GetX(), x, 1e-15);
    EXPECT_NEAR(v.GetY(), y, 1e-15);
    EXPECT_NEAR(v.GetZ(), z, 1e-15);
}

// A square of four points in the xy plane, one quad.
inline simhost::MeshTopology Quad() { return simhost::MeshTopology{{4}, {0, 1, 2, 3}}; }

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { host.NewScene(); }
    void TearDown() override { host.NewScene(); }

    CRef AddMesh(const std::string& name, std::vector<CVector3> points) {
        return host.AddPolygonMesh(name, CRef(), CTransformation(), CTransformation(), std::move(points), Quad());
    }
    CRef AddBone(const std::string& name, const CTransformation& global, CRef parent = CRef()) {
        return host.AddX3DObject(name, parent, CTransformation(), global);
    }
    bool LogHas(const std::string& fragment, long severity) const {
        for (const auto& e : host.Log())
            if (e.severity == severity && e.text.find(fragment) != std::string::npos) return true;
        return false;
    }

    Host& host = Host::Get();
};

}  // namespace simhost_test
