// The SDK surface names nothing of the simulated host: a plug-in may use the names the runtime
// has for itself. Compiled (syntax only) against the stand-in's headers; a clash fails the compile.
#include "simhost/sdk_headers.h"

int simhost = 0;
int SdkAccess = 0;

int main() { return simhost + SdkAccess; }
