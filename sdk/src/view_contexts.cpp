// Context and OperatorContext: what a callback's context reference gives access to.
#include "view_boilerplate.h"

namespace XSI {

using simhost::detail::Object;
using simhost::detail::RefOf;
using simhost::detail::Resolve;
using simhost::detail::RT;
namespace kind = simhost::detail::kind;
namespace class_id = simhost::detail::class_id;

SIMSDK_DEFINE_VIEW(Context, CBase, class_id::Context)

CRef Context::GetSource() const {
    Object* o = Resolve(*this);
    // The source is stored as an id and turned into a reference here without looking it up, so the
    // caller may get a reference to an object that no longer exists.
    return o ? RefOf(o->context->source) : CRef();
}

CValue Context::GetUserData() {
    Object* o = Resolve(*this);
    // User data lives on the source object, not on the context, so contexts with the same source
    // share one value.
    Object* source = o ? RT().objects.Find(o->context->source) : nullptr;
    // Without a source the result is a CValue made from a null pointer, not an empty CValue as in
    // GetAttribute().
    return CValue(source ? source->userData : static_cast<void*>(nullptr));
}

CStatus Context::PutUserData(const CValue& in_val) {
    Object* o = Resolve(*this);
    Object* source = o ? RT().objects.Find(o->context->source) : nullptr;
    if (!source) return CStatus::Fail;
    // Only the pointer is kept; what it points to remains the caller's to manage.
    source->userData = static_cast<CValue::siPtrType>(in_val);
    return CStatus::OK;
}

CValue Context::GetAttribute(const CString& in_name) {
    Object* o = Resolve(*this);
    if (!o) return CValue();
    // Searches with find() so that reading an unknown name adds no entry. The empty result is the
    // same as for an unresolved context.
    auto it = o->context->attributes.find(in_name.GetAsciiString());
    return it == o->context->attributes.end() ? CValue() : it->second;
}

CStatus Context::PutAttribute(const CString& in_name, const CValue& in_val) {
    Object* o = Resolve(*this);
    if (!o) return CStatus::Fail;
    // Adds the attribute or replaces the value stored under the same name.
    o->context->attributes[in_name.GetAsciiString()] = in_val;
    return CStatus::OK;
}

SIMSDK_DEFINE_VIEW(OperatorContext, Context, class_id::OperatorContext)

namespace {
// The operator this context was made for. Null when the source is another kind of object, such as
// the plug-in item that a registration context points to.
Object* OperatorOf(const CBase& context) {
    Object* o = Resolve(context);
    return o ? RT().objects.Find(RefOf(o->context->source), kind::Operator) : nullptr;
}
}  // namespace

CTime OperatorContext::GetTime() const {
    Object* o = Resolve(*this);
    // An unresolved context reads as time 0.0, which a caller can't tell from a real time of 0.
    return CTime(o ? o->context->time : 0.0);
}

CRef OperatorContext::GetOutputTarget() const {
    Object* op = OperatorOf(*this);
    // The output is taken by position, as the last port, without checking its type. Code that
    // builds the port list must therefore keep the output port at the end.
    if (!op || op->op->ports.empty()) return CRef();
    Object* output = RT().objects.Find(op->op->ports.back());
    return output ? simhost::detail::PortTargetRef(*op, *output) : CRef();
}

CRef OperatorContext::GetOutputPort() const {
    Object* op = OperatorOf(*this);
    return (op && !op->op->ports.empty()) ? RefOf(op->op->ports.back()) : CRef();
}

CValue OperatorContext::GetInputValue(LONG in_port, LONG in_group, LONG in_instance) const {
    // The port, group and instance checks are those of Operator, which returns an empty value when
    // the source doesn't resolve to an operator.
    return Operator(GetSource()).GetInputValue(in_port, in_group, in_instance);
}

CValue OperatorContext::GetInputValue(const CString& in_port, const CString& in_group, LONG in_instance) const {
    return Operator(GetSource()).GetInputValue(in_port, in_group, in_instance);
}

}  // namespace XSI
