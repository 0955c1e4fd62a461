// One-time binding of the operator record to the operator's ports.
#include <new>

#include "host/application.h"
#include "operator/deformer_name.h"
#include "operator/dual_quaternion_operator.h"
#include "operator/operator_messages.h"

namespace vorlane {
namespace {

// Port layout of group 0: the envelope's inputs, in the envelope's order.
constexpr LONG kPortInputPrimitive = 0;
constexpr LONG kPortMeshKine = 1;
constexpr LONG kPortWeightProperty = 4;
constexpr LONG kPortMeshStaticKine = 5;
constexpr LONG kPortsBeforeDeformers = 8;  // seven inputs before the pairs, and the output
constexpr LONG kPortFirstDeformerKine = 8;

XSI::CRef InputTarget(const XSI::Operator& op, LONG index) { return op.GetInputValue(index, 0, 0); }

}  // namespace

XSI::CStatus rkDualQuaternionOperator::BindInputs(XSI::CRef& in_ctxt) {
    m_initialized = true;

    XSI::OperatorContext ctxt(in_ctxt);
    XSI::Operator op(ctxt.GetSource());

    m_in_geometry = XSI::Primitive(InputTarget(op, kPortInputPrimitive)).GetGeometry(DBL_MAX);
    if (!m_in_geometry.IsValid()) {
        App().LogMessage(kMsgInputNotConnected, XSI::siErrorMsg);
        return XSI::CStatus::InvalidArgument;
    }
    m_out_geometry = XSI::Primitive(ctxt.GetOutputTarget()).GetGeometry(DBL_MAX);
    if (!m_out_geometry.IsValid()) {
        App().LogMessage(kMsgOutputNotConnected, XSI::siErrorMsg);
        return XSI::CStatus::InvalidArgument;
    }

    // Their validity is the evaluation's to check: it reports them on every update.
    m_mesh_kine = XSI::KinematicState(InputTarget(op, kPortMeshKine));
    m_mesh_static_kine = XSI::StaticKinematicState(InputTarget(op, kPortMeshStaticKine));
    m_weight_prop = XSI::EnvelopeWeight(InputTarget(op, kPortWeightProperty));
    m_weight_elements = m_weight_prop.GetElements();

    m_num_port_deformers = (op.GetNumPortsInGroup(0) - kPortsBeforeDeformers) / 2;

    const XSI::CRefArray deformers = m_weight_prop.GetDeformers();
    m_num_deformers = deformers.GetCount();
    m_dual_quats.reset(new (std::nothrow) DualQuaternion[static_cast<std::size_t>(m_num_deformers)]);
    if (!m_dual_quats) return XSI::CStatus::Fail;  // the evaluation refuses to run without it

    for (std::int32_t j = 0; j < m_num_port_deformers; ++j) {
        const XSI::KinematicState kine(op.GetPortAt(kPortFirstDeformerKine + 2 * j, 0, 0).GetTarget());
        const XSI::CString deformerName = DeformerNameOfKinematicState(kine.GetFullName());
        if (FindByFullName(deformers, deformerName) != -1) m_deformer_map.Add(j);
    }
    m_columns.assign(m_deformer_map.GetArray(), m_deformer_map.GetArray() + m_deformer_map.GetCount());
    // The blend's reading of these weights is the same for every evaluation: decided here, once.
    m_blend_workspace.Bind(m_num_deformers, m_columns.data(), static_cast<std::int32_t>(m_columns.size()),
                           m_num_port_deformers);
    return XSI::CStatus::OK;
}

}  // namespace vorlane
