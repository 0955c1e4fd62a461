// Makes the host evaluate every VorlaneOp of the scene again.
#pragma once
#include "host/sdk.h"

namespace vorlane {

// Flips and restores the "subdloop" parameter of each VorlaneOp's polygon mesh, which marks the
// mesh for evaluation. 0 when the host's object list was obtained; 0x80004005 when it was not valid.
XSI::CStatus RefreshOperators();

}  // namespace vorlane
