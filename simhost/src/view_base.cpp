// CBase, SIObject, ProjectItem, Parameter and CParameterRefArray.
#include "runtime.h"

namespace XSI {

using simhost::detail::Object;
using simhost::detail::RT;
namespace kind = simhost::detail::kind;

// Gives typed views over objects that live in the runtime's table. A view holds a reference and a
// kind mask, and its methods look the object up again when called instead of keeping a pointer, so
// a reference that stops resolving gives an empty result, false or Fail. Names, types, parents and
// children come straight from the object found. Parameters are child objects of their own, reached
// through ProjectItem, and their writes also mark the owning primitive for evaluation.
bool CBase::IsValid() const { return RT().objects.Find(m_ref, m_kindMask) != nullptr; }

// A reference that does not resolve equals nothing, not even a copy of itself.
bool CBase::IsEqualTo(const CRef& other) const { return IsValid() && m_ref == other; }

SIObject::SIObject(const CRef& ref) : CBase(ref, kind::Any) {}

CString SIObject::GetName() const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    return o ? CString(o->name) : CString();
}

CString SIObject::GetFullName() const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    return o ? CString(RT().objects.FullName(*o)) : CString();
}

CString SIObject::GetType() const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    return o ? CString(o->type) : CString();
}

// The parent's id is wrapped without being looked up, so a caller still has to check that the
// result resolves.
CRef SIObject::GetParent() const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    return o ? CRef::FromId(o->parent) : CRef();
}

CRefArray SIObject::GetNestedObjects() const {
    CRefArray out;
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    if (!o) return out;
    // A primitive lists its stack, in stack order, in place of its children; ids that no longer
    // resolve are skipped.
    if (o->primitive) {
        for (std::uint64_t id : o->primitive->stack)
            if (RT().objects.Find(id)) out.Add(CRef::FromId(id));
        return out;
    }
    // An object with any one of these kind bits stays out of the listing; parameters are listed by
    // GetParameters instead.
    const std::uint32_t hidden = kind::Parameter | kind::Port | kind::Context | kind::OperatorContext | kind::Geometry;
    for (std::uint64_t id : o->children) {
        Object* c = RT().objects.Find(id);
        if (c && (c->kind & hidden) == 0) out.Add(CRef::FromId(id));
    }
    return out;
}

ProjectItem::ProjectItem(const CRef& ref) : SIObject(ref, kind::Any) {}

Parameter ProjectItem::GetParameter(const CString& name) const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    if (!o) return Parameter();
    Object* p = RT().objects.Child(*o, name.GetAsciiString(), kind::Parameter);
    return p ? Parameter(CRef::FromId(p->id)) : Parameter();
}

CParameterRefArray ProjectItem::GetParameters() const {
    CParameterRefArray out;
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    if (!o) return out;
    for (std::uint64_t id : o->children) {
        Object* c = RT().objects.Find(id);
        if (c && (c->kind & kind::Parameter)) out.Add(CRef::FromId(id));
    }
    return out;
}

// An unknown name needs no check here: GetParameter returns an empty Parameter, and GetValue on
// that returns an empty CValue.
CValue ProjectItem::GetParameterValue(const CString& name, double time) const {
    return GetParameter(name).GetValue(time);
}

bool ProjectItem::BelongsTo(const CString& family) const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    // Only the operator family name can match; any other name gives false whatever the object's
    // kind.
    return o && family == CString(siOperatorFamily) && (o->kind & kind::OperatorFamily) != 0;
}

Parameter::Parameter(const CRef& ref) : SIObject(ref, kind::Parameter) {}

// The time is ignored because a parameter holds a single value, not one per frame.
CValue Parameter::GetValue(double) const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    return o ? o->parameter->value : CValue();
}

CStatus Parameter::PutValue(const CValue& value, double) {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    if (!o) return CStatus::Fail;
    o->parameter->value = value;
    // A changed primitive parameter makes the primitive's stack due for evaluation.
    if (Object* owner = RT().objects.Find(o->owner))
        if (owner->primitive) owner->primitive->dirty = true;
    return CStatus::OK;
}

CStatus Parameter::PutCapabilityFlag(LONG flag, bool on) {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    if (!o) return CStatus::Fail;
    // The flag may combine several bits and the others keep their state: with flags at 5,
    // switching 4 off leaves 1.
    if (on) o->parameter->flags |= flag;
    else o->parameter->flags &= ~flag;
    return CStatus::OK;
}

bool Parameter::GetCapabilityFlag(LONG flag) const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    // Every requested bit must be set: with flags at 5, asking for 6 leaves 4 and gives false.
    // Zero is refused first, since the comparison would otherwise hold for it.
    return o && flag != 0 && (o->parameter->flags & flag) == flag;
}

// Scans in array order, so the first of several parameters with the same name wins. Entries that
// do not resolve to a parameter are passed over.
CRef CParameterRefArray::GetItem(const CString& name) const {
    for (LONG i = 0; i < GetCount(); ++i) {
        const CRef& r = (*this)[i];
        Object* o = RT().objects.Find(r, kind::Parameter);
        if (o && CString(o->name) == name) return r;
    }
    return CRef();
}

}  // namespace XSI
