// CBase, SIObject, ProjectItem, Parameter and CParameterRefArray.
#include "view_boilerplate.h"

namespace XSI {

using simhost::detail::Object;
using simhost::detail::RefOf;
using simhost::detail::Resolve;
using simhost::detail::RT;
namespace kind = simhost::detail::kind;
namespace class_id = simhost::detail::class_id;

// Implements the handle classes through which callers reach objects in the runtime's object table.
// A handle stores just a reference and looks the object up on each call, so it can become invalid
// while held, and methods answer that with an empty result or a failure status. Names,
// capabilities and parameter values are read from and written to the shared object, so handles on
// the same object see each other's changes. Parameter lists hold references too, and reach values
// by building a parameter handle for the chosen entry.
CBase::CBase() = default;
CBase::~CBase() = default;

bool CBase::IsA(siClassID in_classID) const {
    const Object* o = RT().objects.Find(m_ref);
    // The class is turned into a set of kind bits and one common bit is enough, so an object can
    // answer to several classes.
    return o && (o->kind & simhost::detail::KindsOfClass(in_classID)) != 0;
}

bool CBase::IsA(const CRef& in_ref) const { return IsA(in_ref.GetClassID()); }

// The new reference replaces the old one even when it resolves to nothing; the status only reports
// the outcome.
CStatus CBase::SetObject(const CRef& in_ref) {
    m_ref = in_ref;
    return IsValid() ? CStatus::OK : CStatus::Fail;
}

bool CBase::IsValid() const { return Resolve(*this) != nullptr; }

void CBase::ResetObject() { m_ref = CRef(); }

CBase::operator CRef&() { return m_ref; }

const CRef& CBase::GetRef() const { return m_ref; }

// Compares the stored references without looking up the objects.
bool CBase::operator==(const CBase& in_obj) const { return m_ref == in_obj.m_ref; }
bool CBase::operator!=(const CBase& in_obj) const { return m_ref != in_obj.m_ref; }

SIMSDK_DEFINE_VIEW(SIObject, CBase, siSIObjectID)

CString SIObject::GetName() const {
    Object* o = Resolve(*this);
    if (!o) return CString();
    // A registrar shows its plug-in's name, falling back to the object's own when no plug-in is
    // found.
    if (simhost::detail::LoadedPlugin* p = (o->kind & kind::Registrar) ? simhost::detail::PluginOfRegistrar(GetRef()) : nullptr)
        return CString(p->info.name.c_str());
    return CString(o->name.c_str());
}

CStatus SIObject::PutName(CString& in_name) { return PutName(static_cast<const CString&>(in_name)); }

CStatus SIObject::PutName(const CString& in_name) {
    Object* o = Resolve(*this);
    if (!o) return CStatus::Fail;
    // A registrar's name is the plug-in's; its object keeps the library path.
    if (o->kind & kind::Registrar) {
        simhost::detail::LoadedPlugin* p = simhost::detail::PluginOfRegistrar(GetRef());
        if (!p) return CStatus::Fail;
        p->info.name = in_name.GetAsciiString();
        return CStatus::OK;
    }
    // A menu that belongs to a plug-in item stores the text in that item and leaves the object's
    // name alone.
    if (o->item && (o->kind & kind::Menu)) {
        o->item->menuName = in_name.GetAsciiString();
        return CStatus::OK;
    }
    o->name = in_name.GetAsciiString();
    return CStatus::OK;
}

CString SIObject::GetFullName() const {
    Object* o = Resolve(*this);
    return o ? CString(RT().objects.FullName(*o).c_str()) : CString();
}

CString SIObject::GetType() const {
    Object* o = Resolve(*this);
    return o ? CString(o->type.c_str()) : CString();
}

CRef SIObject::GetParent() const {
    Object* o = Resolve(*this);
    return o ? RefOf(o->parent) : CRef();
}

// An invalid handle equals nothing, even when the references match.
bool SIObject::IsEqualTo(const CRef& in_ref) const { return IsValid() && GetRef() == in_ref; }

CRefArray SIObject::GetNestedObjects() const {
    CRefArray out;
    Object* o = Resolve(*this);
    if (!o) return out;
    // A primitive lists the operators on its stack in place of its children, leaving out ids that
    // no longer resolve.
    if (o->primitive) {
        for (std::uint64_t id : o->primitive->stack)
            if (RT().objects.Find(id)) out.Add(RefOf(id));
        return out;
    }
    // Children of these kinds are left out of the result; parameters have their own accessor.
    const std::uint32_t hidden = kind::Parameter | kind::Port | kind::Context | kind::OperatorContext | kind::Geometry;
    for (std::uint64_t id : o->children) {
        Object* c = RT().objects.Find(id);
        if (c && (c->kind & hidden) == 0) out.Add(RefOf(id));
    }
    return out;
}

SIMSDK_DEFINE_VIEW(ProjectItem, SIObject, class_id::ProjectItem)

CStatus ProjectItem::PutCapabilityFlag(siCapabilities in_capability, bool in_bVal) {
    Object* o = Resolve(*this);
    if (!o) return CStatus::Fail;
    // Only the bits given are touched: with flags 5, clearing 4 leaves 1.
    if (in_bVal) o->capabilities |= static_cast<LONG>(in_capability);
    else o->capabilities &= ~static_cast<LONG>(in_capability);
    return CStatus::OK;
}

siCapabilities ProjectItem::GetCapabilities() const {
    Object* o = Resolve(*this);
    return static_cast<siCapabilities>(o ? o->capabilities : 0);
}

// One family is known, so any other name gives false whatever the object is.
bool ProjectItem::BelongsTo(const CString& in_family) const {
    Object* o = Resolve(*this);
    return o && in_family == CString(siOperatorFamily) && (o->kind & kind::OperatorFamily) != 0;
}

CString ProjectItem::GetFamilies() const {
    Object* o = Resolve(*this);
    return (o && (o->kind & kind::OperatorFamily) != 0) ? CString(siOperatorFamily) : CString();
}

namespace {
// The parameters of the view's object, into the view's own list; an invalid view gives an empty list.
CParameterRefArray& FillParameters(const CBase& view, CParameterRefArray& list) {
    // Cleared before the lookup, so repeated calls do not pile up entries and an invalid view does
    // not keep old ones.
    list.Clear();
    Object* o = Resolve(view);
    if (!o) return list;
    for (std::uint64_t id : o->children) {
        Object* c = RT().objects.Find(id);
        if (c && (c->kind & kind::Parameter)) list.Add(RefOf(id));
    }
    return list;
}
}  // namespace

// The result is this view's own list, refilled on every call, so a reference held from an earlier
// call changes with it. Copy it to keep it.
CParameterRefArray& ProjectItem::GetParameters() const { return FillParameters(*this, m_paramArray); }

Parameter ProjectItem::GetParameter(const CString& in_scriptName) const {
    Object* o = Resolve(*this);
    if (!o) return Parameter();
    // The kind restricts the search to parameters, so a child of another kind does not answer to
    // the name.
    Object* p = RT().objects.Child(*o, in_scriptName.GetAsciiString(), kind::Parameter);
    return p ? Parameter(RefOf(p->id)) : Parameter();
}

CValue ProjectItem::GetParameterValue(const CString& in_scriptName, double in_dFrame) const {
    return GetParameter(in_scriptName).GetValue(in_dFrame);
}

#define SIMSDK_PUT_PARAMETER_VALUE(T)                                                                      \
    CStatus ProjectItem::PutParameterValue(const CString& in_scriptName, T in_val, double in_dFrame) { \
        Parameter parameter = GetParameter(in_scriptName);                                              \
        return parameter.IsValid() ? parameter.PutValue(CValue(in_val), in_dFrame) : CStatus::Fail;    \
    }
SIMSDK_PUT_PARAMETER_VALUE(bool)
SIMSDK_PUT_PARAMETER_VALUE(double)
SIMSDK_PUT_PARAMETER_VALUE(float)
SIMSDK_PUT_PARAMETER_VALUE(short)
SIMSDK_PUT_PARAMETER_VALUE(LONG)
SIMSDK_PUT_PARAMETER_VALUE(LLONG)
SIMSDK_PUT_PARAMETER_VALUE(const CValue&)
SIMSDK_PUT_PARAMETER_VALUE(const CRef&)
SIMSDK_PUT_PARAMETER_VALUE(const CString&)
#undef SIMSDK_PUT_PARAMETER_VALUE

X3DObject ProjectItem::GetParent3DObject() const {
    Object* o = Resolve(*this);
    // The host does not answer this while an operator evaluates.
    if (!o || RT().active != nullptr) return X3DObject();
    // The climb starts at the parent, so a 3D object does not return itself but the nearest one
    // above it.
    for (Object* up = RT().objects.Find(o->parent); up; up = RT().objects.Find(up->parent))
        if (up->kind & kind::X3DObject) return X3DObject(RefOf(up->id));
    return X3DObject();
}

CRef ProjectItem::AddCustomOp(const CString& in_type, const CRefArray& in_inputs, const CString& in_name,
                              siConstructionMode in_mode, CStatus* out_status) {
    CRef created;
    const CStatus status = simhost::Host::Get().AddCustomOperator(in_type.GetAsciiString(), GetRef(), in_inputs,
                                                                  in_name.GetAsciiString(), in_mode, &created);
    // The status is optional; without it, an empty returned reference is the caller's only sign of
    // failure.
    if (out_status) *out_status = status;
    return created;
}

SIMSDK_DEFINE_VIEW(Parameter, SIObject, siParameterID)

namespace {
// Null both for an invalid view and for an object that carries no parameter data, so callers need
// a single test.
simhost::detail::ParameterData* ParameterOf(const CBase& view) {
    Object* o = Resolve(view);
    return o ? o->parameter.get() : nullptr;
}
}  // namespace

// The frame is ignored: a parameter has one value for all times.
CValue Parameter::GetValue(double) const {
    const simhost::detail::ParameterData* p = ParameterOf(*this);
    return p ? p->value : CValue();
}

CStatus Parameter::PutValue(const CValue& in_val, double) {
    simhost::detail::ParameterData* p = ParameterOf(*this);
    if (!p) return CStatus::Fail;
    // The value is stored with the type it arrives in; nothing converts it to the type held
    // before.
    p->value = in_val;
    // A changed primitive parameter makes the primitive's stack due for evaluation.
    if (Object* owner = RT().objects.Find(Resolve(*this)->owner))
        if (owner->primitive) owner->primitive->dirty = true;
    return CStatus::OK;
}

CStatus Parameter::PutCapabilityFlag(siCapabilities in_capability, bool in_bVal) {
    simhost::detail::ParameterData* p = ParameterOf(*this);
    if (!p) return CStatus::Fail;
    // These flags belong to the parameter data and are separate from the capabilities ProjectItem
    // keeps on the object.
    if (in_bVal) p->flags |= static_cast<LONG>(in_capability);
    else p->flags &= ~static_cast<LONG>(in_capability);
    return CStatus::OK;
}

LONG Parameter::GetCapabilities() const {
    const simhost::detail::ParameterData* p = ParameterOf(*this);
    return p ? p->flags : 0;
}

CString Parameter::GetScriptName() const {
    Object* o = Resolve(*this);
    return o ? CString(o->name.c_str()) : CString();
}

CSIObjectRefArray::CSIObjectRefArray() {}
CSIObjectRefArray::CSIObjectRefArray(const CSIObjectRefArray& in_array) : CRefArray(in_array) {}
CSIObjectRefArray::~CSIObjectRefArray() {}
CSIObjectRefArray& CSIObjectRefArray::operator=(const CSIObjectRefArray& in_array) {
    CRefArray::operator=(in_array);
    return *this;
}

CParameterRefArray::CParameterRefArray() : m_pIndices(nullptr) {}
// The references are copied, but the index pointer starts as null and is not shared with the
// source.
CParameterRefArray::CParameterRefArray(const CParameterRefArray& in_array) : CRefArray(in_array), m_pIndices(nullptr) {}
CParameterRefArray::~CParameterRefArray() {}
CParameterRefArray& CParameterRefArray::operator=(const CParameterRefArray& in_array) {
    CRefArray::operator=(in_array);
    return *this;
}

// The list holds its references only: lookups by script name read them, so nothing else to keep.
void CParameterRefArray::Add(const CRef& in_item) { CRefArray::Add(in_item); }

// Searches in list order and returns the first exact, case-sensitive match. Entries that no longer
// resolve to a parameter are skipped.
CRef CParameterRefArray::GetItem(const CString& in_scriptName) const {
    for (LONG i = 0; i < GetCount(); ++i) {
        const CRef& r = (*this)[i];
        Object* o = RT().objects.Find(r, kind::Parameter);
        if (o && CString(o->name.c_str()) == in_scriptName) return r;
    }
    return CRef();
}

CValue CParameterRefArray::GetValue(const CString& in_scriptName, double in_dFrame) const {
    // A name that is not found gives an empty value, just as a parameter without data does.
    return Parameter(GetItem(in_scriptName)).GetValue(in_dFrame);
}

CValue CParameterRefArray::GetValue(LONG in_index, double in_dFrame) const {
    // Naming the base class selects its lookup by index instead of the search by name above.
    return Parameter(CRefArray::GetItem(in_index)).GetValue(in_dFrame);
}

CStatus CParameterRefArray::PutValue(const CString& in_scriptName, const CValue& in_val, double in_dFrame) {
    // An unknown name leads to an empty handle, so the call returns Fail and changes nothing.
    return Parameter(GetItem(in_scriptName)).PutValue(in_val, in_dFrame);
}

CStatus CParameterRefArray::PutValue(LONG in_index, const CValue& in_val, double in_dFrame) {
    return Parameter(CRefArray::GetItem(in_index)).PutValue(in_val, in_dFrame);
}

}  // namespace XSI
