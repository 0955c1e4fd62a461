// The library-wide host application handle: logging, selection and commands all go through it.
#pragma once
#include "host/sdk.h"

namespace vorlane {

// Constructed when the library is loaded, before any export runs; destroyed when it is unloaded.
const XSI::Application& App();

}  // namespace vorlane
