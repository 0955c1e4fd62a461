// The real SDK's class layouts as object code compiled against its headers depends on them: size,
// alignment, polymorphism, bases, which copies are trivial and that no class can be moved cheaply.
// Compiled (syntax only) against a set of SDK headers; any difference fails the compile.
#include <cstddef>
#include <type_traits>

#include "host/sdk.h"

namespace {

using namespace XSI;
using namespace XSI::MATH;

// Checks at compile time that the SDK classes have the layouts and traits that separately built
// object code relies on. Shaped tests size, alignment and the presence of virtual functions
// together, expecting alignment 4 for a 4-byte class and 8 for the others. Family and the copy
// check apply such tests to whole lists of classes, and the last group finds out which list class
// declares a given member. Nothing here runs: the result is either a clean compile or a failed
// static_assert.
template <class T, std::size_t Size, bool Polymorphic>
constexpr bool Shaped() {
    return sizeof(T) == Size && alignof(T) == (Size == 4 ? 4 : 8) && std::is_polymorphic<T>::value == Polymorphic;
}

// The value classes.
static_assert(Shaped<CStatus, 4, false>(), "CStatus");
// 16 bytes here are a vptr and 8 bytes of data; CStringArray has no vptr and stays at 8.
static_assert(Shaped<CString, 16, true>(), "CString");
static_assert(Shaped<CStringArray, 8, false>(), "CStringArray");
static_assert(Shaped<CRef, 8, false>(), "CRef");
static_assert(Shaped<CRefArray, 24, true>(), "CRefArray");
static_assert(Shaped<CValue, 24, true>(), "CValue");
static_assert(Shaped<CValueArray, 8, false>(), "CValueArray");
static_assert(Shaped<CLongArray, 8, false>(), "CLongArray");
static_assert(Shaped<CDoubleArray, 8, false>(), "CDoubleArray");
static_assert(Shaped<CTime, 8, false>(), "CTime");
// The sizes count the doubles: 3 x 8 = 24 here, 4 x 8 = 32 for CQuaternion and 16 x 8 = 128 for
// CMatrix4.
static_assert(Shaped<CVector3, 24, false>(), "CVector3");
static_assert(Shaped<CVector3Array, 8, false>(), "CVector3Array");
static_assert(Shaped<CQuaternion, 32, false>(), "CQuaternion");
static_assert(Shaped<CMatrix4, 128, false>(), "CMatrix4");
static_assert(Shaped<CTransformation, 8, false>(), "CTransformation");
// These two are 8 bytes larger than the 24-byte CRefArray they derive from, so they must not be
// treated as elements of a plain CRefArray array, whose stride is 24.
static_assert(Shaped<CParameterRefArray, 32, true>(), "CParameterRefArray");
static_assert(Shaped<CPointRefArray, 32, true>(), "CPointRefArray");
static_assert(Shaped<CClusterPropertyElementArray, 24, true>(), "CClusterPropertyElementArray");
static_assert(std::is_base_of<CRefArray, CParameterRefArray>::value, "CParameterRefArray is a CRefArray");
static_assert(std::is_base_of<CRefArray, CPointRefArray>::value, "CPointRefArray is a CRefArray");
// LONG must be 32 bits even where the built-in long has 64, or signatures and the union in CValue
// would change.
static_assert(sizeof(LONG) == 4 && sizeof(CStatus::Code) == 4 && sizeof(CValue::DataType) == 4, "32-bit LONG and enums");

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// Callers access m_u and m_t directly, so their offsets are compiled into object code: the union
// follows the 8-byte vptr and the tag follows the union. CValue is not a standard-layout class,
// for which offsetof is only conditionally supported; hence the suppressed warning.
static_assert(offsetof(CValue, m_u) == 8 && sizeof(CValue::m_u) == 8 && offsetof(CValue, m_t) == 16, "CValue's public members");
#pragma GCC diagnostic pop

// The one trivially copyable class; every other copy is user code, and with no move operations
// declared a move is that copy (so never nothrow).
static_assert(std::is_trivially_copyable<CStatus>::value, "CStatus copies trivially");
// The fold joins the checks for all the classes with &&, so one class that fails makes the result
// false. The error message does not name that class; splitting the list finds it.
template <class... T>
constexpr bool NoneTriviallyCopyableOrNothrowMovable() {
    // A copy constructor not marked noexcept also serves moves, which makes the nothrow traits
    // false. Adding a noexcept move, or defaulting the copy of a class with trivial members, would
    // trip this check.
    return (... && (!std::is_trivially_copyable<T>::value && !std::is_nothrow_move_constructible<T>::value &&
                    !std::is_nothrow_move_assignable<T>::value));
}
static_assert(NoneTriviallyCopyableOrNothrowMovable<CString, CStringArray, CRef, CRefArray, CValue, CValueArray, CLongArray,
                                                     CDoubleArray, CTime, CVector3, CVector3Array, CQuaternion, CMatrix4,
                                                     CTransformation, CParameterRefArray, CPointRefArray,
                                                     CClusterPropertyElementArray>(),
              "copies and moves of the value classes are user code");
// Without a virtual destructor, deleting a derived object through a pointer to one of these would
// be undefined behaviour.
static_assert(std::has_virtual_destructor<CString>::value && std::has_virtual_destructor<CValue>::value &&
                  std::has_virtual_destructor<CRefArray>::value &&
                  std::has_virtual_destructor<CClusterPropertyElementArray>::value,
              "virtual destructors");

// CBase and the scene classes: 16 bytes (vptr and CRef), 48 from ProjectItem and Parameter on
// (their parameter cache).
static_assert(std::is_abstract<CBase>::value && Shaped<CBase, 16, true>(), "CBase");
// Tests the listed classes against one base and one size. The base itself is not measured, which
// is why ProjectItem and Parameter get a Shaped check of their own.
template <class Base, std::size_t Size, class... T>
constexpr bool Family() {
    return (... && (std::is_base_of<Base, T>::value && Shaped<T, Size, true>() && std::has_virtual_destructor<T>::value &&
                    !std::is_nothrow_move_constructible<T>::value));
}
static_assert(Family<CBase, 16, SIObject, Context, Selection, OperatorContext>(), "16-byte CBase classes");
// The same 16 bytes as SIObject, so these subclasses add no data members of their own.
static_assert(Family<SIObject, 16, Geometry, Port, Application, PluginRegistrar, PluginItem, Command, UIObject, MenuItem, Menu>(),
              "16-byte SIObject classes");
static_assert(Family<ProjectItem, 48, SceneItem, Property, Primitive, Operator, X3DObject, ClusterProperty, Kinematics,
                     StaticKinematicState, EnvelopeWeight, CustomOperator, Envelope>(),
              "48-byte ProjectItem classes");
static_assert(Shaped<ProjectItem, 48, true>() && std::is_base_of<SIObject, ProjectItem>::value, "ProjectItem");
// Parameter has the same 48 bytes as ProjectItem but is a separate branch under SIObject; equal
// size does not make one convertible to the other.
static_assert(Family<Parameter, 48, KinematicState>() && Shaped<Parameter, 48, true>() &&
                  std::is_base_of<SIObject, Parameter>::value && !std::is_base_of<ProjectItem, Parameter>::value,
              "Parameter and KinematicState");
// Family only proves descent from the root of each group. These checks pin the steps between, for
// example that X3DObject reaches ProjectItem through SceneItem.
static_assert(std::is_base_of<Context, OperatorContext>::value && std::is_base_of<UIObject, MenuItem>::value &&
                  std::is_base_of<MenuItem, Menu>::value && std::is_base_of<SceneItem, X3DObject>::value &&
                  std::is_base_of<Property, ClusterProperty>::value && std::is_base_of<Property, Kinematics>::value &&
                  std::is_base_of<Property, StaticKinematicState>::value &&
                  std::is_base_of<ClusterProperty, EnvelopeWeight>::value &&
                  std::is_base_of<Operator, CustomOperator>::value && std::is_base_of<Operator, Envelope>::value,
              "bases");

// Behaviour the signatures show: these setters answer nothing.
static_assert(std::is_void<decltype(std::declval<CTransformation&>().SetMatrix4(std::declval<const CMatrix4&>()))>::value &&
                  std::is_void<decltype(std::declval<CMatrix4&>().TransposeInPlace())>::value &&
                  std::is_void<decltype(std::declval<CMatrix4&>().Set(std::declval<const double (&)[4][4]>()))>::value,
              "void setters");
// Rules out implicit conversion as well as direct construction from a LONG.
static_assert(!std::is_constructible<CParameterRefArray, LONG>::value, "no CParameterRefArray from a size");

// The virtual members each list class declares itself (so overrides in the slots of CRefArray's
// vtable): the class a member pointer's deduction names is the one that declares the member.
template <class C> C DeclaringClassOfItemAt(CRef (C::*)(LONG) const);
// GetItem is overloaded, and the parameter type written here picks the version taking a name. A
// changed return type or a lost const makes deduction fail, which also stops the compile.
template <class C> C DeclaringClassOfItemNamed(CRef (C::*)(const CString&) const);
template <class C> C DeclaringClassOfAdd(void (C::*)(const CRef&));
template <class C> C DeclaringClassOfCount(LONG (C::*)() const);
template <class C> C DeclaringClassOfIsValid(bool (C::*)() const);
static_assert(std::is_same<decltype(DeclaringClassOfItemAt(&CPointRefArray::GetItem)), CPointRefArray>::value &&
                  std::is_same<decltype(DeclaringClassOfItemNamed(&CPointRefArray::GetItem)), CPointRefArray>::value &&
                  std::is_same<decltype(DeclaringClassOfCount(&CPointRefArray::GetCount)), CPointRefArray>::value &&
                  std::is_same<decltype(DeclaringClassOfIsValid(&CPointRefArray::IsValid)), CPointRefArray>::value &&
                  std::is_same<decltype(DeclaringClassOfAdd(&CPointRefArray::Add)), CRefArray>::value,
              "CPointRefArray overrides both GetItem, GetCount and IsValid, and inherits Add");
// The opposite pattern to CPointRefArray: Add is its own here, while GetCount comes from
// CRefArray. GetItem by index is not checked for this class.
static_assert(std::is_same<decltype(DeclaringClassOfItemNamed(&CParameterRefArray::GetItem)), CParameterRefArray>::value &&
                  std::is_same<decltype(DeclaringClassOfAdd(&CParameterRefArray::Add)), CParameterRefArray>::value &&
                  std::is_same<decltype(DeclaringClassOfCount(&CParameterRefArray::GetCount)), CRefArray>::value,
              "CParameterRefArray overrides GetItem by name and Add");

}  // namespace
