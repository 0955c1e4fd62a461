// The SDK headers name nothing of the simulated host, so that a plug-in may use the names the
// runtime has for itself. Compiled (syntax only) against a set of SDK headers; a clash fails the compile.
#include "host/sdk.h"

int simhost = 0;
int SdkAccess = 0;
