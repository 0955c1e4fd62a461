// Operator objects: creation with parameters, ports and context, and how ports resolve.
#include "runtime.h"

namespace simhost {
namespace detail {

// Creates the operator as a child of the primitive but does not place it on the stack; that is
// left to the caller. The reference op stays usable while further objects are created, because the
// table holds each object by pointer.
Object& MakeOperator(std::uint64_t primitive, const std::string& name, const std::string& type,
                     std::uint32_t kinds, const std::vector<std::uint64_t>& inputs, bool withPorts) {
    auto& objects = RT().objects;
    Object& op = objects.Create(name, type, kinds, primitive);
    const std::uint64_t id = op.id;
    op.op = std::make_unique<OperatorData>();
    MakeObjectParameter(op, "Mute", CValue(false));
    MakeObjectParameter(op, "Name", CValue(XSI::CString(name.c_str())));
    MakeObjectParameter(op, "Debug", CValue(0));
    MakeObjectParameter(op, "AlwaysEvaluate", CValue(false));
    if (withPorts) {
        auto addPort = [&](const std::string& portName, std::uint64_t target, LONG type) {
            Object& port = objects.Create(portName, "port", kind::Port, id);
            port.port = std::make_unique<PortData>();
            port.port->op = id;
            port.port->target = target;
            port.port->type = type;
            op.op->ports.push_back(port.id);
        };
        // The output port must be added last, since OutputPrimitiveOf takes the final port. Inputs
        // {7, 9} give InputPort0 on 7, InputPort1 on 9, then OutputPort on the primitive.
        for (size_t i = 0; i < inputs.size(); ++i)
            addPort("InputPort" + std::to_string(i), inputs[i], XSI::siPortInput);
        addPort("OutputPort", primitive, XSI::siPortOutput);
    }
    // One context object is made per operator and reused for its callbacks; it carries both kind
    // bits, so views of either kind accept it.
    Object& context = objects.Create("Context", "context", kind::Context | kind::OperatorContext, id);
    context.context = std::make_unique<ContextData>();
    context.context->source = id;
    op.op->context = context.id;
    return op;
}

// Gives 0, the id of no object, when the object is not an operator.
std::uint64_t OperatorContextOf(Object& op) { return op.op ? op.op->context : 0; }

// Operators made without ports, such as the inert ones from AddStackObject, give 0.
std::uint64_t OutputPrimitiveOf(const Object& op) {
    if (!op.op || op.op->ports.empty()) return 0;
    Object* port = RT().objects.Find(op.op->ports.back());
    return port ? port->port->target : 0;
}

CRef PortTargetRef(const Object& op, const Object& port) {
    const std::uint64_t target = port.port->target;
    if (!RT().objects.Find(target)) return RefOf(target);  // stays invalid
    // The view matters only while this operator is evaluating this very primitive. Then its input
    // and output ports share one target id, and the view tells the incoming geometry from the
    // result. In any other case the reference gets the normal view.
    const ActiveEvaluation* eval = RT().active;
    if (eval && eval->op == op.id && eval->primitive == target)
        return RefOf(target, port.port->type == XSI::siPortOutput ? kViewOutput : kViewInput);
    return RefOf(target);
}

}  // namespace detail
}  // namespace simhost
