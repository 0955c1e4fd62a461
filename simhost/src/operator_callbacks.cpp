// Calling operator callbacks, and ending a custom operator's life (its term callback).
#include <exception>
#include "runtime.h"

namespace simhost {
namespace detail {

// A null callback is reported as NotImpl. An exception from the callback is logged and becomes
// Unexpected, so it does not unwind into the evaluation or loading code that made the call.
CStatus RunCallback(Callback cb, std::uint64_t contextId) {
    if (!cb) return CStatus::NotImpl;
    CRef context = RefOf(contextId);
    try {
        return cb(context);
    } catch (const std::exception& e) {
        LogLine(std::string("A plug-in callback threw an exception: ") + e.what(), XSI::siErrorMsg);
    } catch (...) {
        LogLine("A plug-in callback threw an exception", XSI::siErrorMsg);
    }
    return CStatus::Unexpected;
}

void TerminateOperator(Object& op) {
    if (!op.op) return;
    const std::uint64_t id = op.id;
    const bool wasLive = op.op->live;
    const Callback term = op.op->callbacks.term;
    // Cleared before term runs, so a nested call for the same operator finds nothing left to
    // terminate.
    op.op->live = false;
    op.op->callbacks = OperatorCallbacks();
    if (wasLive && term) {
        if (Object* context = RT().objects.Find(op.op->context)) context->context->time = RT().currentFrame;
        RunCallback(term, op.op->context);
    }
    // The term callback may have deleted the operator, so it is looked up again by id and op is
    // not touched.
    if (Object* again = RT().objects.Find(id)) again->userData = nullptr;
}

void DeleteSubtree(std::uint64_t id) {
    auto& objects = RT().objects;
    std::vector<std::uint64_t> ids;
    objects.Subtree(id, ids);
    // Each term callback runs while the subtree is still in the table. Ids are resolved one by one
    // because a callback may delete others.
    for (std::uint64_t i : ids)
        if (Object* o = objects.Find(i)) TerminateOperator(*o);
    // Erase only detaches the root from its parent's children list, so the ids must leave the
    // primitive stacks here.
    for (std::uint64_t i : ids) {
        Object* o = objects.Find(i);
        Object* parent = o ? objects.Find(o->parent) : nullptr;
        if (parent && parent->primitive) {
            auto& stack = parent->primitive->stack;
            for (auto it = stack.begin(); it != stack.end();) it = (*it == i) ? stack.erase(it) : it + 1;
        }
    }
    objects.Erase(id);
}

}  // namespace detail
}  // namespace simhost
