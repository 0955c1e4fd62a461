// The evaluation: gather geometry, transforms and weights, blend, write the positions.
#include <string>
#include <utility>

#include "core/blend_positions.h"
#include "core/deformer_dual_quaternion.h"
#include "host/application.h"
#include "operator/dual_quaternion_operator.h"
#include "operator/operator_messages.h"

namespace vorlane {
namespace {

XSI::CStatus Refuse(const char* message, XSI::CStatus status) {
    App().LogMessage(message, XSI::siErrorMsg);
    return status;
}

// The deformer's reference-pose and current kinematic states, when all of it can be reached.
struct DeformerStates {
    bool usable = false;
    XSI::KinematicState global;
    XSI::StaticKinematicState reference;
};

DeformerStates StatesOf(const XSI::CRef& entry) {
    DeformerStates states;
    if (!entry.IsValid()) return states;
    const XSI::X3DObject object(entry);
    if (!object.IsValid()) return states;
    const XSI::Kinematics kinematics = object.GetKinematics();
    if (!kinematics.IsValid()) return states;
    states.global = kinematics.GetGlobal();
    if (!states.global.IsValid()) return states;
    states.reference = object.GetStaticKinematicState();
    if (!states.reference.IsValid()) return states;
    states.usable = true;
    return states;
}

// What an unusable deformer contributes: no motion at all.
DualQuaternion RestMotion() {
    DualQuaternion rest;
    rest.SetFromRotationTranslation(XSI::CQuaternion(1.0, 0.0, 0.0, 0.0), XSI::CVector3(0.0, 0.0, 0.0));
    return rest;
}

}  // namespace

XSI::CStatus rkDualQuaternionOperator::Evaluate(XSI::CRef& in_ctxt) {
    XSI::OperatorContext ctxt(in_ctxt);
    const XSI::Operator op(ctxt.GetSource());
    const double t = ctxt.GetTime().GetTime(XSI::siFrames);

    const XSI::CRef inputTarget = op.GetInputValue(0, 0, 0);
    const XSI::Geometry inGeometry = XSI::Primitive(inputTarget).GetGeometry(DBL_MAX);
    if (!inGeometry.IsValid()) return Refuse(kMsgInputNotConnected, XSI::CStatus::InvalidArgument);
    const XSI::CVector3Array input = inGeometry.GetPoints().GetPositionArray();  // the host's, read only

    const XSI::Geometry outGeometry = XSI::Primitive(ctxt.GetOutputTarget()).GetGeometry(DBL_MAX);
    if (!outGeometry.IsValid()) return Refuse(kMsgOutputNotConnected, XSI::CStatus::InvalidArgument);

    if (!m_mesh_kine.IsValid() || !m_mesh_static_kine.IsValid()) {
        return Refuse(kMsgInvalidMeshKine, XSI::CStatus::InvalidArgument);
    }
    const XSI::CMatrix4 meshCurrent = m_mesh_kine.GetTransform(t).GetMatrix4();
    const XSI::CMatrix4 meshStatic = m_mesh_static_kine.GetTransform(t).GetMatrix4();

    const XSI::CDoubleArray weights = m_weight_elements.GetArray();
    const XSI::CRefArray deformers = m_weight_prop.GetDeformers();
    if (!m_weight_prop.IsValid()) return Refuse(kMsgInvalidWeightProp, XSI::CStatus::InvalidArgument);
    if (m_num_deformers > 0 && !m_dual_quats) return Refuse(kMsgNoDeformerStorage, XSI::CStatus::Fail);

    for (std::int32_t k = 0; k < m_num_deformers; ++k) {
        // GetItem gives an invalid reference past the end of a list that shrank since binding.
        const DeformerStates states = StatesOf(deformers.GetItem(k));
        if (!states.usable) {
            App().LogMessage(XSI::CString(kMsgInvalidDeformer) + XSI::CString(std::to_string(k)), XSI::siErrorMsg);
            m_dual_quats[k] = RestMotion();
            continue;
        }
        const XSI::CMatrix4 current = states.global.GetTransform(t).GetMatrix4();
        const XSI::CMatrix4 reference = states.reference.GetTransform(t).GetMatrix4();
        m_dual_quats[k] = DeformerDualQuaternion(reference, current);
    }

    BlendInputs in;
    in.dualQuats = m_dual_quats.get();
    in.numDeformers = m_num_deformers;
    in.columns = m_deformer_map.GetArray();
    in.numColumns = m_deformer_map.GetCount();
    in.stride = m_num_port_deformers;
    in.weights = weights.GetArray();
    in.numWeights = static_cast<std::size_t>(weights.GetCount());
    in.meshStatic = meshStatic;
    in.meshCurrent = meshCurrent;
    // The blend reads the input and writes the array of the evaluation before last: no copy of
    // the input, and no new array once two exist.
    std::swap(m_positions, m_older_positions);
    const std::size_t count = static_cast<std::size_t>(input.GetCount());
    m_positions.Resize(input.GetCount());
    XSI::CVector3* positions = count > 0 ? m_positions.GetMutableArray() : nullptr;
    const BlendReport report = BlendPositions(in, input.GetArray(), positions, count, &m_blend_workspace);
    if (report.status == BlendStatus::WeightsTooShort) {
        return Refuse(kMsgWeightsTooShort, XSI::CStatus::InvalidArgument);
    }
    if (report.keptPoints > 0) {  // the mesh stays usable, but a wrong pose must not pass unnoticed
        App().LogMessage(XSI::CString(kMsgKeptPointsHead) + XSI::CString(std::to_string(report.keptPoints)) +
                             XSI::CString(kMsgKeptPointsTail), XSI::siWarningMsg);
    }

    const XSI::CStatus written = outGeometry.GetPoints().PutPositionArray(m_positions);
    if (written != XSI::CStatus::OK) {
        App().LogMessage(kMsgOutputFailed, XSI::siErrorMsg);
        return written;
    }
    return XSI::CStatus::OK;
}

}  // namespace vorlane
