// The Host singleton and the names it publishes; its state lives in the runtime (runtime.h).
#include "runtime.h"

namespace simhost {

const char* const kRegionModeling = "Modeling";
const char* const kRegionShapeModeling = "Shape Modeling";
const char* const kRegionAnimation = "Animation";
const char* const kCustomOperatorClassId = "{72936430-9B0C-4167-8CA7-C30FC2188BB9}";

Host& Host::Get() {
    // Never destroyed, like the runtime: loaded plug-ins may outlive static destruction.
    static Host* host = new Host;
    return *host;
}

Host::Host() { detail::RT(); }
Host::~Host() = default;

}  // namespace simhost
