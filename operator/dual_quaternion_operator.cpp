// Construction, destruction and Term of the operator record.
#include "operator/dual_quaternion_operator.h"

namespace vorlane {

rkDualQuaternionOperator::rkDualQuaternionOperator()
    : m_num_port_deformers(0), m_num_deformers(0), m_initialized(false) {}

rkDualQuaternionOperator::~rkDualQuaternionOperator() {
    // The array goes first; the host handles are released afterwards, in reverse order.
    m_dual_quats.reset();
}

XSI::CStatus rkDualQuaternionOperator::Term(XSI::CRef& /*in_ctxt*/) { return XSI::CStatus::OK; }

}  // namespace vorlane
