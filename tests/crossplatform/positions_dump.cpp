// Writes the blend's inputs and results as exact bit patterns, so that two builds (Linux and
// Windows) can be compared value for value:
//   positions_dump PLUGIN > FILE     the core blend per instruction set, then the plug-in in the host
//   positions_dump --compare A B     whether B agrees with A (see Compare)
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The plug-in's view of the SDK first: it defines the callback macro before the SDK headers.
#include "core/blend_positions.h"
#include "core/blend_reference.h"
#include "core/deformer_dual_quaternion.h"
#include "common/twist_rig.h"
#include "simhost/host.h"

using vorlane::BlendInstructionSet;
using XSI::MATH::CMatrix4;
using XSI::MATH::CQuaternion;
using XSI::MATH::CTransformation;
using XSI::MATH::CVector3;

namespace {

std::uint64_t Bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

double FromBits(std::uint64_t b) {
    double v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

// One line: case, kind ("in" or "out"), label, then the values' bit patterns.
void Line(const std::string& name, const char* kind, const std::string& label, const std::vector<double>& values) {
    std::printf("%s %s %s", name.c_str(), kind, label.c_str());
    for (double v : values) std::printf(" %016" PRIx64, Bits(v));
    std::printf("\n");
}

void Points(const std::string& name, const char* kind, const std::vector<CVector3>& points) {
    for (std::size_t i = 0; i < points.size(); ++i)
        Line(name, kind, "p" + std::to_string(i), {points[i].GetX(), points[i].GetY(), points[i].GetZ()});
}

void Matrix(const std::string& name, const std::string& label, const CMatrix4& m) {
    std::vector<double> values;
    for (short r = 0; r < 4; ++r)
        for (short c = 0; c < 4; ++c) values.push_back(m.GetValue(r, c));
    Line(name, "in", label, values);
}

// Inputs from integer arithmetic alone (no library function that may round differently on
// another system): a fixed linear congruential sequence, scaled by powers of two.
class Sequence {
public:
    double Next(double lo, double hi) {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (hi - lo) * static_cast<double>(m_state >> 11) / 9007199254740992.0;
    }

private:
    std::uint64_t m_state = 20261218;
};

// A rotation (normalised by one square root, which rounds the same everywhere), a translation
// and a scaling, as a row-vector matrix.
CMatrix4 Rigid(Sequence& seq, bool scaled) {
    CTransformation t;
    CQuaternion q(seq.Next(-1, 1), seq.Next(-1, 1), seq.Next(-1, 1), seq.Next(-1, 1));
    const double length = std::sqrt(q.GetW() * q.GetW() + q.GetX() * q.GetX() + q.GetY() * q.GetY() + q.GetZ() * q.GetZ());
    q.Set(q.GetW() / length, q.GetX() / length, q.GetY() / length, q.GetZ() / length);
    t.SetRotationFromQuaternion(q);
    t.SetTranslationFromValues(seq.Next(-8, 8), seq.Next(-8, 8), seq.Next(-8, 8));
    if (scaled) simhost::SetScaling(t, CVector3(seq.Next(0.5, 2), seq.Next(0.5, 2), seq.Next(0.5, 2)));
    return t.GetMatrix4();
}

const char* NameOf(BlendInstructionSet set) {
    return set == BlendInstructionSet::Avx512 ? "AVX-512" : set == BlendInstructionSet::Avx2 ? "AVX2" : "SSE2";
}

// The core blend on a few scenes (sizes that reach each point loop), once per instruction set
// this processor has, and the straightforward blend of the same inputs.
void DumpCore() {
    for (const int deformers : {1, 3, 6, 17, 40}) {
        Sequence seq;
        for (int skip = 0; skip < deformers; ++skip) seq.Next(0, 1);  // a different scene per size
        const std::string name = "core" + std::to_string(deformers);
        std::vector<CMatrix4> statics, currents;
        std::vector<vorlane::DualQuaternion> dq;
        for (int k = 0; k < deformers; ++k) {
            statics.push_back(Rigid(seq, k % 2 == 1));
            currents.push_back(Rigid(seq, k % 3 == 1));
            Matrix(name, "static" + std::to_string(k), statics.back());
            Matrix(name, "current" + std::to_string(k), currents.back());
            dq.push_back(vorlane::DeformerDualQuaternion(statics.back(), currents.back()));
            const auto& d = dq.back();
            Line(name, "out", "dq" + std::to_string(k),
                 {d.m_real.GetW(), d.m_real.GetX(), d.m_real.GetY(), d.m_real.GetZ(), d.m_dual.GetW(), d.m_dual.GetX(),
                  d.m_dual.GetY(), d.m_dual.GetZ()});
        }
        const std::size_t count = 37;
        std::vector<std::int32_t> columns;
        for (int k = 0; k < deformers; ++k) columns.push_back((k * 7) % deformers);  // a permutation
        std::vector<double> weights;
        for (std::size_t p = 0; p < count; ++p)
            for (int k = 0; k < deformers; ++k)
                weights.push_back(k % 4 == static_cast<int>(p % 4) || deformers < 4 ? seq.Next(0, 100) : 0.0);
        std::vector<CVector3> points;
        for (std::size_t p = 0; p < count; ++p) points.emplace_back(seq.Next(-5, 5), seq.Next(-5, 5), seq.Next(-5, 5));
        Line(name, "in", "weights", weights);
        Points(name, "in", points);

        vorlane::BlendInputs in;
        in.dualQuats = dq.data();
        in.numDeformers = deformers;
        in.columns = columns.data();
        in.numColumns = deformers;
        in.stride = deformers;
        in.weights = weights.data();
        in.numWeights = weights.size();
        in.meshStatic = Rigid(seq, true);
        in.meshCurrent = Rigid(seq, false);
        Matrix(name, "meshStatic", in.meshStatic);
        Matrix(name, "meshCurrent", in.meshCurrent);

        std::vector<CVector3> reference(points.size());
        vorlane::ReferenceBlend(in).BlendAll(points.data(), reference.data(), points.size());
        Points(name + ".reference", "out", reference);
        for (BlendInstructionSet set : {BlendInstructionSet::Baseline, BlendInstructionSet::Avx2, BlendInstructionSet::Avx512}) {
            if (!vorlane::BlendInstructionSetAvailable(set)) continue;
            vorlane::BlendWorkspace workspace;
            workspace.instructionSet = set;
            std::vector<CVector3> blended = points;
            vorlane::BlendPositions(in, blended.data(), blended.size(), &workspace);
            Points(name + "." + NameOf(set), "out", blended);
        }
    }
}

// The plug-in applied to the twisting tube through its command, evaluated along the twist:
// the deformers' transforms at each frame come from the host's interpolation, so they are
// written as inputs too.
void DumpPlugin(const std::string& path) {
    simhost::Host& host = simhost::Host::Get();
    host.NewScene();
    if (host.LoadPlugin(path) != XSI::CStatus::OK) {
        std::printf("plugin in load failed\n");
        return;
    }
    // The test rig, its model named beyond the Basic Multilingual Plane (two UTF-16 units on
    // Windows, one wchar_t on Linux); its rest points come from std::cos and std::sin.
    const testrig::TwistRig rig = testrig::BuildTwistRig("Mod\xC3\xA8l\xF0\x9F\x98\x80");
    // The same tube with its rest points written out, so that no library function differs.
    testrig::TwistRig exact;
    exact.model = host.AddX3DObject("Exact", XSI::CRef(), CTransformation(), CTransformation());
    exact.bone1 = host.AddX3DObject("bone1", exact.model, testrig::Placed(0.0, 0.0), testrig::Placed(0.0, 0.0));
    exact.bone2 = host.AddX3DObject("bone2", exact.model, testrig::Placed(2.0, 0.0), testrig::Placed(2.0, 0.0));
    host.SetGlobalKeys(exact.bone2, {{testrig::kRestFrame, testrig::Placed(2.0, 0.0)},
                                     {testrig::kTwistFrame, testrig::Placed(2.0, testrig::kPi / 2.0)}});
    std::vector<CVector3> points;
    const double around[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int p = 0; p < testrig::kRings * testrig::kPointsPerRing; ++p)
        points.emplace_back(testrig::RingOf(p), around[p % 4][0], around[p % 4][1]);
    exact.mesh = host.AddPolygonMesh("tube", exact.model, CTransformation(), CTransformation(), points, simhost::MeshTopology());
    XSI::CRefArray bones;
    bones.Add(exact.bone1);
    bones.Add(exact.bone2);
    exact.envelope = host.AddEnvelope(exact.mesh, bones, testrig::TubeWeights());

    XSI::CValue result;
    for (const auto& [name, r] : {std::make_pair(std::string("plugin"), rig), std::make_pair(std::string("exact"), exact)}) {
        XSI::CRefArray selection;
        selection.Add(r.envelope);
        host.SetSelection(selection);
        const XSI::CStatus applied = host.ExecuteCommand("VorlaneOp_Apply", XSI::CValueArray(), result);
        Line(name, "out", "apply", {static_cast<double>(applied.GetCode())});
        Points(name, "in", host.BasePositions(r.mesh));
        for (const double frame : {1.0, 3.5, 6.0, 8.25, 11.0}) {
            const std::string at = name + "@" + std::to_string(static_cast<int>(frame * 100));
            Matrix(at, "bone2", XSI::X3DObject(r.bone2).GetKinematics().GetGlobal().GetTransform(frame).GetMatrix4());
            const XSI::CStatus evaluated = host.Evaluate(r.mesh, frame);
            Line(at, "out", "status", {static_cast<double>(evaluated.GetCode())});
            Points(at, "out", host.Positions(r.mesh));
        }
    }
    // Two of the plug-in's failures, for their messages.
    host.SetKinematicsMissing(rig.bone2, true);
    Line("failure", "out", "status", {static_cast<double>(host.Evaluate(rig.mesh, 2.0).GetCode())});
    host.SetSelection(XSI::CRefArray());
    Line("failure", "out", "apply", {static_cast<double>(host.ExecuteCommand("VorlaneOp_Apply", XSI::CValueArray(), result).GetCode())});
    // Every message so far as UTF-16 code units (the host keeps them as UTF-8), with its severity.
    const std::vector<simhost::LogEntry>& log = host.Log();
    for (std::size_t i = 0; i < log.size(); ++i) {
        std::vector<double> units{static_cast<double>(log[i].severity)};
        const XSI::CString text(log[i].text.c_str());
        for (const wchar_t* w = text.GetWideString(); *w; ++w) {
            const std::uint32_t c = static_cast<std::uint32_t>(*w);
            if (c > 0xFFFF) {
                units.push_back(0xD800 + ((c - 0x10000) >> 10));
                units.push_back(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                units.push_back(c);
            }
        }
        Line("log", "out", "m" + std::to_string(i), units);
    }
    host.NewScene();
    host.UnloadPlugin(path);
}

struct Entry {
    std::string kind;
    std::vector<std::uint64_t> values;
};
// Case name → label → entry, in file order of cases.
using Dump = std::map<std::string, std::map<std::string, Entry>>;

bool Read(const char* path, Dump& dump, std::vector<std::string>& cases) {
    std::ifstream file(path);
    if (!file) return false;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string name, kind, label, hex;
        if (!(fields >> name >> kind >> label)) continue;
        Entry entry{kind, {}};
        while (fields >> hex) entry.values.push_back(std::stoull(hex, nullptr, 16));
        if (!dump.count(name)) cases.push_back(name);
        dump[name][label] = entry;
    }
    return true;
}

// The cases whose inputs a case's results depend on: its own, and those of the case its name
// starts with ("core6" for "core6.AVX2", "plugin" for "plugin@3").
std::vector<std::string> InputsOf(const std::string& name) { return {name, name.substr(0, name.find_first_of(".@"))}; }

// B agrees with A when it has the same cases and labels, and each result is bit for bit A's
// where the case's inputs are bit for bit A's; where the inputs differ (a library function
// that rounds differently), each result lies within the blend's rounding bound of A's:
// 1e-12 × (1 + the largest magnitude of the point's coordinates).
int Compare(const char* pathA, const char* pathB) {
    Dump a, b;
    std::vector<std::string> casesA, casesB;
    if (!Read(pathA, a, casesA) || !Read(pathB, b, casesB)) {
        std::fprintf(stderr, "positions_dump: cannot read %s or %s\n", pathA, pathB);
        return 2;
    }
    if (casesA != casesB) {
        std::fprintf(stderr, "positions_dump: the two runs have different cases (instruction sets?)\n");
        return 1;
    }
    std::map<std::string, bool> sameInputs;  // by case; a case without inputs is absent
    int failures = 0;
    std::size_t values = 0, identical = 0;
    double largest = 0.0;
    for (const std::string& name : casesA) {
        if (a[name].size() != b[name].size()) {
            std::fprintf(stderr, "positions_dump: %s: %zu lines against %zu\n", name.c_str(), a[name].size(), b[name].size());
            ++failures;
            continue;
        }
        for (const auto& [label, entry] : a[name]) {
            const auto other = b[name].find(label);
            if (other == b[name].end() || other->second.values.size() != entry.values.size() || other->second.kind != entry.kind) {
                std::fprintf(stderr, "positions_dump: %s %s: missing or of another shape\n", name.c_str(), label.c_str());
                ++failures;
                continue;
            }
            if (entry.kind != "in") continue;
            const bool same = other->second.values == entry.values;
            sameInputs[name] = sameInputs.count(name) ? sameInputs[name] && same : same;
            if (!same) std::printf("inputs differ: %s %s\n", name.c_str(), label.c_str());
        }
    }
    for (const std::string& name : casesA) {
        bool exact = true;
        for (const std::string& inputs : InputsOf(name)) exact = exact && (!sameInputs.count(inputs) || sameInputs[inputs]);
        for (const auto& [label, entry] : a[name]) {
            const auto other = b[name].find(label);
            if (entry.kind != "out" || other == b[name].end() || other->second.values.size() != entry.values.size()) continue;
            double magnitude = 0.0;
            for (std::uint64_t v : entry.values) magnitude = std::fmax(magnitude, std::fabs(FromBits(v)));
            for (std::size_t i = 0; i < entry.values.size(); ++i) {
                ++values;
                const std::uint64_t va = entry.values[i], vb = other->second.values[i];
                if (va == vb) {
                    ++identical;
                    continue;
                }
                const double difference = std::fabs(FromBits(va) - FromBits(vb));
                largest = std::fmax(largest, difference);
                const bool withinBound = difference <= 1e-12 * (1.0 + magnitude);
                std::printf("%s: %s %s[%zu] %016" PRIx64 " against %016" PRIx64 " (difference %.3g)\n",
                            exact ? "differs for the same inputs" : "differs", name.c_str(), label.c_str(), i, va, vb,
                            difference);
                if (exact || !withinBound) ++failures;
            }
        }
    }
    std::printf("positions_dump: %zu results, %zu bit for bit, largest difference %.3g; %d failures\n", values, identical,
                largest, failures);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--compare") return Compare(argv[2], argv[3]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: positions_dump PLUGIN | positions_dump --compare A B\n");
        return 2;
    }
    for (BlendInstructionSet set : {BlendInstructionSet::Baseline, BlendInstructionSet::Avx2, BlendInstructionSet::Avx512})
        if (vorlane::BlendInstructionSetAvailable(set)) std::fprintf(stderr, "positions_dump: instruction set %s\n", NameOf(set));
    DumpCore();
    DumpPlugin(argv[1]);
    return 0;
}
