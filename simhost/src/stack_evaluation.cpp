// Evaluating a primitive's operator stack bottom-up, and re-evaluating the primitives that are due.
#include "runtime.h"

namespace simhost {

using detail::Object;
using detail::RT;
namespace kind = detail::kind;

namespace {

bool IsMuted(const Object& op) {
    const detail::ParameterData* mute = detail::FindParameter(op, "Mute");
    return mute && static_cast<bool>(mute->value);
}

// The variable holds the value for as long as this lives, and what it held before after.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : m_variable(variable), m_saved(variable) { m_variable = value; }
    ~ScopedValue() { m_variable = m_saved; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_variable;
    T m_saved;
};

// Runs one operator on eval.input into eval.output; false when the operator does nothing.
bool RunOperator(Object& op, double frame, detail::ActiveEvaluation& eval, CStatus& status) {
    if (op.kind & kind::Envelope) {
        status = detail::EvaluateEnvelope(op, frame, eval);
        return true;
    }
    if ((op.kind & kind::CustomOperator) == 0 || !op.op->live || !op.op->callbacks.update) return false;
    const std::uint64_t id = op.id;
    const std::uint64_t context = op.op->context;
    RT().objects.Find(context)->context->time = frame;
    status = detail::RunCallback(op.op->callbacks.update, context);
    if (Object* again = RT().objects.Find(id)) {
        again->op->updateCount += 1;
        again->op->lastUpdate = status;
    }
    return true;
}

}  // namespace

void Host::SetCurrentFrame(double frame) { RT().currentFrame = frame; }
double Host::CurrentFrame() const { return RT().currentFrame; }

CStatus Host::Evaluate(CRef meshOrPrimitive, double frame) {
    auto& rt = RT();
    Object* prim = detail::ResolvePrimitive(meshOrPrimitive);
    if (!prim) return CStatus::InvalidArgument;
    frame = detail::ResolveTime(frame);
    const std::uint64_t primId = prim->id;
    // Callbacks may change the stack, or evaluate again: each nesting level runs its own copy.
    if (rt.stackCopies.size() <= rt.evaluationDepth)
        rt.stackCopies.push_back(std::make_unique<std::vector<std::uint64_t>>());
    std::vector<std::uint64_t>& stack = *rt.stackCopies[rt.evaluationDepth];
    stack = prim->primitive->stack;  // reuses the copy's storage
    const ScopedValue<size_t> nested(rt.evaluationDepth, rt.evaluationDepth + 1);
    // The scene's time (a default CTime, a DBL_MAX time) inside the operators is the evaluation's.
    const ScopedValue<double> atFrame(rt.currentFrame, frame);

    detail::ActiveEvaluation eval;
    eval.primitive = primId;
    detail::SharedPositions buffer = prim->primitive->base;
    detail::ActiveEvaluation* outer = rt.active;  // an evaluation started from inside a callback
    CStatus result;
    for (std::uint64_t id : stack) {
        Object* op = rt.objects.Find(RefOf(id), kind::Operator);
        if (!op || IsMuted(*op)) continue;
        eval.op = id;
        eval.input = buffer;
        eval.output = buffer;  // shared until written: an operator that writes nothing passes its input
        rt.active = &eval;
        CStatus status;
        const bool ran = RunOperator(*op, frame, eval, status);
        rt.active = outer;
        if (!ran) continue;
        if (!eval.output) eval.output = buffer;
        buffer = eval.output;
        if (!status.Succeeded() && result.Succeeded()) result = status;
    }
    eval.input.reset();
    eval.output.reset();
    if (Object* again = rt.objects.Find(primId)) {
        again->primitive->result = buffer;
        again->primitive->dirty = false;
    }
    return result;
}

int Host::EvaluateDirty() {
    int count = 0;
    for (std::uint64_t id : RT().objects.Ids()) {
        Object* o = RT().objects.Find(id);
        if (o && o->primitive && o->primitive->dirty) {
            Evaluate(RefOf(id), DBL_MAX);
            ++count;
        }
    }
    return count;
}

}  // namespace simhost
