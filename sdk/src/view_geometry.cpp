// Primitive, Geometry and CPointRefArray: which positions a geometry reference reads and writes.
#include <algorithm>

#include "position_write.h"
#include "view_boilerplate.h"

namespace XSI {

using simhost::detail::IdOf;
using simhost::detail::Object;
using simhost::detail::RefOf;
using simhost::detail::Resolve;
using simhost::detail::RT;
using simhost::detail::SharedPositions;
namespace kind = simhost::detail::kind;
namespace detail = simhost::detail;

namespace {

// What a geometry reference resolves to. A null primitive means the reference leads nowhere;
// positions can be null even when the primitive is set, so readers test positions and the writer
// tests primitive and writable.
struct PointsAccess {
    Object* primitive = nullptr;
    SharedPositions positions;
    detail::ActiveEvaluation* writable = nullptr;  // set when the reference is the running operator's output
};

// INPUT and OUTPUT views mean the running evaluation's buffers; anything else the last result.
PointsAccess Access(const CRef& geometry) {
    PointsAccess a;
    Object* g = RT().objects.Find(geometry, kind::Geometry);
    // The owner is looked up by id with no kind given, so the test below checks that it really
    // carries primitive data.
    a.primitive = g ? RT().objects.Find(g->owner) : nullptr;
    if (!a.primitive || !a.primitive->primitive) {
        // Cleared so that callers need to test only this pointer and can then use the primitive
        // data without a further check.
        a.primitive = nullptr;
        return a;
    }
    detail::ActiveEvaluation* eval = RT().active;
    // The view counts only while the evaluation runs on this same primitive. An input or output
    // reference to another primitive, or one used after the evaluation has ended, falls through to
    // the last result.
    const bool inside = eval && eval->primitive == a.primitive->id;
    const std::int32_t view = SdkAccess::View(geometry);
    if (inside && view == detail::kViewInput) {
        a.positions = eval->input;
    } else if (inside && view == detail::kViewOutput) {
        a.positions = eval->output;
        a.writable = eval;
    } else {
        const auto& data = *a.primitive->primitive;
        // Until a result exists, the base positions stand in for it.
        a.positions = data.result ? data.result : data.base;
    }
    return a;
}

}  // namespace

SIMSDK_DEFINE_VIEW(Primitive, ProjectItem, siPrimitiveID)

Geometry Primitive::GetGeometry(double) const {
    Object* o = Resolve(*this);
    if (!o || o->primitive->geometryMissing) return Geometry();
    // The primitive reference's view is passed on to the geometry. Without it, Access could not
    // tell input from output, and the points of an output primitive would be refused for writing.
    return Geometry(RefOf(o->primitive->geometry, SdkAccess::View(GetRef())));
}

SIMSDK_DEFINE_VIEW(Geometry, SIObject, siPolygonMeshID)

CPointRefArray Geometry::GetPoints() const {
    return IsValid() ? SdkAccess::Points(GetRef()) : CPointRefArray();
}

CPointRefArray::CPointRefArray() : m_ptr(nullptr) {}
CPointRefArray::CPointRefArray(const CPointRefArray& in_array) : CRefArray(in_array), m_ptr(in_array.m_ptr) {}

// Single points are not available as objects: both overloads give an empty reference for whatever
// index or name is asked, and positions are read through GetPositionArray.
CRef CPointRefArray::GetItem(LONG) const { return CRef(); }
CRef CPointRefArray::GetItem(const CString&) const { return CRef(); }

// Tells whether the primitive is found, not whether it has points: a valid array can still count
// 0.
bool CPointRefArray::IsValid() const { return Access(SdkAccess::GeometryOf(*this)).primitive != nullptr; }

LONG CPointRefArray::GetCount() const {
    PointsAccess a = Access(SdkAccess::GeometryOf(*this));
    return a.positions ? static_cast<LONG>(a.positions->size()) : 0;
}

MATH::CVector3Array CPointRefArray::GetPositionArray() const {
    PointsAccess a = Access(SdkAccess::GeometryOf(*this));
    return a.positions ? MATH::SdkAccess::Positions(a.positions) : MATH::CVector3Array();
}

// Writes the running operator's output. The order of the checks decides the code returned: an
// injected fault comes before the access check, so it shows even through a reference that cannot
// be written.
CStatus CPointRefArray::PutPositionArray(const MATH::CVector3Array& in_positions) {
    PointsAccess a = Access(SdkAccess::GeometryOf(*this));
    if (!a.primitive) return CStatus::Fail;
    const auto& data = *a.primitive->primitive;
    if (data.writeFault != CStatus::OK) return data.writeFault;  // any other code is an injected fault
    if (!a.writable) return CStatus::AccessDenied;
    const LONG count = in_positions.GetCount();
    // The count is held against the base positions, so an operator can move points but not add or
    // remove them.
    if (!data.base || count != static_cast<LONG>(data.base->size())) return CStatus::InvalidArgument;
    Object* op = RT().objects.Find(RefOf(a.writable->op), kind::Operator);
    if (!op) return CStatus::Fail;
    // The positions are copied into the geometry, as any host must take them.
    const MATH::CVector3* positions = count > 0 ? &in_positions[0] : nullptr;
    // Zero points pass a null pointer, because element 0 of an empty array must not be touched.
    return detail::WritePositions(*op->op, positions, static_cast<size_t>(count), *a.writable) ? CStatus::OK
                                                                                             : CStatus::InvalidArgument;
}

// Sums the normal of each face into its corner points and normalizes at the end. Face normals are
// added at full length, so a large face weighs more than a small one.
MATH::CVector3Array CPointRefArray::GetNormalArray() const {
    PointsAccess a = Access(SdkAccess::GeometryOf(*this));
    if (!a.positions) return MATH::CVector3Array();
    const std::vector<MATH::CVector3>& p = *a.positions;
    const simhost::MeshTopology& topology = a.primitive->primitive->topology;
    std::vector<MATH::CVector3> sums(p.size());
    std::size_t first = 0;
    for (std::int32_t count : topology.faceCounts) {
        const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
        // Once the indices run out, the start of the later faces is unknown too, so the loop ends
        // and keeps the sums gathered so far.
        if (first + n > topology.faceIndices.size()) break;
        const std::int32_t* face = topology.faceIndices.data() + first;
        // Moved on before the face can be skipped, so that the next face still starts at its own
        // indices.
        first += n;
        // The modulo closes the outline: in a quad, the edge from corner 3 runs to corner 4 % 4 =
        // 0.
        auto index = [&](std::size_t k) { return static_cast<std::size_t>(face[k % n]); };
        // A face with a point that does not exist adds to no normal.
        if (!std::all_of(face, face + n, [&](std::int32_t i) { return static_cast<std::size_t>(i) < p.size(); })) continue;
        // Each edge adds one term, which works for any number of corners and for faces that are
        // not quite flat. The square (0,0,0), (1,0,0), (1,1,0), (0,1,0) gives (0,0,2): the
        // direction is the normal and the length twice the area.
        MATH::CVector3 normal;
        for (std::size_t k = 0; k < n; ++k) {
            const MATH::CVector3& u = p[index(k)];
            const MATH::CVector3& v = p[index(k + 1)];
            normal.AddInPlace(MATH::CVector3((u.GetY() - v.GetY()) * (u.GetZ() + v.GetZ()),
                                             (u.GetZ() - v.GetZ()) * (u.GetX() + v.GetX()),
                                             (u.GetX() - v.GetX()) * (u.GetY() + v.GetY())));
        }
        for (std::size_t k = 0; k < n; ++k) sums[index(k)].AddInPlace(normal);
    }
    MATH::CVector3Array normals(static_cast<LONG>(p.size()));
    for (std::size_t i = 0; i < p.size(); ++i) {
        MATH::CVector3 unit = sums[i];
        // A point that belongs to no face has a zero sum and no direction, so its normal stays
        // zero.
        if (unit.NormalizeInPlace() != CStatus::OK) unit.Set(0.0, 0.0, 0.0);
        normals[static_cast<LONG>(i)] = unit;
    }
    return normals;
}

// Points are numbered without gaps, so the index of each is its place in the position array.
CLongArray CPointRefArray::GetIndexArray() const {
    const LONG count = GetCount();
    CLongArray indices(count);
    for (LONG i = 0; i < count; ++i) indices[i] = i;
    return indices;
}

}  // namespace XSI
