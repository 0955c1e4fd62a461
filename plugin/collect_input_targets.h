// What an operator's input ports are connected to.
#pragma once
#include "host/sdk.h"

namespace vorlane {

// The targets of every input port, by group, then instance, then port index; outputs left out.
XSI::CRefArray CollectInputTargets(const XSI::Operator& op);

}  // namespace vorlane
