// Input targets of an operator, in port order.
#include "plugin/collect_input_targets.h"

namespace vorlane {

// Walks groups, then instances, then ports, so the position in the result follows the port order
// that the new operator's inputs are connected in.
XSI::CRefArray CollectInputTargets(const XSI::Operator& op) {
    XSI::CRefArray targets;
    for (LONG group = 0; group < op.GetNumPortGroups(); ++group) {
        for (LONG instance = 0; instance < op.GetNumInstancesInGroup(group); ++instance) {
            for (LONG index = 0; index < op.GetNumPortsInGroup(group); ++index) {
                const XSI::Port port = op.GetPortAt(index, group, instance);
                // Output ports are skipped. Targets are added without a validity check, since
                // dropping one would shift those after it.
                if (port.GetPortType() == XSI::siPortInput) targets.Add(port.GetTarget());
            }
        }
    }
    return targets;
}

}  // namespace vorlane
