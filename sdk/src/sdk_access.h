// The simulated host's access to the private state of SDK handles: object ids, shared storage.
// Only the library itself includes this; plug-ins cannot reach these members.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "xsi_clusterproperty.h"
#include "xsi_doublearray.h"
#include "xsi_math.h"
#include "xsi_point.h"
#include "xsi_ref.h"

namespace simhost {
namespace detail {

using SharedPositions = std::shared_ptr<const std::vector<XSI::MATH::CVector3>>;
using SharedValues = std::shared_ptr<const std::vector<double>>;

struct SdkAccess {
    static std::uint64_t Id(const XSI::CRef& ref) { return ref.m_id; }
    static std::int32_t View(const XSI::CRef& ref) { return ref.m_view; }
    static XSI::CRef Ref(std::uint64_t id, std::int32_t view = 0) {
        XSI::CRef r;
        r.m_id = id;
        r.m_view = view;
        return r;
    }

    static XSI::MATH::CVector3Array Positions(SharedPositions shared) {
        XSI::MATH::CVector3Array a;
        a.m_data = std::move(shared);
        return a;
    }
    static const SharedPositions& Shared(const XSI::MATH::CVector3Array& a) { return a.m_data; }

    static XSI::CDoubleArray Values(SharedValues shared) {
        XSI::CDoubleArray a;
        a.m_data = std::move(shared);
        return a;
    }
    static const SharedValues& Shared(const XSI::CDoubleArray& a) { return a.m_data; }

    static XSI::CClusterPropertyElementArray Elements(const XSI::CRef& property) {
        XSI::CClusterPropertyElementArray a;
        a.m_property = property;
        return a;
    }
    static const XSI::CRef& PropertyOf(const XSI::CClusterPropertyElementArray& a) { return a.m_property; }

    static XSI::CPointRefArray Points(const XSI::CRef& geometry) {
        XSI::CPointRefArray a;
        a.m_geometry = geometry;
        return a;
    }
    static const XSI::CRef& GeometryOf(const XSI::CPointRefArray& a) { return a.m_geometry; }

    static void SetScaling(XSI::MATH::CTransformation& t, const XSI::MATH::CVector3& s) { t.SetScaling(s); }
};

// Shorthands for the library's own code.
inline std::uint64_t IdOf(const XSI::CRef& ref) { return SdkAccess::Id(ref); }
inline XSI::CRef RefOf(std::uint64_t id, std::int32_t view = 0) { return SdkAccess::Ref(id, view); }

}  // namespace detail
}  // namespace simhost
