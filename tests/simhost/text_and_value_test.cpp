// CString conversions and splitting, CValue conversions, CStatus descriptions.
#include <gtest/gtest.h>
#include "simhost/host.h"

namespace simhost_test {
namespace {

using namespace XSI;
using namespace XSI::MATH;

// Feeds small literals to the SDK's string, value, status and time types and compares what comes
// out, so each expectation records a conversion rule that other code may rely on. Parts sends text
// through CString and Split and brings the pieces back as standard strings, so a whole list can be
// compared at once. The tests share no state and can run in any order.
std::vector<std::string> Parts(const char* text, const char* separator) {
    CStringArray parts = CString(text).Split(CString(separator));
    std::vector<std::string> out;
    for (LONG i = 0; i < parts.GetCount(); ++i) out.push_back(parts[i].GetAsciiString());
    return out;
}

// Text with n separators gives n + 1 parts, empty ones included: ".a." has two separators and
// three parts, and empty text has none and gives one empty part.
TEST(Text, SplitKeepsEmptyComponents) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Parts("A.B.kine.global", "."), (V{"A", "B", "kine", "global"}));
    EXPECT_EQ(Parts("a..b", "."), (V{"a", "", "b"}));
    EXPECT_EQ(Parts(".a.", "."), (V{"", "a", ""}));
    EXPECT_EQ(Parts("", "."), (V{""}));
    EXPECT_EQ(Parts("abc", "."), (V{"abc"}));
    // The separator is matched as a whole. Splitting at each colon would give an empty part
    // between a and b.
    EXPECT_EQ(Parts("a::b", "::"), (V{"a", "b"}));
}

TEST(Text, ConvertsBetweenUtf8AndWide) {
    const char* utf8 = "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x99\x82";  // "Grüß € 🙂"
    CString s(utf8);
    // Length counts wchar_t units: 🙂 is one where wchar_t has 32 bits, a surrogate pair in UTF-16.
    if (sizeof(wchar_t) == 2) {
        // The seven characters before the emoji take one unit each, indices 0 to 6, so the
        // surrogate pair sits at 7 and 8.
        ASSERT_EQ(s.Length(), 9u);
        // U+1F642 less 0x10000 is 0xF642. Its upper ten bits, 0x3D, are added to 0xD800, and its
        // lower ten, 0x242, to 0xDC00.
        EXPECT_EQ(static_cast<unsigned>(s.GetWideString()[7]), 0xD83Du);
        EXPECT_EQ(static_cast<unsigned>(s.GetWideString()[8]), 0xDE42u);
    } else {
        EXPECT_EQ(s.Length(), 8u);
    }
    EXPECT_STREQ(s.GetAsciiString(), utf8);
    EXPECT_EQ(CString(L"Gr\u00FC\u00DF \u20AC \U0001F642"), s);
    EXPECT_STREQ(s.GetWideString(), L"Gr\u00FC\u00DF \u20AC \U0001F642");
    // The byte 0xFF cannot occur in UTF-8. It becomes one replacement character and the text on
    // both sides is kept.
    EXPECT_STREQ(CString("bad \xFF end").GetWideString(), L"bad \uFFFD end");
    // A lone surrogate is no text: it becomes the replacement character in UTF-8.
    const wchar_t lone[] = {L'a', static_cast<wchar_t>(0xD83D), L'b', 0};
    // The literal is in two pieces because a b right after \xBD would be read as one more hex
    // digit.
    EXPECT_STREQ(CString(lone).GetAsciiString(), "a\xEF\xBF\xBD" "b");
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
}

TEST(Text, EqualNoCaseComparesAsciiLettersOnly) {
    EXPECT_TRUE(CString("ANIMATION").IsEqualNoCase(CString("Animation")));
    EXPECT_FALSE(CString("Animation2").IsEqualNoCase(CString("Animation")));
    EXPECT_FALSE(CString("VorlaneOp") == CString("vorlaneop"));
}

TEST(Value, ConversionsBetweenTypes) {
    EXPECT_EQ(CValue(LONG(1)).GetAsText(), CString("1"));
    EXPECT_EQ(CValue(-42).GetAsText(), CString("-42"));
    EXPECT_EQ(CValue(0.5).GetAsText(), CString("0.5"));
    // 0.1 has no exact double, so the text must be the short form and not a long run of digits.
    EXPECT_EQ(CValue(0.1).GetAsText(), CString("0.1"));
    EXPECT_EQ(CValue(true).GetAsText(), CString("true"));
    EXPECT_EQ(CValue(LONG(1)).m_t, CValue::siInt4);
    EXPECT_EQ(static_cast<LONG>(CValue(true)), 1);
    // The fraction is cut off, not rounded.
    EXPECT_EQ(static_cast<LONG>(CValue(2.9)), 2);
    EXPECT_EQ(static_cast<LONG>(CValue("17")), 17);
    EXPECT_TRUE(static_cast<bool>(CValue(5)));
    EXPECT_FALSE(static_cast<bool>(CValue(0)));
    EXPECT_DOUBLE_EQ(static_cast<double>(CValue(3)), 3.0);
    EXPECT_EQ(static_cast<CString>(CValue(L"wide")), CString("wide"));
    EXPECT_TRUE(CValue().IsEmpty());
    EXPECT_TRUE(CValue().GetAsText().IsEmpty());
    // A number is not taken for an address: 3 converts to a null pointer.
    EXPECT_EQ(static_cast<void*>(CValue(3)), nullptr);
    int x = 0;
    EXPECT_EQ(static_cast<void*>(CValue(static_cast<void*>(&x))), &x);
    EXPECT_EQ(CValue(static_cast<void*>(nullptr)).m_t, CValue::siPtr);
}

TEST(Value, ArraysAndReferences) {
    // These ids name no object in this test. The array conversions carry such references along
    // unchanged all the same.
    CRef a = simhost::RefOfId(5), b = simhost::RefOfId(9);
    CRefArray refs;
    refs.Add(a);
    refs.Add(b);
    CValueArray values = CValue(refs);
    ASSERT_EQ(values.GetCount(), 2);
    EXPECT_EQ(static_cast<CRef>(values[1]), b);
    CRefArray back = CValue(values);
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back[0], a);
    // A reference gives a one-element array only while it names an object.
    EXPECT_EQ(static_cast<CRefArray>(CValue(a)).GetCount(), 0);
    EXPECT_EQ(static_cast<CRefArray>(CValue(Application().GetRef())).GetCount(), 1);
    EXPECT_EQ(static_cast<CRefArray>(CValue(3)).GetCount(), 0);
    EXPECT_EQ(CValue(values), CValue(values));
    // The type is part of equality, so an integer 1 and a double 1.0 differ although they convert
    // to the same number.
    EXPECT_NE(CValue(1), CValue(1.0));
    EXPECT_NE(CValue(values), CValue(CValueArray()));
    // A copy's array is its own, though the conversion hands out a changeable reference.
    const CValue original(values);
    const CValue copy = original;
    // If the two values shared one array, the original would now count three elements.
    static_cast<CValueArray&>(copy).Add(CValue(LONG(1)));
    EXPECT_EQ(static_cast<CValueArray&>(original).GetCount(), 2);
}

// Succeeded is wider than a comparison with OK: False has code 1 and still passes.
TEST(Status, FalseCountsAsSuccess) {
    EXPECT_TRUE(CStatus(CStatus::OK).Succeeded());
    EXPECT_TRUE(CStatus(CStatus::False).Succeeded());
    EXPECT_FALSE(CStatus(CStatus::Fail).Succeeded());
    EXPECT_EQ(CStatus(LONG(1)), CStatus::False);  // a LONG converts implicitly
}

// Expected values are computed from the reported frame rate, so they hold at whatever rate the
// host uses. At 24 frames per second, 48 frames would be 2 s and 500 ms would be 12 frames.
TEST(Time, FramesByDefaultAndOtherUnitsAtTheHostsRate) {
    CTime t(48.0);
    EXPECT_EQ(t.GetTime(), 48.0);
    EXPECT_EQ(t.GetTime(CTime::Frames), 48.0);
    EXPECT_DOUBLE_EQ(t.GetTime(CTime::Seconds), 48.0 / t.GetFrameRate());
    t.PutTime(500.0, CTime::Milliseconds);
    EXPECT_DOUBLE_EQ(t.GetTime(), 0.5 * t.GetFrameRate());
}

TEST(Status, DescriptionNamesTheCode) {
    EXPECT_EQ(CStatus(CStatus::InvalidArgument).GetDescription(), CString("Invalid argument (0x80070057)"));
    EXPECT_EQ(CStatus(CStatus::Fail).GetDescription(), CString("Unspecified failure (0x80004005)"));
    // An unknown code still gets a description, with the number padded to eight hex digits.
    EXPECT_EQ(CStatus(0x1234u).GetDescription(), CString("Unknown error (0x00001234)"));
}

}  // namespace
}  // namespace simhost_test
