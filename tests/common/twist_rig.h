// A tube along x skinned to two bones, the second of which twists about the tube's axis:
// the scene on which dual quaternion and linear skinning visibly differ.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "simhost/host.h"

namespace testrig {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRestFrame = 1.0;
constexpr double kTwistFrame = 11.0;
constexpr int kRings = 5;          // at x = 0, 1, 2, 3, 4
constexpr int kPointsPerRing = 4;  // at 0°, 90°, 180°, 270° about x, radius 1
constexpr int kBlendRing = 2;      // 50 % of each bone; rings 0, 1 follow bone1, rings 3, 4 bone2

inline int RingOf(int point) { return point / kPointsPerRing; }

// Point p of the tube, at rest.
inline XSI::MATH::CVector3 RestPoint(int point) {
    const double angle = (point % kPointsPerRing) * kPi / 2.0;
    return XSI::MATH::CVector3(RingOf(point), std::cos(angle), std::sin(angle));
}

// Weights of bone1 and bone2 in percent, point after point.
inline std::vector<double> TubeWeights() {
    std::vector<double> weights;
    for (int p = 0; p < kRings * kPointsPerRing; ++p) {
        const int ring = RingOf(p);
        const double bone1 = ring < kBlendRing ? 100.0 : ring == kBlendRing ? 50.0 : 0.0;
        weights.push_back(bone1);
        weights.push_back(100.0 - bone1);
    }
    return weights;
}

inline XSI::MATH::CTransformation Placed(double x, double twistRadians) {
    XSI::MATH::CTransformation t;
    XSI::MATH::CQuaternion q;
    q = simhost::AxisAngle(1.0, 0.0, 0.0, twistRadians);
    t.SetRotationFromQuaternion(q);
    t.SetTranslation(XSI::MATH::CVector3(x, 0.0, 0.0));
    return t;
}

struct TwistRig {
    XSI::CRef model, bone1, bone2, mesh, primitive, envelope;
};

// bone1 rests at the origin and stays; bone2 rests at x = 2 and turns by 90° about x from
// kRestFrame to kTwistFrame. Builds into the current scene under `modelName`; the envelope is
// unmuted. The mesh's reference pose and current transform are the identity unless given.
inline TwistRig BuildTwistRig(const std::string& modelName = "Model",
                              const XSI::MATH::CTransformation& meshStatic = XSI::MATH::CTransformation(),
                              const XSI::MATH::CTransformation& meshGlobal = XSI::MATH::CTransformation()) {
    simhost::Host& host = simhost::Host::Get();
    TwistRig rig;
    rig.model = host.AddX3DObject(modelName, XSI::CRef(), XSI::MATH::CTransformation(), XSI::MATH::CTransformation());
    rig.bone1 = host.AddX3DObject("bone1", rig.model, Placed(0.0, 0.0), Placed(0.0, 0.0));
    rig.bone2 = host.AddX3DObject("bone2", rig.model, Placed(2.0, 0.0), Placed(2.0, 0.0));
    host.SetGlobalKeys(rig.bone2, {{kRestFrame, Placed(2.0, 0.0)}, {kTwistFrame, Placed(2.0, kPi / 2.0)}});

    std::vector<XSI::MATH::CVector3> points;
    for (int p = 0; p < kRings * kPointsPerRing; ++p) points.push_back(RestPoint(p));
    rig.mesh = host.AddPolygonMesh("tube", rig.model, meshStatic, meshGlobal, points, simhost::MeshTopology());
    rig.primitive = host.PrimitiveOf(rig.mesh);
    XSI::CRefArray deformers;
    deformers.Add(rig.bone1);
    deformers.Add(rig.bone2);
    rig.envelope = host.AddEnvelope(rig.mesh, deformers, TubeWeights());
    return rig;
}

// The targets of an operator's input ports, in port order: what the Apply command hands over.
inline XSI::CRefArray InputTargets(const XSI::CRef& op) {
    const XSI::Operator view(op);
    XSI::CRefArray targets;
    for (LONG i = 0; i < view.GetNumPortsInGroup(0); ++i) {
        const XSI::Port port = view.GetPortAt(i, 0, 0);
        if (port.GetPortType() == XSI::siPortInput) targets.Add(port.GetTarget());
    }
    return targets;
}

inline double RadiusAboutX(const XSI::MATH::CVector3& p) { return std::hypot(p.GetY(), p.GetZ()); }
inline double AngleAboutX(const XSI::MATH::CVector3& p) { return std::atan2(p.GetZ(), p.GetY()); }

}  // namespace testrig
