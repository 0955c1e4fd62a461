// Primitive, Geometry and CPointRefArray: which positions a geometry reference reads and writes.
#include "position_write.h"
#include "view_boilerplate.h"

namespace XSI {

using simhost::detail::IdOf;
using simhost::detail::Object;
using simhost::detail::RefOf;
using simhost::detail::Resolve;
using simhost::detail::RT;
using simhost::detail::SdkAccess;
using simhost::detail::SharedPositions;
namespace kind = simhost::detail::kind;
namespace detail = simhost::detail;

namespace {

struct PointsAccess {
    Object* primitive = nullptr;
    SharedPositions positions;
    detail::ActiveEvaluation* writable = nullptr;  // set when the reference is the running operator's output
};

// INPUT and OUTPUT views mean the running evaluation's buffers; anything else the last result.
PointsAccess Access(const CRef& geometry) {
    PointsAccess a;
    Object* g = RT().objects.Find(geometry, kind::Geometry);
    a.primitive = g ? RT().objects.Find(g->owner) : nullptr;
    if (!a.primitive || !a.primitive->primitive) {
        a.primitive = nullptr;
        return a;
    }
    detail::ActiveEvaluation* eval = RT().active;
    const bool inside = eval && eval->primitive == a.primitive->id;
    const std::int32_t view = SdkAccess::View(geometry);
    if (inside && view == detail::kViewInput) {
        a.positions = eval->input;
    } else if (inside && view == detail::kViewOutput) {
        a.positions = eval->output;
        a.writable = eval;
    } else {
        const auto& data = *a.primitive->primitive;
        a.positions = data.result ? data.result : data.base;
    }
    return a;
}

}  // namespace

SIMSDK_DEFINE_VIEW(Primitive, ProjectItem, siPrimitiveID)

Geometry Primitive::GetGeometry(double) const {
    Object* o = Resolve(*this);
    if (!o || o->primitive->geometryMissing) return Geometry();
    return Geometry(RefOf(o->primitive->geometry, SdkAccess::View(GetRef())));
}

SIMSDK_DEFINE_VIEW(Geometry, SIObject, siPolygonMeshID)

CPointRefArray Geometry::GetPoints() const {
    return IsValid() ? SdkAccess::Points(GetRef()) : CPointRefArray();
}

CPointRefArray::CPointRefArray() : m_ptr(nullptr) {}
CPointRefArray::CPointRefArray(const CPointRefArray& in_array) : CRefArray(in_array), m_ptr(in_array.m_ptr) {}

CRef CPointRefArray::GetItem(LONG) const { return CRef(); }
CRef CPointRefArray::GetItem(const CString&) const { return CRef(); }

bool CPointRefArray::IsValid() const { return Access(SdkAccess::GeometryOf(*this)).primitive != nullptr; }

LONG CPointRefArray::GetCount() const {
    PointsAccess a = Access(SdkAccess::GeometryOf(*this));
    return a.positions ? static_cast<LONG>(a.positions->size()) : 0;
}

MATH::CVector3Array CPointRefArray::GetPositionArray() const {
    PointsAccess a = Access(SdkAccess::GeometryOf(*this));
    return a.positions ? SdkAccess::Positions(a.positions) : MATH::CVector3Array();
}

CStatus CPointRefArray::PutPositionArray(const MATH::CVector3Array& in_positions) {
    PointsAccess a = Access(SdkAccess::GeometryOf(*this));
    if (!a.primitive) return CStatus::Fail;
    const auto& data = *a.primitive->primitive;
    if (data.writeFault != CStatus::OK) return data.writeFault;  // any other code is an injected fault
    if (!a.writable) return CStatus::AccessDenied;
    const LONG count = in_positions.GetCount();
    if (!data.base || count != static_cast<LONG>(data.base->size())) return CStatus::InvalidArgument;
    Object* op = RT().objects.Find(RefOf(a.writable->op), kind::Operator);
    if (!op) return CStatus::Fail;
    // The positions are copied into the geometry, as any host must take them.
    const MATH::CVector3* positions = count > 0 ? &in_positions[0] : nullptr;
    return detail::WritePositions(*op->op, positions, static_cast<size_t>(count), *a.writable) ? CStatus::OK
                                                                                             : CStatus::InvalidArgument;
}

}  // namespace XSI
