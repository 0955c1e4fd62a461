// rkDualQuaternionOperator: the per-instance record of a VorlaneOp operator.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/blend_workspace.h"
#include "core/dual_quaternion.h"
#include "host/sdk.h"

namespace vorlane {

// The host keeps the record only by its address, in the operator context's user data; it is
// created by the init callback, bound to the ports on the first update and never copied.
class rkDualQuaternionOperator {
public:
    rkDualQuaternionOperator();
    ~rkDualQuaternionOperator();
    rkDualQuaternionOperator(const rkDualQuaternionOperator&) = delete;
    rkDualQuaternionOperator& operator=(const rkDualQuaternionOperator&) = delete;

    XSI::CStatus Term(XSI::CRef& in_ctxt);
    // Reads the ports once; m_initialized is set first so that a failed binding is not retried.
    XSI::CStatus BindInputs(XSI::CRef& in_ctxt);
    XSI::CStatus Evaluate(XSI::CRef& in_ctxt);
    // Index of the first object whose full name is `name` (case included), or -1.
    static std::int32_t FindByFullName(const XSI::CRefArray& objects, const XSI::CString& name);

    XSI::Geometry m_in_geometry;
    XSI::Geometry m_out_geometry;
    XSI::KinematicState m_mesh_kine;
    XSI::StaticKinematicState m_mesh_static_kine;
    XSI::EnvelopeWeight m_weight_prop;
    XSI::CClusterPropertyElementArray m_weight_elements;
    XSI::MATH::CVector3Array m_positions;  // the blend's output, written into the output geometry
    std::int32_t m_num_port_deformers;
    std::int32_t m_num_deformers;
    std::unique_ptr<DualQuaternion[]> m_dual_quats;
    XSI::CLongArray m_deformer_map;
    bool m_initialized;

    // Kept so that an evaluation allocates nothing: the blend's tables.
    BlendWorkspace m_blend_workspace;
    // m_deformer_map as the blend reads it, converted once when the record binds (LONG is not
    // 32-bit int everywhere).
    std::vector<std::int32_t> m_columns;
    // Where the host's position arrays do not hold their points in one run, the blend goes
    // through these instead.
    std::vector<XSI::MATH::CVector3> m_source_buffer;
    std::vector<XSI::MATH::CVector3> m_target_buffer;
};

}  // namespace vorlane
