/*
 * Lays out an animated surface as a binary glTF file in memory. Each mesh is stored in its first
 * frame's shape, each frame is a morph target of offsets from that shape, and one stepped
 * animation gives weight 1 to a single frame at a time. The vertex table is built once per mesh
 * and reused for every frame, so all frames must list the same points in the same order. Arrays go
 * through GltfBuilder into one shared buffer, and the accessor numbers it returns tie meshes and
 * animation together. GlbKeyTimesProblem is a separate check on the key times that GlbBytes does
 * not call.
 */
#include "io/glb_writer.h"
#include <cstdio>
#include <tiny_gltf.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <sstream>
#include <tuple>
#include "tool_error.h"
#include "io/whole_file.h"

namespace vorlane {
namespace {

// glTF keeps one texture coordinate and one normal per vertex, so a point whose corners take
// different ones becomes several vertices: the point itself first (vertex p for point p, so the
// vertices begin in the surface's point order), then the extra ones.
struct VertexTable {
    std::vector<std::int32_t> point, uv, normal;  // per vertex; -1: none
    // One entry per face corner, in the order of the surface's cornerPoint: the vertex that corner
    // uses.
    std::vector<std::int32_t> cornerVertex;
};

// The first pass lets each point's first corner settle vertex p; the second matches every corner
// against that and adds vertices where it differs. With 8 points, if the corners of point 5 carry
// uv 3, 3, 9, 9, vertex 5 takes uv 3, the third corner creates vertex 8 (point 5, uv 9) and the
// fourth reuses it.
VertexTable MakeVertices(const WeldedMesh& s) {
    VertexTable t;
    const size_t points = s.PointCount();
    t.point.resize(points);
    // A point that no corner uses keeps -1 for both and still gets its vertex.
    t.uv.assign(points, -1);
    t.normal.assign(points, -1);
    for (size_t p = 0; p < points; ++p) t.point[p] = static_cast<std::int32_t>(p);
    const bool uvs = !s.cornerUv.empty(), normals = s.normalCount > 0;
    // Without texture coordinates every corner answers -1, so they never cause a split; normalOf
    // works the same way.
    auto uvOf = [&](size_t c) { return uvs ? s.cornerUv[c] : -1; };
    auto normalOf = [&](size_t c) { return normals ? s.cornerNormal[c] : -1; };
    // The point's first corner decides what vertex p carries.
    std::vector<bool> seen(points, false);
    for (size_t c = 0; c < s.cornerPoint.size(); ++c) {
        const size_t p = static_cast<size_t>(s.cornerPoint[c]);
        if (seen[p]) continue;
        seen[p] = true;
        t.uv[p] = uvOf(c);
        t.normal[p] = normalOf(c);
    }
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::int32_t> extra;
    t.cornerVertex.reserve(s.cornerPoint.size());
    for (size_t c = 0; c < s.cornerPoint.size(); ++c) {
        const std::int32_t p = s.cornerPoint[c], uv = uvOf(c), n = normalOf(c);
        if (t.uv[static_cast<size_t>(p)] == uv && t.normal[static_cast<size_t>(p)] == n) {
            t.cornerVertex.push_back(p);
            continue;
        }
        // The value offered is the next free vertex number. It is stored only if the combination
        // is new, and then the three arrays must grow together to keep that number right.
        const auto found = extra.emplace(std::make_tuple(p, uv, n), static_cast<std::int32_t>(t.point.size()));
        if (found.second) {
            t.point.push_back(p);
            t.uv.push_back(uv);
            t.normal.push_back(n);
        }
        t.cornerVertex.push_back(found.first->second);
    }
    return t;
}

// Splits each face into a fan around its first corner: five corners give 0 1 2, 0 2 3 and 0 3 4.
// Faces of one or two corners give no triangle.
std::vector<std::uint32_t> Triangles(const WeldedMesh& s, const VertexTable& t) {
    std::vector<std::uint32_t> out;
    size_t first = 0;
    for (std::int32_t count : s.faceCounts) {
        for (std::int32_t k = 1; k + 1 < count; ++k)
            for (size_t c : {first, first + static_cast<size_t>(k), first + static_cast<size_t>(k) + 1})
                out.push_back(static_cast<std::uint32_t>(t.cornerVertex[c]));
        // Advances for skipped faces too, or the corners of all later faces would be misread.
        first += static_cast<size_t>(count);
    }
    return out;
}

// Grows one glTF model with a single buffer. Each method that adds an array appends its data and
// an accessor and returns the accessor's index; nothing is ever removed, so the indices stay
// valid.
class GltfBuilder {
public:
    explicit GltfBuilder(const std::string& shownAs) : m_shownAs(shownAs) {
        m_model.asset.version = "2.0";
        m_model.asset.generator = "vorlane deform";
        // View writes into buffer 0, so it has to exist before the first array is added.
        m_model.buffers.emplace_back();
    }

    // A tightly packed accessor of floats, `width` per element, with its bounds when asked.
    int Floats(const std::vector<double>& values, int width, int type, bool bounds, int target) {
        std::vector<float> f(values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            // A value such as 1e39 becomes infinity here, and a NaN stays one; both are refused.
            f[i] = static_cast<float>(values[i]);
            if (!std::isfinite(f[i]))
                throw ToolError("cannot write " + m_shownAs + ": a coordinate (" + std::to_string(values[i]) +
                                ") does not fit the 32-bit floats of glTF");
        }
        tinygltf::Accessor a;
        a.bufferView = View(f.data(), f.size() * sizeof(float), target);
        a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        a.type = type;
        a.count = values.size() / static_cast<size_t>(width);
        if (bounds) {
            a.minValues.assign(static_cast<size_t>(width), std::numeric_limits<double>::infinity());
            a.maxValues.assign(static_cast<size_t>(width), -std::numeric_limits<double>::infinity());
            // The bounds come from the narrowed floats, not the doubles, so that they match the
            // stored data exactly. The remainder picks the component: in a list of 3-vectors,
            // value 7 is the y of element 2.
            for (size_t i = 0; i < f.size(); ++i) {
                double& lo = a.minValues[i % static_cast<size_t>(width)];
                double& hi = a.maxValues[i % static_cast<size_t>(width)];
                lo = std::min(lo, static_cast<double>(f[i]));
                hi = std::max(hi, static_cast<double>(f[i]));
            }
            // Without elements the infinities would remain, and JSON has no way to write them.
            if (a.count == 0) a.minValues.assign(static_cast<size_t>(width), 0.0), a.maxValues = a.minValues;
        }
        m_model.accessors.push_back(a);
        return static_cast<int>(m_model.accessors.size() - 1);
    }

    int Indices(const std::vector<std::uint32_t>& indices) {
        tinygltf::Accessor a;
        a.bufferView = View(indices.data(), indices.size() * sizeof(std::uint32_t), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        a.type = TINYGLTF_TYPE_SCALAR;
        a.count = indices.size();
        m_model.accessors.push_back(a);
        return static_cast<int>(m_model.accessors.size() - 1);
    }

    // `count` floats that are all 0 but for `ones` (sorted), which are 1: a sparse accessor,
    // so that frame k's weights (one 1 among the frames' 0s) cost one index, not a row.
    int SparseOnes(size_t count, const std::vector<std::uint32_t>& ones) {
        const std::vector<float> values(ones.size(), 1.0f);
        tinygltf::Accessor a;
        // With no view of its own, the accessor starts as all zeros, and the sparse entries
        // replace some of them.
        a.bufferView = -1;
        a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        a.type = TINYGLTF_TYPE_SCALAR;
        a.count = count;
        a.sparse.isSparse = true;
        a.sparse.count = static_cast<int>(ones.size());
        // Target 0 marks the view as neither vertex nor index data; glTF allows no target on the
        // views of a sparse accessor.
        a.sparse.indices.bufferView = View(ones.data(), ones.size() * sizeof(std::uint32_t), 0);
        a.sparse.indices.byteOffset = 0;
        a.sparse.indices.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        a.sparse.values.bufferView = View(values.data(), values.size() * sizeof(float), 0);
        a.sparse.values.byteOffset = 0;
        m_model.accessors.push_back(a);
        return static_cast<int>(m_model.accessors.size() - 1);
    }

    // The same model the builder adds to, so callers can add meshes and nodes between arrays.
    tinygltf::Model& Model() { return m_model; }

private:
    // Appends the bytes to the shared buffer. An accessor of 4-byte components must begin at a
    // multiple of 4, so a buffer of 10 bytes would be padded to 12 and the view would start there.
    int View(const void* data, size_t bytes, int target) {
        std::vector<unsigned char>& blob = m_model.buffers[0].data;
        while (blob.size() % 4 != 0) blob.push_back(0);
        tinygltf::BufferView v;
        v.buffer = 0;
        v.byteOffset = blob.size();
        v.byteLength = bytes;
        v.target = target;
        const auto* p = static_cast<const unsigned char*>(data);
        blob.insert(blob.end(), p, p + bytes);
        m_model.bufferViews.push_back(v);
        return static_cast<int>(m_model.bufferViews.size() - 1);
    }

    tinygltf::Model m_model;
    std::string m_shownAs;
};

// Vertices split from one point all take that point's position, so the surface stays closed along
// texture seams in every frame.
std::vector<double> VertexValues(const VertexTable& t, const std::vector<Vec3>& points) {
    std::vector<double> out;
    out.reserve(3 * t.point.size());
    for (std::int32_t p : t.point) {
        const Vec3 v = points[static_cast<size_t>(p)];
        out.insert(out.end(), {v.x, v.y, v.z});
    }
    return out;
}

std::vector<double> VertexNormals(const VertexTable& t, const std::vector<Vec3>& normals) {
    std::vector<double> out;
    out.reserve(3 * t.normal.size());
    for (std::int32_t n : t.normal) {
        // A vertex without a normal gets a fixed unit vector, because glTF wants unit length. It
        // is the same in all frames, so its offsets come out as 0.
        const Vec3 v = n >= 0 ? normals[static_cast<size_t>(n)] : Vec3{0.0, 0.0, 1.0};
        out.insert(out.end(), {v.x, v.y, v.z});
    }
    return out;
}

// One matte skin colour on both sides, so that a viewer's default (often white and metallic,
// or culled from behind) does not stand in for the shape.
tinygltf::Material PlainMaterial() {
    tinygltf::Material m;
    m.name = "skin";
    m.pbrMetallicRoughness.baseColorFactor = {0.70, 0.36, 0.14, 1.0};
    m.pbrMetallicRoughness.metallicFactor = 0.0;
    m.pbrMetallicRoughness.roughnessFactor = 0.8;
    m.doubleSided = true;
    return m;
}

// Pads to four digits, so 7 gives frame_0007; longer numbers are written in full.
std::string TargetName(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%04d", frame);
    return name;
}

}  // namespace

// Returns an empty string if all frameCount + 1 key times are finite and strictly increasing as
// floats. At 1 fps, 16777217 rounds to 16777216 in single precision, so those two frames would
// share one time.
std::string GlbKeyTimesProblem(std::size_t frameCount, double fps) {
    char text[256];
    float before = 0.0f;
    for (std::size_t k = 0; k <= frameCount; ++k) {  // the last key, at N / fps, holds the last frame
        const float t = static_cast<float>(static_cast<double>(k) / fps);
        if (!std::isfinite(t)) {
            std::snprintf(text, sizeof text, "frame %zu of the run falls at %g s, past the largest single-precision number (3.4e38)",
                          k, static_cast<double>(k) / fps);
            return text;
        }
        if (k > 0 && !(t > before)) {
            std::snprintf(text, sizeof text, "frames %zu and %zu of the run both fall at %g s in single precision", k - 1, k,
                          static_cast<double>(t));
            return text;
        }
        before = t;
    }
    return "";
}

std::string GlbBytes(const std::vector<GlbMesh>& meshes, const std::vector<GlbFrame>& frames, double fps,
                     const std::string& shownAs) {
    // Must come first: the code below reads frames.front() and frames.back().
    if (frames.empty()) throw ToolError("cannot write " + shownAs + ": there is no frame");
    if (frames.size() > kGlbMaxFrames)
        throw ToolError("cannot write " + shownAs + ": " + std::to_string(frames.size()) + " frames are more than the " +
                        std::to_string(kGlbMaxFrames) + " one glb file takes");
    GltfBuilder b(shownAs);
    tinygltf::Model& model = b.Model();
    tinygltf::Scene scene;

    std::vector<double> times;
    // Times count from the first frame's number: frames 10, 11, 12 at 24 fps fall at 0, 1/24 and
    // 2/24 s, with the closing key at 3/24 s.
    for (const GlbFrame& f : frames) times.push_back((f.number - frames.front().number) / fps);
    // One more key that holds the last frame, so that its period ends where the clip does.
    times.push_back((frames.back().number - frames.front().number + 1) / fps);
    const size_t k = frames.size();
    std::vector<std::uint32_t> diagonal;
    // The weights form one row per key and one column per frame. With 3 frames there are 4 rows of
    // 3, and the ones sit at 0, 4 and 8; the closing row repeats the last frame with a one at 11.
    for (size_t i = 0; i < k; ++i) diagonal.push_back(static_cast<std::uint32_t>(i * k + i));
    diagonal.push_back(static_cast<std::uint32_t>(k * k + k - 1));
    // Both accessors are shared by every mesh's sampler, which works because each mesh has one
    // target per frame. glTF requires bounds on key times.
    const int timeAccessor = b.Floats(times, 1, TINYGLTF_TYPE_SCALAR, true, 0);
    const int weightAccessor = b.SparseOnes((k + 1) * k, diagonal);
    tinygltf::Animation animation;
    animation.name = "vorlane deform";

    tinygltf::Value::Array targetNames;
    for (const GlbFrame& f : frames) targetNames.emplace_back(TargetName(f.number));

    for (size_t m = 0; m < meshes.size(); ++m) {
        const WeldedMesh& s = *meshes[m].surface;
        const VertexTable t = MakeVertices(s);
        tinygltf::Primitive prim;
        const std::vector<std::uint32_t> triangles = Triangles(s, t);
        // A mesh of points or lines only is drawn as points: glTF has no empty index list.
        prim.mode = triangles.empty() ? TINYGLTF_MODE_POINTS : TINYGLTF_MODE_TRIANGLES;
        if (!triangles.empty()) prim.indices = b.Indices(triangles);
        // Refers to the one material, which is added after the loop.
        prim.material = 0;
        const std::vector<Vec3>& firstFrame = frames.front().points[m];
        const std::vector<double> base = VertexValues(t, firstFrame);
        const std::vector<double> baseNormals = VertexNormals(t, SurfaceNormals(s, firstFrame));
        prim.attributes["POSITION"] = b.Floats(base, 3, TINYGLTF_TYPE_VEC3, true, TINYGLTF_TARGET_ARRAY_BUFFER);
        prim.attributes["NORMAL"] = b.Floats(baseNormals, 3, TINYGLTF_TYPE_VEC3, false, TINYGLTF_TARGET_ARRAY_BUFFER);
        if (!s.uvs.empty()) {
            std::vector<double> uvs;
            for (std::int32_t u : t.uv) {
                const Uv uv = u >= 0 ? s.uvs[static_cast<size_t>(u)] : Uv{};
                uvs.insert(uvs.end(), {uv.u, 1.0 - uv.v});  // glTF's v runs down from the image's top
            }
            prim.attributes["TEXCOORD_0"] = b.Floats(uvs, 2, TINYGLTF_TYPE_VEC2, false, TINYGLTF_TARGET_ARRAY_BUFFER);
        }
        // The first frame gets a target as well, with offsets of 0, so that target i is always
        // frame i. A coordinate of 1.0 in the first frame and 1.5 in this one is stored as 0.5.
        // The subtraction is done in double, before the values are narrowed.
        for (const GlbFrame& f : frames) {
            const std::vector<Vec3>& pts = f.points[m];
            std::vector<double> delta = VertexValues(t, pts);
            std::vector<double> normalDelta = VertexNormals(t, SurfaceNormals(s, pts));
            for (size_t i = 0; i < delta.size(); ++i) {
                delta[i] -= base[i];
                normalDelta[i] -= baseNormals[i];
            }
            std::map<std::string, int> target;
            target["POSITION"] = b.Floats(delta, 3, TINYGLTF_TYPE_VEC3, true, TINYGLTF_TARGET_ARRAY_BUFFER);
            target["NORMAL"] = b.Floats(normalDelta, 3, TINYGLTF_TYPE_VEC3, false, TINYGLTF_TARGET_ARRAY_BUFFER);
            prim.targets.push_back(std::move(target));
        }
        tinygltf::Mesh mesh;
        mesh.name = s.name;
        mesh.primitives.push_back(std::move(prim));
        // One weight per target is required. These defaults show the first frame in a viewer that
        // does not play the animation.
        mesh.weights.assign(k, 0.0);
        mesh.weights[0] = 1.0;
        tinygltf::Value::Object extras;
        extras["targetNames"] = tinygltf::Value(targetNames);
        mesh.extras = tinygltf::Value(extras);
        model.meshes.push_back(std::move(mesh));

        tinygltf::Node node;
        node.name = s.name;
        // Mesh m and node m are added in the same turn of the loop, so m also serves as the
        // scene's node number and the channel's target.
        node.mesh = static_cast<int>(m);
        model.nodes.push_back(std::move(node));
        scene.nodes.push_back(static_cast<int>(m));

        tinygltf::AnimationSampler sampler;
        sampler.input = timeAccessor;
        sampler.output = weightAccessor;
        // STEP holds each row of weights until the next key; linear interpolation would blend
        // neighbouring frames.
        sampler.interpolation = "STEP";
        animation.samplers.push_back(sampler);
        tinygltf::AnimationChannel channel;
        channel.sampler = static_cast<int>(animation.samplers.size() - 1);
        channel.target_node = static_cast<int>(m);
        channel.target_path = "weights";
        animation.channels.push_back(channel);
    }
    model.scenes.push_back(scene);
    model.defaultScene = 0;
    model.animations.push_back(animation);
    model.materials.push_back(PlainMaterial());

    std::ostringstream bytes;
    tinygltf::TinyGLTF gltf;
    // The two flags ask for compact JSON and the binary container.
    if (!gltf.WriteGltfSceneToStream(&model, bytes, false, true))
        throw ToolError("cannot write " + shownAs + ": the glTF library could not lay out the file");
    return bytes.str();
}

void WriteGlb(const std::string& path, const std::vector<GlbMesh>& meshes, const std::vector<GlbFrame>& frames,
              double fps, const std::string& shownAs) {
    // The bytes are complete before WriteWholeFile is called, so an error while building them
    // leaves the path untouched.
    WriteWholeFile(path, GlbBytes(meshes, frames, fps, shownAs), shownAs);
}

std::uint64_t GlbSizeEstimate(const std::vector<GlbMesh>& meshes, std::size_t frameCount) {
    // Each frame adds a key time, a sparse index and a sparse value of 4 bytes each.
    std::uint64_t bytes = 4096 + 12ull * frameCount;
    for (const GlbMesh& m : meshes) {
        const VertexTable t = MakeVertices(*m.surface);
        const std::uint64_t v = t.point.size();
        // Counting three indices per corner is an upper bound: a quad counts as 12, while its fan
        // has 6. A vertex takes 12 bytes of position, 12 of normal and 8 of uv, and 24 more per
        // frame for its two offsets. For 1000 vertices and 10 frames that is 32000 + 10 * 24640 =
        // 278400 bytes, plus the indices.
        bytes += 4ull * t.cornerVertex.size() * 3 + v * 32 + frameCount * (v * 24 + 640);  // a target's accessors and views: some 600 bytes of JSON
    }
    return bytes;
}

}  // namespace vorlane
