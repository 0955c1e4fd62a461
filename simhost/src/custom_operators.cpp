// Custom operators: registration of their callbacks, creation ("AddCustomOp"), bookkeeping.
#include "runtime.h"

namespace simhost {

using detail::Object;
using detail::RT;
namespace kind = detail::kind;

// Registers operator types by name and builds operators from them. AddCustomOperator checks type,
// output and region before it changes the scene, then makes the operator, inserts it into the
// primitive's region and runs define followed by init on the operator's own context. The other
// methods read an operator's update record or hand out that same context. Registering a name again
// replaces its entry, while existing operators keep the callbacks copied into them.
void Host::RegisterOperatorCallbacks(const std::string& name, OperatorCallbacks callbacks) {
    RT().operatorTypes[name] = detail::OperatorType{callbacks, std::string()};
}

CStatus Host::AddCustomOperator(const std::string& type, CRef output, const CRefArray& inputs,
                                const std::string& name, int region, CRef* created) {
    if (created) *created = CRef();
    auto& rt = RT();
    auto registered = rt.operatorTypes.find(type);
    if (registered == rt.operatorTypes.end()) {
        detail::LogLine("AddCustomOp: no operator is registered under the name \"" + type + "\"", XSI::siErrorMsg);
        return CStatus::InvalidArgument;
    }
    Object* primitive = rt.objects.Find(output, kind::Primitive);
    if (!primitive) {
        detail::LogLine("AddCustomOp: the output of a \"" + type + "\" operator must be a primitive", XSI::siErrorMsg);
        return CStatus::InvalidArgument;
    }
    if (region < XSI::siConstructionModeModeling || region > XSI::siConstructionModeDefault) {
        detail::LogLine("AddCustomOp: construction region " + std::to_string(region) + " does not exist",
                        XSI::siErrorMsg);
        return CStatus::InvalidArgument;
    }
    // Default means the scene's current construction mode, which is Modeling in this host.
    if (region == XSI::siConstructionModeDefault) region = XSI::siConstructionModeModeling;
    // Copied so that the steps below do not depend on the map entry, which a new registration can
    // overwrite.
    const detail::OperatorType operatorType = registered->second;
    const std::uint64_t primId = primitive->id;
    // An input that refers to nothing leaves its port disconnected.
    std::vector<std::uint64_t> targets;
    // Empty slots stay in place so that targets follow input order: inputs A, nothing, B give
    // targets A, 0, B.
    for (LONG i = 0; i < inputs.GetCount(); ++i)
        targets.push_back(rt.objects.Find(inputs[i]) ? IdOf(inputs[i]) : 0);
    Object& op = detail::MakeOperator(primId, name.empty() ? type : name, type,
                                      kind::Operator | kind::CustomOperator, targets);
    const std::uint64_t opId = op.id;
    op.op->callbacks = operatorType.callbacks;
    op.op->pluginPath = operatorType.pluginPath;
    detail::InsertIntoRegion(*rt.objects.Find(primId)->primitive, opId, region);
    if (created) *created = RefOf(opId);

    const std::uint64_t context = op.op->context;
    rt.objects.Find(context)->context->time = rt.currentFrame;
    CStatus status;
    if (operatorType.callbacks.define) status = detail::RunCallback(operatorType.callbacks.define, context);
    // Looked up again by id, since define may have removed the operator. Succeeded accepts OK
    // alone, so a define that returns False also skips init.
    if (Object* again = rt.objects.Find(opId)) {
        if (status.Succeeded() && again->op->callbacks.init) {
            again->op->live = true;  // from here on the term callback is owed
            status = detail::RunCallback(again->op->callbacks.init, context);
        }
    }
    // Nothing is rolled back here: created was set before the callbacks ran, so callers must go by
    // the status.
    if (!status.Succeeded())
        detail::LogLine("AddCustomOp: creating the \"" + type + "\" operator failed: " +
                            status.GetDescription().GetAsciiString(), XSI::siErrorMsg);
    return status;
}

int Host::UpdateCount(CRef op) const {
    Object* o = RT().objects.Find(op, kind::Operator);
    // Zero also stands for a reference that is not an operator.
    return o ? o->op->updateCount : 0;
}

CStatus Host::LastUpdateStatus(CRef op) const {
    Object* o = RT().objects.Find(op, kind::Operator);
    return o ? o->op->lastUpdate : CStatus(CStatus::Fail);
}

CRef Host::MakeOperatorContext(CRef op, double frame) {
    Object* o = RT().objects.Find(op, kind::Operator);
    Object* context = o ? RT().objects.Find(o->op->context) : nullptr;
    if (!context) return CRef();
    // The operator's one context is reused: calls for frame 1 and then frame 5 return references
    // to the same object, and both now read 5.
    context->context->time = frame;
    return RefOf(context->id);
}

}  // namespace simhost
