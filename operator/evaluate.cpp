// The evaluation: gather geometry, transforms and weights, blend, write the positions.
#include <vector>

#include "core/blend_positions.h"
#include "core/deformer_dual_quaternion.h"
#include "host/application.h"
#include "operator/dual_quaternion_operator.h"
#include "operator/operator_messages.h"

namespace vorlane {
namespace {

XSI::CStatus Refuse(const wchar_t* message, XSI::CStatus status) {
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

// Whether the array's points lie in one run of memory, as the blend reads and writes them.
bool Contiguous(const XSI::MATH::CVector3* first, const XSI::MATH::CVector3* last, std::size_t count) {
    return last - first == static_cast<std::ptrdiff_t>(count) - 1;
}

// What an unusable deformer contributes: no motion at all.
DualQuaternion RestMotion() {
    DualQuaternion rest;
    rest.SetFromRotationTranslation(XSI::MATH::CQuaternion(1.0, 0.0, 0.0, 0.0), XSI::MATH::CVector3(0.0, 0.0, 0.0));
    return rest;
}

}  // namespace

XSI::CStatus rkDualQuaternionOperator::Evaluate(XSI::CRef& in_ctxt) {
    XSI::OperatorContext ctxt(in_ctxt);
    const XSI::Operator op(ctxt.GetSource());
    const double t = ctxt.GetTime().GetTime(XSI::CTime::Frames);

    const XSI::CRef inputTarget = op.GetInputValue(0, 0, 0);
    const XSI::Geometry inGeometry = XSI::Primitive(inputTarget).GetGeometry(DBL_MAX);
    if (!inGeometry.IsValid()) return Refuse(kMsgInputNotConnected, XSI::CStatus::InvalidArgument);
    const XSI::MATH::CVector3Array input = inGeometry.GetPoints().GetPositionArray();  // the host's, read only

    const XSI::Geometry outGeometry = XSI::Primitive(ctxt.GetOutputTarget()).GetGeometry(DBL_MAX);
    if (!outGeometry.IsValid()) return Refuse(kMsgOutputNotConnected, XSI::CStatus::InvalidArgument);

    if (!m_mesh_kine.IsValid() || !m_mesh_static_kine.IsValid()) {
        return Refuse(kMsgInvalidMeshKine, XSI::CStatus::InvalidArgument);
    }
    const XSI::MATH::CMatrix4 meshCurrent = m_mesh_kine.GetTransform(t).GetMatrix4();
    const XSI::MATH::CMatrix4 meshStatic = m_mesh_static_kine.GetTransform(t).GetMatrix4();

    const XSI::CDoubleArray weights = m_weight_elements.GetArray();
    const XSI::CRefArray deformers = m_weight_prop.GetDeformers();
    if (!m_weight_prop.IsValid()) return Refuse(kMsgInvalidWeightProp, XSI::CStatus::InvalidArgument);
    if (m_num_deformers > 0 && !m_dual_quats) return Refuse(kMsgNoDeformerStorage, XSI::CStatus::Fail);

    for (std::int32_t k = 0; k < m_num_deformers; ++k) {
        // GetItem gives an invalid reference past the end of a list that shrank since binding.
        const DeformerStates states = StatesOf(deformers.GetItem(k));
        if (!states.usable) {
            App().LogMessage(XSI::CString(kMsgInvalidDeformer) + XSI::CValue(LONG(k)).GetAsText(), XSI::siErrorMsg);
            m_dual_quats[k] = RestMotion();
            continue;
        }
        const XSI::MATH::CMatrix4 current = states.global.GetTransform(t).GetMatrix4();
        const XSI::MATH::CMatrix4 reference = states.reference.GetTransform(t).GetMatrix4();
        bool invertible = false;
        m_dual_quats[k] = DeformerDualQuaternion(reference, current, &invertible);
        // A reference pose that cannot be undone (a zero scale) would drag every point it
        // weighs to a wrong place: the evaluation writes nothing rather than a wrong pose.
        if (!invertible) {
            App().LogMessage(XSI::CString(kMsgInvalidDeformer) + XSI::CValue(LONG(k)).GetAsText(), XSI::siErrorMsg);
            return XSI::CStatus::InvalidArgument;
        }
    }

    BlendInputs in;
    in.dualQuats = m_dual_quats.get();
    in.numDeformers = m_num_deformers;
    in.columns = m_columns.data();
    in.numColumns = static_cast<std::int32_t>(m_columns.size());
    in.stride = m_num_port_deformers;
    in.weights = weights.GetArray();
    in.numWeights = static_cast<std::size_t>(weights.GetCount());
    in.meshStatic = meshStatic;
    in.meshCurrent = meshCurrent;
    // The blend reads the input and writes the record's own array, which PutPositionArray then
    // copies into the geometry: array copies and swaps may be deep in the host, so none is made.
    const LONG n = input.GetCount();
    const std::size_t count = static_cast<std::size_t>(n);
    m_positions.Resize(n);
    const XSI::MATH::CVector3* source = nullptr;
    XSI::MATH::CVector3* target = nullptr;
    bool copyOut = false;
    if (n > 0) {
        source = &input[0];
        if (!Contiguous(source, &input[n - 1], count)) {
            m_source_buffer.resize(count);
            for (LONG i = 0; i < n; ++i) m_source_buffer[static_cast<std::size_t>(i)] = input[i];
            source = m_source_buffer.data();
        }
        target = &m_positions[0];
        if (!Contiguous(target, &m_positions[n - 1], count)) {
            m_target_buffer.resize(count);
            target = m_target_buffer.data();
            copyOut = true;
        }
    }
    const BlendReport report = BlendPositions(in, source, target, count, &m_blend_workspace);
    if (report.status == BlendStatus::WeightsTooShort) {
        return Refuse(kMsgWeightsTooShort, XSI::CStatus::InvalidArgument);
    }
    if (report.status == BlendStatus::MeshNotInvertible) return Refuse(kMsgInvalidMeshKine, XSI::CStatus::InvalidArgument);
    if (copyOut) {
        for (LONG i = 0; i < n; ++i) m_positions[i] = m_target_buffer[static_cast<std::size_t>(i)];
    }
    if (report.keptPoints > 0) {  // the mesh stays usable, but a wrong pose must not pass unnoticed
        // At most the point count, which is a LONG.
        App().LogMessage(XSI::CString(kMsgKeptPointsHead) + XSI::CValue(LONG(report.keptPoints)).GetAsText() +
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
