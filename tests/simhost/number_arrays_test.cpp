// CLongArray and CDoubleArray: resizing with a reset, taking values from memory, appending, text.
#include <gtest/gtest.h>

#include "simhost/host.h"

namespace simhost_test {
namespace {

using namespace XSI;

// Runs one sequence of resizing, attaching, appending and text output on both number array types.
// ResizeAttachAppend carries a single array through all steps, so each step starts from what the
// one before left, and ExpectItems compares its whole content in between.
template <class Array, class T>
void ExpectItems(const Array& a, std::initializer_list<T> items) {
    ASSERT_EQ(a.GetCount(), static_cast<LONG>(items.size()));
    LONG i = 0;
    // The index has already moved on when the message is printed, so a mismatch in the first item
    // reports 1.
    for (T item : items) EXPECT_EQ(a[i++], item) << i;
}

template <class Array, class T>
void ResizeAttachAppend(std::initializer_list<T> three, const char* text) {
    Array a;
    for (T v : three) a.Add(v);
    ASSERT_EQ(a.Resize(5, false), CStatus::OK);  // kept, then zeros
    ExpectItems<Array, T>(a, {*three.begin(), *(three.begin() + 1), *(three.begin() + 2), T(0), T(0)});
    // With the reset flag even the items that would fit are cleared.
    ASSERT_EQ(a.Resize(2, true), CStatus::OK);
    ExpectItems<Array, T>(a, {T(0), T(0)});
    EXPECT_EQ(a.Resize(-1, true), CStatus::InvalidArgument);

    T memory[3] = {*three.begin(), *(three.begin() + 1), *(three.begin() + 2)};
    ASSERT_EQ(a.Attach(memory, 3), CStatus::OK);
    memory[0] = T(9);  // copied: the array keeps what it took
    ExpectItems<Array, T>(a, three);
    EXPECT_EQ(a.GetAsText(), CString(text));
    // Appending an array to itself must stop at the original three items, although the array grows
    // meanwhile.
    ASSERT_EQ(a.Append(a), CStatus::OK);  // itself: doubled
    EXPECT_EQ(a.GetCount(), 6);
    EXPECT_EQ(a[3], *three.begin());
    ASSERT_EQ(a.Attach(nullptr, 0), CStatus::OK);
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_TRUE(a.GetAsText().IsEmpty());
    // Null is accepted only together with a count of 0.
    EXPECT_EQ(a.Attach(nullptr, 2), CStatus::InvalidArgument);
}

TEST(NumberArrays, ResizeAttachAppendAndText) {
    ResizeAttachAppend<CLongArray, LONG>({7, -1, 40}, "7,-1,40");
    ResizeAttachAppend<CDoubleArray, double>({0.5, -2.0, 0.1}, "0.5,-2,0.1");
}

}  // namespace
}  // namespace simhost_test
