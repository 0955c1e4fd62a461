/*
 * Computes a local matrix for each node and then multiplies down the hierarchy to get world
 * matrices. For an animation, the locals start as the rest transforms, and each channel replaces
 * the one of its node with a matrix rebuilt from sampled or rest parts. Node and channel indices
 * are used unchecked, so the model must already meet the rules that ValidateModel enforces.
 */
#include "rig/pose.h"
#include <algorithm>
#include <cmath>

namespace vorlane {
namespace {

// Index of the last key at or before `ticks`, or -1 if all keys come later.
template <typename Key>
int KeyAtOrBefore(const std::vector<Key>& keys, double ticks) {
    // Needs keys sorted by time. The search finds the first key strictly later than `ticks`, so of
    // several keys at one time the last is chosen: times 0, 10, 10, 20 at tick 10 give 3 - 1 = 2.
    auto after = std::upper_bound(keys.begin(), keys.end(), ticks,
                                  [](double t, const Key& k) { return t < k.ticks; });
    return static_cast<int>(after - keys.begin()) - 1;
}

// `keys` must not be empty. With keys at 0 and 10, tick 4 blends them with u = 0.4, tick -1 gives
// the first value and tick 12 the last.
template <typename Key, typename Blend>
auto Sample(const std::vector<Key>& keys, double ticks, Blend blend) -> decltype(keys[0].value) {
    const int i = KeyAtOrBefore(keys, ticks);
    if (i < 0) return keys.front().value;
    const size_t k = static_cast<size_t>(i);
    if (k + 1 >= keys.size() || keys[k].ticks == ticks) return keys[k].value;  // exact key stays exact
    const double span = keys[k + 1].ticks - keys[k].ticks;
    const double u = span > 0.0 ? (ticks - keys[k].ticks) / span : 0.0;
    return blend(keys[k].value, keys[k + 1].value, u);
}

Vec3 Lerp(Vec3 a, Vec3 b, double u) { return a + u * (b - a); }

// Splits a rest transform into scaling, rotation and translation so that a channel that keys
// only some of them keeps the others.
void Decompose(const Mat4& m, Vec3& s, Quat& q, Vec3& t) {
    t = {m.m[3][0], m.m[3][1], m.m[3][2]};
    Vec3 rows[3];
    for (int i = 0; i < 3; ++i) rows[i] = {m.m[i][0], m.m[i][1], m.m[i][2]};
    s = {Length(rows[0]), Length(rows[1]), Length(rows[2])};
    // A negative triple product means the axes are left-handed, which no quaternion can express.
    // Scaling by (1, 1, -2) becomes s = (-1, 1, 2) with a half turn about y.
    if (Dot(Cross(rows[0], rows[1]), rows[2]) < 0.0) s.x = -s.x;  // a mirror goes to the scaling
    const double sc[3] = {s.x, s.y, s.z};
    double r[3][3];
    for (int i = 0; i < 3; ++i) {
        // An axis scaled to zero has no direction left, so it becomes a zero row instead of a
        // division by zero.
        const Vec3 v = sc[i] != 0.0 ? (1.0 / sc[i]) * rows[i] : Vec3{};
        r[i][0] = v.x; r[i][1] = v.y; r[i][2] = v.z;
    }
    // Rotation matrix to quaternion (row-vector layout: r[i][j] is the column layout's [j][i]).
    const double trace = r[0][0] + r[1][1] + r[2][2];
    // Each branch takes the root for a component that is large enough to divide by. A half turn
    // about x has diagonal (1, -1, -1) and trace -1, so w would be 0; the x branch gives x4 = 4
    // and q = (0, 1, 0, 0).
    if (trace > 0.0) {
        const double w4 = 2.0 * std::sqrt(1.0 + trace);
        q = {w4 / 4.0, (r[1][2] - r[2][1]) / w4, (r[2][0] - r[0][2]) / w4, (r[0][1] - r[1][0]) / w4};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        const double x4 = 2.0 * std::sqrt(1.0 + r[0][0] - r[1][1] - r[2][2]);
        q = {(r[1][2] - r[2][1]) / x4, x4 / 4.0, (r[1][0] + r[0][1]) / x4, (r[2][0] + r[0][2]) / x4};
    } else if (r[1][1] > r[2][2]) {
        const double y4 = 2.0 * std::sqrt(1.0 + r[1][1] - r[0][0] - r[2][2]);
        q = {(r[2][0] - r[0][2]) / y4, (r[1][0] + r[0][1]) / y4, y4 / 4.0, (r[2][1] + r[1][2]) / y4};
    } else {
        const double z4 = 2.0 * std::sqrt(1.0 + r[2][2] - r[0][0] - r[1][1]);
        q = {(r[0][1] - r[1][0]) / z4, (r[2][0] + r[0][2]) / z4, (r[2][1] + r[1][2]) / z4, z4 / 4.0};
    }
    q = Normalized(q);
}

std::vector<Mat4> Globals(const Model& model, const std::vector<Mat4>& locals) {
    std::vector<Mat4> world(locals.size());
    for (size_t i = 0; i < locals.size(); ++i) {
        const int parent = model.nodes[i].parent;
        // With row vectors the local matrix comes first. The parent's entry must already be
        // filled, which holds because parents precede their children.
        world[i] = parent < 0 ? locals[i] : Mul(locals[i], world[static_cast<size_t>(parent)]);
    }
    return world;
}

}  // namespace

std::vector<Mat4> RestGlobals(const Model& model) {
    std::vector<Mat4> locals;
    for (const Node& n : model.nodes) locals.push_back(n.local);
    return Globals(model, locals);
}

std::vector<Mat4> AnimatedGlobals(const Model& model, const Animation& animation, double seconds) {
    std::vector<Mat4> locals;
    for (const Node& n : model.nodes) locals.push_back(n.local);
    const double ticks = seconds * animation.ticksPerSecond;
    for (const Channel& ch : animation.channels) {
        Vec3 s, t;
        Quat q;
        // The parts come from the model's rest transform, not from `locals`, so if two channels
        // drive one node the later one replaces the earlier entirely. Nodes without a channel keep
        // their rest matrix unchanged.
        Decompose(model.nodes[static_cast<size_t>(ch.node)].local, s, q, t);
        if (!ch.positions.empty()) t = Sample(ch.positions, ticks, Lerp);
        if (!ch.rotations.empty()) q = Sample(ch.rotations, ticks, Slerp);
        if (!ch.scalings.empty()) s = Sample(ch.scalings, ticks, Lerp);
        locals[static_cast<size_t>(ch.node)] = FromScaleRotationTranslation(s, q, t);
    }
    return Globals(model, locals);
}

}  // namespace vorlane
