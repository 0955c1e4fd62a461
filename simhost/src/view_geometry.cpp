// Primitive, Geometry and CPointRefArray: which positions a geometry reference reads and writes.
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include "runtime.h"

namespace XSI {

using simhost::detail::Object;
using simhost::detail::RT;
using simhost::detail::SharedPositions;
namespace kind = simhost::detail::kind;
namespace detail = simhost::detail;

namespace {

struct PointsAccess {
    Object* primitive = nullptr;
    SharedPositions positions;
    detail::ActiveEvaluation* writable = nullptr;  // set when the reference is the running operator's output
};

// Whether no value is NaN or infinite: x − x is +0 for every finite x and NaN otherwise, so the
// bits of all the differences ORed together are 0 exactly when all are finite. Two values per
// instruction, and a branch only once per block.
bool AllFinite(const double* values, size_t count) {
    constexpr size_t kBlock = 512;
    size_t i = 0;
    while (i + 2 <= count) {
        const size_t end = std::min(count & ~size_t{1}, i + kBlock);
        __m128d bits = _mm_setzero_pd();
        for (; i < end; i += 2) {
            const __m128d v = _mm_loadu_pd(values + i);
            bits = _mm_or_pd(bits, _mm_sub_pd(v, v));
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_castpd_si128(bits), _mm_setzero_si128())) != 0xFFFF) return false;
    }
    return i == count || std::isfinite(values[i]);
}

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
    if (inside && geometry.GetView() == detail::kViewInput) {
        a.positions = eval->input;
    } else if (inside && geometry.GetView() == detail::kViewOutput) {
        a.positions = eval->output;
        a.writable = eval;
    } else {
        const auto& data = *a.primitive->primitive;
        a.positions = data.result ? data.result : data.base;
    }
    return a;
}

}  // namespace

Primitive::Primitive(const CRef& ref) : ProjectItem(ref, kind::Primitive) {}

Geometry Primitive::GetGeometry(double) const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    if (!o || o->primitive->geometryMissing) return Geometry();
    return Geometry(CRef::FromId(o->primitive->geometry, m_ref.GetView()));
}

Geometry::Geometry(const CRef& ref) : CBase(ref, kind::Geometry) {}

CPointRefArray Geometry::GetPoints() const {
    return IsValid() ? CPointRefArray(m_ref) : CPointRefArray();
}

bool CPointRefArray::IsValid() const { return Access(m_geometry).primitive != nullptr; }

LONG CPointRefArray::GetCount() const {
    PointsAccess a = Access(m_geometry);
    return a.positions ? static_cast<LONG>(a.positions->size()) : 0;
}

CVector3Array CPointRefArray::GetPositionArray() const {
    PointsAccess a = Access(m_geometry);
    return a.positions ? CVector3Array(a.positions) : CVector3Array();
}

CStatus CPointRefArray::PutPositionArray(const CVector3Array& positions) {
    PointsAccess a = Access(m_geometry);
    if (!a.primitive) return CStatus::Fail;
    const auto& data = *a.primitive->primitive;
    if (!data.writeFault.Succeeded()) return data.writeFault;
    if (!a.writable) return CStatus::AccessDenied;
    const LONG count = positions.GetCount();
    if (!data.base || count != static_cast<LONG>(data.base->size())) return CStatus::InvalidArgument;
    if (!AllFinite(reinterpret_cast<const double*>(positions.GetArray()), 3 * static_cast<size_t>(count)))
        return CStatus::InvalidArgument;
    // Sharing the caller's storage is safe: both sides copy before they write.
    a.writable->output = positions.GetShared() ? positions.GetShared() : std::make_shared<const detail::Positions>();
    return CStatus::OK;
}

}  // namespace XSI
