/*
 * Turns a Model into one flat string of bytes and back. Writer appends and Reader walks the same
 * bytes from the front, with nothing in them that names a field, so SerializeModel and
 * DeserializeModel must list the same fields in the same order and with the same types. Values are
 * raw memory in this machine's layout, which suits passing them between processes of one program,
 * not storing them. A change to a field in rig/model.h may need a change on both sides here.
 */
#include "io/model_serialization.h"
#include <cstring>
#include <type_traits>
#include "tool_error.h"

namespace vorlane {
namespace {

// Collects the bytes in one string. Everything of variable length is preceded by its element count
// as 64 bits, which is what Reader::Count expects.
class Writer {
public:
    template <typename T>
    void Pod(const T& v) {
        static_assert(std::is_trivially_copyable<T>::value, "raw bytes only for plain values");
        m_out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    template <typename T>
    void Pods(const std::vector<T>& v) {
        static_assert(std::is_trivially_copyable<T>::value, "raw bytes only for plain values");
        Pod<std::uint64_t>(v.size());
        m_out.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
    }
    void Text(const std::string& s) {
        Pod<std::uint64_t>(s.size());
        m_out.append(s);
    }
    // Moves the buffer out, so this is the last call on a Writer.
    std::string Take() { return std::move(m_out); }

private:
    std::string m_out;
};

// Keeps a reference to the bytes, not a copy, so the string must outlive the Reader. The position
// m_at never passes the end, and the subtractions in Count and Bytes rely on that.
class Reader {
public:
    explicit Reader(const std::string& in) : m_in(in) {}
    template <typename T>
    T Pod() {
        T v;
        // Copied rather than read through a cast pointer, since a value may start at any offset in
        // the string, aligned or not.
        std::memcpy(&v, Bytes(sizeof v), sizeof v);
        return v;
    }
    template <typename T>
    std::vector<T> Pods() {
        // Count has bounded n by the bytes left, so the vector cannot be made larger than the
        // input and n * sizeof(T) cannot overflow.
        const std::uint64_t n = Count(sizeof(T));
        std::vector<T> v(n);
        if (n) std::memcpy(v.data(), Bytes(n * sizeof(T)), n * sizeof(T));
        return v;
    }
    std::string Text() {
        const std::uint64_t n = Count(1);
        return std::string(Bytes(n), n);
    }
    // Reads a count and refuses one that the remaining bytes cannot hold, before anything is
    // allocated for it. With 100 bytes left and elements of 24, 4 is accepted and 5 fails.
    std::uint64_t Count(size_t elementSize) {
        const auto n = Pod<std::uint64_t>();
        // Divides what is left instead of multiplying n, which a corrupt count could make
        // overflow.
        if (n > (m_in.size() - m_at) / (elementSize ? elementSize : 1)) Fail();
        return n;
    }
    bool AtEnd() const { return m_at == m_in.size(); }
    [[noreturn]] static void Fail() { throw ToolError("the model could not be passed on from the importer"); }

private:
    // The one place that moves the position, and it does so only after checking that n bytes are
    // left.
    const char* Bytes(size_t n) {
        if (n > m_in.size() - m_at) Fail();
        const char* p = m_in.data() + m_at;
        m_at += n;
        return p;
    }
    const std::string& m_in;
    size_t m_at = 0;
};

}  // namespace

std::string SerializeModel(const Model& model) {
    Writer w;
    w.Text(model.path);
    // One byte says whether the optional direction follows; the reader takes no value but 0 or 1.
    w.Pod<std::uint8_t>(model.declaredUp ? 1 : 0);
    if (model.declaredUp) {
        w.Pod(model.declaredUp->up);
        w.Text(model.declaredUp->source);
    }
    w.Pod<std::uint64_t>(model.nodes.size());
    for (const Node& n : model.nodes) {
        w.Text(n.name);
        // The type written here is the field's own, while the reader spells it out as Pod<int>. If
        // the field's type changes, the reader must follow, or everything after it is read out of
        // step.
        w.Pod(n.parent);
        w.Pod(n.local);
    }
    w.Pod<std::uint64_t>(model.meshes.size());
    for (const Mesh& m : model.meshes) {
        w.Text(m.name);
        w.Pod(m.node);
        w.Pods(m.points);
        w.Pods(m.uvs);
        w.Pods(m.normals);
        w.Pods(m.faceCounts);
        w.Pods(m.faceIndices);
        w.Pod<std::uint64_t>(m.bones.size());
        for (const MeshBone& b : m.bones) {
            w.Text(b.name);
            w.Pod(b.node);
            w.Pod(b.offset);
        }
        w.Pods(m.influences);
    }
    w.Pod<std::uint64_t>(model.animations.size());
    for (const Animation& a : model.animations) {
        w.Text(a.name);
        w.Pod(a.durationTicks);
        w.Pod(a.ticksPerSecond);
        w.Pod<std::uint64_t>(a.channels.size());
        for (const Channel& c : a.channels) {
            w.Pod(c.node);
            w.Pods(c.positions);
            w.Pods(c.rotations);
            w.Pods(c.scalings);
        }
    }
    return w.Take();
}

Model DeserializeModel(const std::string& bytes) {
    Reader r(bytes);
    Model model;
    model.path = r.Text();
    const auto hasUp = r.Pod<std::uint8_t>();
    if (hasUp > 1) r.Fail();
    if (hasUp) {
        DeclaredUp d;
        d.up = r.Pod<Vec3>();
        if (!IsAxisDirection(d.up)) r.Fail();  // the pictures would be turned by it
        d.source = r.Text();
        model.declaredUp = d;
    }
    // The size of a node in the stream varies, so the count is checked against the weakest bound,
    // one byte each: 1000 bytes left allow at most 1000 nodes. A count that is still too high
    // fails in the loop, when the bytes run out.
    model.nodes.resize(r.Count(1));
    for (Node& n : model.nodes) {
        n.name = r.Text();
        n.parent = r.Pod<int>();
        n.local = r.Pod<Mat4>();
    }
    model.meshes.resize(r.Count(1));
    for (Mesh& m : model.meshes) {
        m.name = r.Text();
        m.node = r.Pod<int>();
        m.points = r.Pods<Vec3>();
        m.uvs = r.Pods<Uv>();
        m.normals = r.Pods<Vec3>();
        m.faceCounts = r.Pods<std::int32_t>();
        m.faceIndices = r.Pods<std::int32_t>();
        m.bones.resize(r.Count(1));
        for (MeshBone& b : m.bones) {
            b.name = r.Text();
            b.node = r.Pod<int>();
            b.offset = r.Pod<Mat4>();
        }
        m.influences = r.Pods<Influence>();
    }
    model.animations.resize(r.Count(1));
    for (Animation& a : model.animations) {
        a.name = r.Text();
        a.durationTicks = r.Pod<double>();
        a.ticksPerSecond = r.Pod<double>();
        a.channels.resize(r.Count(1));
        for (Channel& c : a.channels) {
            c.node = r.Pod<int>();
            c.positions = r.Pods<VectorKey>();
            c.rotations = r.Pods<RotationKey>();
            c.scalings = r.Pods<VectorKey>();
        }
    }
    // Left-over bytes mean that writer and reader disagreed about the layout, even if each single
    // read succeeded.
    if (!r.AtEnd()) throw ToolError("the model could not be passed on from the importer");
    return model;
}

}  // namespace vorlane
