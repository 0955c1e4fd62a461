// The SDK classes have the host's layouts: object code compiled against the host's own headers
// passes them by value, embeds them and indexes their vtables as these checks state.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <type_traits>

#include "simhost/sdk_headers.h"

namespace simhost_test {
namespace {

using namespace XSI;
using namespace XSI::MATH;

// Pins down sizes, alignment, copy behaviour, overrides and member offsets of the SDK classes.
// Nearly all of it is static_assert, so a mismatch stops the compile; only the member offsets need
// objects and are checked in the test at the end. The sizes assume 8-byte pointers and build on
// each other: a vptr and a CRef make the 16 bytes of CBase, and a parameter list of 32 more makes
// the 48 of the larger items. A change to one class can therefore fail the checks of those that
// contain or derive from it.
template <class T, std::size_t Size, bool Polymorphic>
constexpr bool Layout() {
    return sizeof(T) == Size && alignof(T) == 8 && std::is_polymorphic<T>::value == Polymorphic;
}

// Written out because the Layout helper demands an alignment of 8, and CStatus has 4.
static_assert(sizeof(CStatus) == 4 && alignof(CStatus) == 4 && std::is_trivially_copyable<CStatus>::value, "CStatus");
static_assert(Layout<CString, 16, true>(), "CString: vptr and one pointer");
// No vptr here: a virtual function added to one of these arrays would double its size to 16.
static_assert(Layout<CStringArray, 8, false>() && Layout<CValueArray, 8, false>() && Layout<CLongArray, 8, false>() &&
                  Layout<CDoubleArray, 8, false>() && Layout<CVector3Array, 8, false>(),
              "the arrays: one pointer");
static_assert(Layout<CRef, 8, false>(), "CRef: one pointer");
// 8 for the vptr, 8 for the LONG with its padding and 8 for the pointer make 24.
static_assert(Layout<CRefArray, 24, true>(), "CRefArray: vptr, LONG, pointer");
// The type is padded to 8 bytes, giving 8 + 8 + 8 = 24. The test at the end checks the offsets of
// payload and type.
static_assert(Layout<CValue, 24, true>(), "CValue: vptr, payload, type");
// Size alone isn't enough. Under common C++ ABIs a class with a non-trivial copy or destructor is
// passed by address, while a trivial one of 8 bytes can go in a register. Defaulting these members
// in the class would keep the size but change how calls pass it.
static_assert(Layout<CTime, 8, false>() && !std::is_trivially_copyable<CTime>::value, "CTime: opaque");
static_assert(Layout<CTransformation, 8, false>() && !std::is_trivially_copyable<CTransformation>::value,
              "CTransformation: opaque");
// Plain doubles with nothing added: 3 × 8 = 24, 4 × 8 = 32 and 16 × 8 = 128.
static_assert(Layout<CVector3, 24, false>() && Layout<CQuaternion, 32, false>() && Layout<CMatrix4, 128, false>(),
              "the math values");
static_assert(!std::is_trivially_copyable<CVector3>::value && !std::is_trivially_copyable<CQuaternion>::value &&
                  !std::is_trivially_copyable<CMatrix4>::value,
              "the math values have user-provided copies and destructors");
// The 24 bytes of CRefArray and one pointer of 8.
static_assert(Layout<CParameterRefArray, 32, true>() && Layout<CPointRefArray, 32, true>(),
              "CRefArray and one pointer");
static_assert(Layout<CClusterPropertyElementArray, 24, true>(), "CClusterPropertyElementArray: vptr, pointer, flag");
// An abstract class still has a size, although only classes derived from it can be created.
static_assert(std::is_abstract<CBase>::value && sizeof(CBase) == 16, "CBase: vptr and CRef");
// A data member added to one of these would break its size check; a new virtual function would
// not, since the vptr is already counted.
static_assert(sizeof(SIObject) == 16 && sizeof(Geometry) == 16 && sizeof(Port) == 16 && sizeof(Application) == 16 &&
                  sizeof(PluginRegistrar) == 16 && sizeof(PluginItem) == 16 && sizeof(Command) == 16 &&
                  sizeof(UIObject) == 16 && sizeof(MenuItem) == 16 && sizeof(Menu) == 16 && sizeof(Context) == 16 &&
                  sizeof(Selection) == 16 && sizeof(OperatorContext) == 16,
              "the classes that add nothing to CBase");
// 16 bytes of CBase leave 32, which is the size of CParameterRefArray.
static_assert(sizeof(ProjectItem) == 48 && sizeof(SceneItem) == 48 && sizeof(Property) == 48 && sizeof(Primitive) == 48 &&
                  sizeof(Operator) == 48 && sizeof(X3DObject) == 48 && sizeof(ClusterProperty) == 48 &&
                  sizeof(Kinematics) == 48 && sizeof(StaticKinematicState) == 48 && sizeof(EnvelopeWeight) == 48 &&
                  sizeof(CustomOperator) == 48 && sizeof(Envelope) == 48 && sizeof(Parameter) == 48 &&
                  sizeof(KinematicState) == 48,
              "the classes with their own parameter list");
// No move operations: a move is a copy, which may throw.
static_assert(!std::is_nothrow_move_constructible<CVector3Array>::value && !std::is_nothrow_move_constructible<CValue>::value &&
                  !std::is_nothrow_move_constructible<CRefArray>::value && !std::is_nothrow_move_constructible<CString>::value,
              "copies only");
static_assert(!std::is_constructible<CParameterRefArray, LONG>::value, "no size constructor");

// The virtual members each list class declares itself (so overrides in the slots of CRefArray's
// vtable): the class a member pointer's deduction names is the one that declares the member.
template <class C> C DeclaringClassOfItemAt(CRef (C::*)(LONG) const);
// These templates are declared but never defined, because they appear only inside decltype and are
// never called. The parameter's signature also picks one overload: GetItem needs two helpers, one
// by index and one by name.
template <class C> C DeclaringClassOfItemNamed(CRef (C::*)(const CString&) const);
template <class C> C DeclaringClassOfAdd(void (C::*)(const CRef&));
template <class C> C DeclaringClassOfCount(LONG (C::*)() const);
template <class C> C DeclaringClassOfIsValid(bool (C::*)() const);
// For example, &CPointRefArray::Add has the type of a CRefArray member, because Add is only
// inherited, so C is deduced as CRefArray. For an overridden member, C is CPointRefArray. Dropping
// an override changes the deduced class and fails the check.
static_assert(std::is_same<decltype(DeclaringClassOfItemAt(&CPointRefArray::GetItem)), CPointRefArray>::value &&
                  std::is_same<decltype(DeclaringClassOfItemNamed(&CPointRefArray::GetItem)), CPointRefArray>::value &&
                  std::is_same<decltype(DeclaringClassOfCount(&CPointRefArray::GetCount)), CPointRefArray>::value &&
                  std::is_same<decltype(DeclaringClassOfIsValid(&CPointRefArray::IsValid)), CPointRefArray>::value &&
                  std::is_same<decltype(DeclaringClassOfAdd(&CPointRefArray::Add)), CRefArray>::value,
              "CPointRefArray overrides both GetItem, GetCount and IsValid, and inherits Add");
// GetCount is checked as inherited, so adding an override of it to CParameterRefArray would fail
// here too.
static_assert(std::is_same<decltype(DeclaringClassOfItemNamed(&CParameterRefArray::GetItem)), CParameterRefArray>::value &&
                  std::is_same<decltype(DeclaringClassOfAdd(&CParameterRefArray::Add)), CParameterRefArray>::value &&
                  std::is_same<decltype(DeclaringClassOfCount(&CParameterRefArray::GetCount)), CRefArray>::value,
              "CParameterRefArray overrides GetItem by name and Add");
// declval stands in for an object in an unevaluated expression, so nothing is constructed and no
// setter runs; only the return types are read.
static_assert(std::is_void<decltype(std::declval<CTransformation&>().SetMatrix4(CMatrix4()))>::value &&
                  std::is_void<decltype(std::declval<CMatrix4&>().TransposeInPlace())>::value &&
                  std::is_void<decltype(std::declval<CMatrix4&>().Set(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0))>::value,
              "setters that return nothing");

// The parameter list a ProjectItem or Parameter keeps, seen from a derived class.
struct ItemProbe : ProjectItem {
    // The parameter has the probe's own type because a derived class may reach a protected member
    // only through its own type, not through a plain ProjectItem. The probe adds no data, so the
    // base's offsets are unchanged.
    static std::size_t Offset(const ItemProbe& p) {
        // The distance is taken in bytes on a real object, since offsetof is not guaranteed for
        // classes that aren't standard layout. std::addressof gives the true address even where a
        // class overloads the & operator.
        return static_cast<std::size_t>(reinterpret_cast<const char*>(&p.m_paramArray) - reinterpret_cast<const char*>(std::addressof(p)));
    }
};
struct ParameterProbe : Parameter {
    // The same measurement for Parameter, which is expected to keep its list at the same offset.
    static std::size_t Offset(const ParameterProbe& p) {
        return static_cast<std::size_t>(reinterpret_cast<const char*>(&p.m_paramArray) - reinterpret_cast<const char*>(std::addressof(p)));
    }
};

TEST(SdkLayout, PublicAndProtectedMembersSitWhereTheHostPutsThem) {
    // The explicit LONG decides which type is stored, so both the type tag and the matching
    // payload member can be checked below.
    const CValue value(LONG(7));
    const char* base = reinterpret_cast<const char*>(&value);
    // The payload follows the 8-byte vptr directly, and the type follows the 8-byte payload at 16.
    EXPECT_EQ(reinterpret_cast<const char*>(&value.m_u) - base, 8);
    EXPECT_EQ(reinterpret_cast<const char*>(&value.m_t) - base, 16);
    EXPECT_EQ(value.m_t, CValue::siInt4);
    EXPECT_EQ(value.m_u.lVal, 7);
    // The temporary lives until the end of the full expression, so the reference inside Offset
    // stays valid. 16 is the size of CBase, so the list comes directly after it.
    EXPECT_EQ(ItemProbe::Offset(ItemProbe()), 16u);
    EXPECT_EQ(ParameterProbe::Offset(ParameterProbe()), 16u);
}

}  // namespace
}  // namespace simhost_test
