// The members every view class declares alike, and the lookup of a view's object.
#pragma once
#include "class_ids.h"
#include "runtime.h"
#include "sdk_access.h"

namespace simhost {
namespace detail {

// The view's object when it exists and is of the view's kind.
inline Object* Resolve(const XSI::CBase& view) {
    return RT().objects.Find(view.GetRef(), KindsOfClass(view.GetClassID()));
}

}  // namespace detail
}  // namespace simhost

#define SIMSDK_DEFINE_VIEW(X, Base, ClassId)                                        \
    X::X() {}                                                                       \
    X::~X() {}                                                                      \
    X::X(const CRef& in_ref) { SetObject(in_ref); }                                 \
    X::X(const X& in_obj) : Base() { SetObject(in_obj.GetRef()); }                 \
    bool X::IsA(siClassID in_classID) const { return CBase::IsA(in_classID); }      \
    siClassID X::GetClassID() const { return ClassId; }                             \
    X& X::operator=(const X& in_obj) { SetObject(in_obj.GetRef()); return *this; }  \
    X& X::operator=(const CRef& in_ref) { SetObject(in_ref); return *this; }
