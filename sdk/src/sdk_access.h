// The simulated host's access to the private state of SDK handles: object ids, shared storage.
// Only the library itself includes this; plug-ins cannot reach these members.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "pooled.h"
#include "xsi_clusterproperty.h"
#include "xsi_doublearray.h"
#include "xsi_math.h"
#include "xsi_point.h"
#include "xsi_ref.h"

namespace simhost {
namespace detail {

using SharedPositions = std::shared_ptr<const std::vector<XSI::MATH::CVector3>>;
using SharedValues = std::shared_ptr<const std::vector<double>>;

// What the opaque pointers of the arrays and the transformation point to. Copies of an array
// share the storage until one of them writes (copy on write).
struct PositionsData {
    SharedPositions points;
};
struct ValuesData {
    SharedValues values;
};
struct TransformData {
    XSI::MATH::CMatrix4 matrix;
    XSI::MATH::CVector3 scaling, translation;
    XSI::MATH::CQuaternion rotation;
};

// The matrix S · R · T of the parts, after one of them changed.
void Compose(TransformData& t);

// A CRef's pointer holds the object id in its low 56 bits and the evaluation view above them.
constexpr int kViewShift = 56;
constexpr std::uint64_t kIdMask = (std::uint64_t{1} << kViewShift) - 1;

}  // namespace detail
}  // namespace simhost

// The handles befriend an SdkAccess of their own namespace, declared nowhere in the SDK's
// headers, so that nothing of the simulated host is named there.
namespace XSI {
namespace MATH {

struct SdkAccess {
    static XSI::MATH::CVector3Array Positions(simhost::detail::SharedPositions shared) {
        XSI::MATH::CVector3Array a;
        Data(a).points = std::move(shared);
        return a;
    }
    static simhost::detail::PositionsData& Data(const XSI::MATH::CVector3Array& a) {
        if (!a.m_ptr) const_cast<XSI::MATH::CVector3Array&>(a).m_ptr = simhost::detail::Pooled<simhost::detail::PositionsData>::New();
        return *static_cast<simhost::detail::PositionsData*>(a.m_ptr);
    }
    static const simhost::detail::SharedPositions& Shared(const XSI::MATH::CVector3Array& a) { return Data(a).points; }

    static simhost::detail::TransformData& Data(const XSI::MATH::CTransformation& t) {
        return *static_cast<simhost::detail::TransformData*>(t.m_ptr);
    }
    static void SetScaling(XSI::MATH::CTransformation& t, const XSI::MATH::CVector3& s) {
        Data(t).scaling = s;
        simhost::detail::Compose(Data(t));
    }
};

}  // namespace MATH

struct SdkAccess {
    static std::uint64_t Bits(const XSI::CRef& ref) { return reinterpret_cast<std::uintptr_t>(ref.m_ptr); }
    static std::uint64_t Id(const XSI::CRef& ref) { return Bits(ref) & simhost::detail::kIdMask; }
    static std::int32_t View(const XSI::CRef& ref) { return static_cast<std::int32_t>(Bits(ref) >> simhost::detail::kViewShift); }
    static XSI::CRef Ref(std::uint64_t id, std::int32_t view = 0) {
        return FromBits((id & simhost::detail::kIdMask) | (static_cast<std::uint64_t>(view) << simhost::detail::kViewShift));
    }
    static XSI::CRef FromBits(std::uint64_t bits) {
        XSI::CRef r;
        r.m_ptr = reinterpret_cast<void*>(static_cast<std::uintptr_t>(bits));
        return r;
    }

    static XSI::CDoubleArray Values(simhost::detail::SharedValues shared) {
        XSI::CDoubleArray a;
        Data(a).values = std::move(shared);
        return a;
    }
    static simhost::detail::ValuesData& Data(const XSI::CDoubleArray& a) {
        if (!a.m_ptr) const_cast<XSI::CDoubleArray&>(a).m_ptr = simhost::detail::Pooled<simhost::detail::ValuesData>::New();
        return *static_cast<simhost::detail::ValuesData*>(a.m_ptr);
    }
    static const simhost::detail::SharedValues& Shared(const XSI::CDoubleArray& a) { return Data(a).values; }

    static XSI::CClusterPropertyElementArray Elements(const XSI::CRef& property) {
        XSI::CClusterPropertyElementArray a;
        a.m_ptr = property.m_ptr;
        return a;
    }
    static XSI::CRef PropertyOf(const XSI::CClusterPropertyElementArray& a) { return FromBits(reinterpret_cast<std::uintptr_t>(a.m_ptr)); }

    static XSI::CPointRefArray Points(const XSI::CRef& geometry) {
        XSI::CPointRefArray a;
        a.m_ptr = geometry.m_ptr;
        return a;
    }
    static XSI::CRef GeometryOf(const XSI::CPointRefArray& a) { return FromBits(reinterpret_cast<std::uintptr_t>(a.m_ptr)); }
};

}  // namespace XSI

namespace simhost {
namespace detail {

// The two as one, for the library's own code.
struct SdkAccess : XSI::SdkAccess, XSI::MATH::SdkAccess {
    using XSI::SdkAccess::Data;
    using XSI::SdkAccess::Shared;
    using XSI::MATH::SdkAccess::Data;
    using XSI::MATH::SdkAccess::Shared;
};

// Shorthands for the library's own code.
inline std::uint64_t IdOf(const XSI::CRef& ref) { return SdkAccess::Id(ref); }
inline XSI::CRef RefOf(std::uint64_t id, std::int32_t view = 0) { return SdkAccess::Ref(id, view); }

}  // namespace detail
}  // namespace simhost
