// The runtime singleton and the helpers that several parts of the runtime share.
#include <cmath>
#include "runtime.h"

namespace simhost {
namespace detail {

// Built on first use and not deleted, so it outlives other static objects. The setup works through
// r because calling RT() here would re-enter the initialization.
Runtime& RT() {
    static Runtime* runtime = [] {
        auto* r = new Runtime;
        r->application = r->objects.Create("Application", "Application", kind::Application, 0, false).id;
        r->selection = r->objects.Create("Selection", "Selection", kind::Selection, 0, false).id;
        return r;
    }();
    return *runtime;
}

// NaN and values from 1e300 up stand for the current frame; other times pass unchanged.
double ResolveTime(double time) {
    return (std::isnan(time) || time >= 1e300) ? RT().currentFrame : time;
}

std::uint64_t MakeObjectParameter(Object& owner, const std::string& name, const CValue& value) {
    std::uint64_t ownerId = owner.id;
    // Takes the owner's scene flag, so a scene object's parameters can be found by full name.
    Object& p = RT().objects.Create(name, "Parameter", kind::Parameter, ownerId, owner.scene);
    p.owner = ownerId;
    p.parameter = std::make_unique<ParameterData>();
    p.parameter->value = value;
    return p.id;
}

// Searches direct children only; null when there is no such parameter.
ParameterData* FindParameter(const Object& owner, const std::string& name) {
    Object* p = RT().objects.Child(owner, name, kind::Parameter);
    return p ? p->parameter.get() : nullptr;
}

}  // namespace detail
}  // namespace simhost
