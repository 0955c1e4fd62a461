#include "host/application.h"

namespace vorlane {
namespace {
// A namespace-scope object, so that it is built when the library loads.
const XSI::Application g_application;
}  // namespace

const XSI::Application& App() { return g_application; }

}  // namespace vorlane
