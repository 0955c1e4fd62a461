// Context and OperatorContext: what a callback's context reference gives access to.
#include "runtime.h"

namespace XSI {

using simhost::detail::Object;
using simhost::detail::RT;
namespace kind = simhost::detail::kind;

// Gives a callback access to the data behind its context reference. The context record names a
// source object by id; attributes are stored in the context itself, while user data is stored on
// the source, so contexts with the same source share it. The operator variant adds the evaluation
// time and finds the output through the source operator's ports.
Context::Context(const CRef& ref) : CBase(ref, kind::Context | kind::OperatorContext) {}

CRef Context::GetSource() const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    return o ? CRef::FromId(o->context->source) : CRef();
}

CValue Context::GetUserData() const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    Object* source = o ? RT().objects.Find(o->context->source) : nullptr;
    // Without a source the result is a CValue made from a null pointer, not an empty CValue.
    return CValue(source ? source->userData : static_cast<void*>(nullptr));
}

CStatus Context::PutUserData(const CValue& data) {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    Object* source = o ? RT().objects.Find(o->context->source) : nullptr;
    if (!source) return CStatus::Fail;
    // Only the pointer is stored; the one it replaces is not freed here.
    source->userData = static_cast<void*>(data);
    return CStatus::OK;
}

CValue Context::GetAttribute(const CString& name) const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    if (!o) return CValue();
    auto it = o->context->attributes.find(name.GetAsciiString());
    // Searching with find keeps a read from adding an empty attribute.
    return it == o->context->attributes.end() ? CValue() : it->second;
}

CStatus Context::PutAttribute(const CString& name, const CValue& value) {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    if (!o) return CStatus::Fail;
    o->context->attributes[name.GetAsciiString()] = value;
    return CStatus::OK;
}

OperatorContext::OperatorContext(const CRef& ref) : Context(ref, kind::OperatorContext) {}

CTime OperatorContext::GetTime() const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    return CTime(o ? o->context->time : 0.0);
}

CRef OperatorContext::GetOutputTarget() const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    Object* op = o ? RT().objects.Find(CRef::FromId(o->context->source), kind::Operator) : nullptr;
    if (!op || op->op->ports.empty()) return CRef();
    // The last port in the list is taken as the output, so the order of the ports matters.
    Object* output = RT().objects.Find(op->op->ports.back());
    return output ? simhost::detail::PortTargetRef(*op, *output) : CRef();
}

}  // namespace XSI
