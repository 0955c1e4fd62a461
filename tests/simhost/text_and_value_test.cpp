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

TEST(Text, SplitKeepsEmptyComponentsAndTakesASpaceForAnEmptyDelimiter) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Parts("A.B.kine.global", "."), (V{"A", "B", "kine", "global"}));
    EXPECT_EQ(Parts("a..b", "."), (V{"a", "", "b"}));
    EXPECT_EQ(Parts(".a.", "."), (V{"", "a", ""}));
    EXPECT_EQ(Parts("", "."), V{});
    EXPECT_EQ(Parts("", ""), V{});
    EXPECT_EQ(Parts("abc", "."), (V{"abc"}));
    EXPECT_EQ(Parts("a::b", "::"), (V{"a", "b"}));
    EXPECT_EQ(Parts("a b.c", ""), (V{"a", "b.c"}));
}

TEST(Text, FindStringAndGetSubStringAtTheEnds) {
    const CString text("bone.kine.global");  // 16 characters
    struct Find { const char* needle; ULONG offset; ULONG at; };
    for (const Find& c : {Find{"kine", 0, 5}, Find{"kine", 5, 5}, Find{"kine", 6, UINT_MAX}, Find{".", 5, 9},
                          Find{"bone", 0, 0}, Find{"global", 10, 10}, Find{"globalx", 0, UINT_MAX},
                          Find{"", 0, 0}, Find{"", 7, 7}, Find{"", 16, 16}, Find{"", 17, UINT_MAX},
                          Find{"e", 16, UINT_MAX}, Find{"e", UINT_MAX, UINT_MAX}})
        EXPECT_EQ(text.FindString(CString(c.needle), c.offset), c.at) << c.needle << " from " << c.offset;
    EXPECT_EQ(text.FindString(CString("kine")), 5u);  // from the start by default
    EXPECT_EQ(CString().FindString(CString()), 0u);

    struct Sub { ULONG offset, count; const char* part; };
    for (const Sub& c : {Sub{0, 4, "bone"}, Sub{5, 4, "kine"}, Sub{10, UINT_MAX, "global"}, Sub{10, 100, "global"},
                         Sub{15, 1, "l"}, Sub{16, 1, ""}, Sub{17, 3, ""}, Sub{UINT_MAX, UINT_MAX, ""}, Sub{3, 0, ""}})
        EXPECT_EQ(text.GetSubString(c.offset, c.count), CString(c.part)) << c.offset << "+" << c.count;
    EXPECT_EQ(text.GetSubString(), text);
    EXPECT_EQ(text.GetSubString(10), CString("global"));
}

TEST(Text, CharactersCaseAndConcatenationFromTheLeft) {
    const CString text(L"Ab\u00FC");
    EXPECT_EQ(text.GetAt(0), 'A');
    EXPECT_EQ(text.GetAt(2), '?');  // beyond ASCII
    EXPECT_EQ(text.GetAt(3), '\0');
    EXPECT_EQ(text[3], L'\0');
    CString mixed("Mixed Case 42");
    mixed.Lower();
    EXPECT_EQ(mixed, CString("mixed case 42"));
    mixed.Upper();
    EXPECT_EQ(mixed, CString("MIXED CASE 42"));
    EXPECT_EQ('x' + CString("yz"), CString("xyz"));
    EXPECT_EQ(L'x' + CString("yz"), CString("xyz"));
    EXPECT_EQ("ab" + CString("c"), CString("abc"));
    EXPECT_EQ(L"ab" + CString("c"), CString("abc"));
    EXPECT_TRUE(CString("abc") < CString("abd"));
    EXPECT_TRUE(CString("b") > CString("abc"));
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

TEST(Value, EachScalarTypeHasItsKindAndComesBack) {
    struct Case { CValue value; CValue::DataType type; double number; const char* text; };
    for (const Case& c : {Case{CValue(short(-3)), CValue::siInt2, -3.0, "-3"},
                          Case{CValue(static_cast<unsigned short>(65535)), CValue::siInt4, 65535.0, "65535"},
                          Case{CValue(static_cast<signed char>(-5)), CValue::siInt2, -5.0, "-5"},
                          Case{CValue(static_cast<unsigned char>(200)), CValue::siInt2, 200.0, "200"},
                          Case{CValue(ULONG(4000000000u)), CValue::siDouble, 4e9, "4000000000"},
                          Case{CValue(LLONG(1) << 40), CValue::siDouble, 1099511627776.0, "1099511627776"},
                          Case{CValue(0.25f), CValue::siFloat, 0.25, "0.25"},
                          Case{CValue(0.1f), CValue::siFloat, static_cast<double>(0.1f), "0.1"}}) {
        EXPECT_EQ(c.value.m_t, c.type) << c.text;
        EXPECT_EQ(static_cast<double>(c.value), c.number) << c.text;
        EXPECT_EQ(c.value.GetAsText(), CString(c.text));
        EXPECT_EQ(CValue(c.value), c.value) << c.text;
    }
    EXPECT_EQ(static_cast<ULONG>(CValue(ULONG(4000000000u))), 4000000000u);
    EXPECT_EQ(static_cast<LLONG>(CValue(-(LLONG(1) << 40))), -(LLONG(1) << 40));
    EXPECT_EQ(static_cast<ULLONG>(CValue(~ULLONG(0))), ~ULLONG(0));  // 2^64 as a double, back at the end
    EXPECT_EQ(static_cast<float>(CValue(0.25f)), 0.25f);
    // Out of range: the nearest end.
    EXPECT_EQ(static_cast<LONG>(CValue(ULONG(4000000000u))), 2147483647);
    EXPECT_EQ(static_cast<short>(CValue(1e9)), 32767);
    EXPECT_EQ(static_cast<unsigned char>(CValue(-4)), 0);
    EXPECT_EQ(static_cast<signed char>(CValue(short(300))), 127);
    EXPECT_EQ(static_cast<unsigned short>(CValue("70000")), 65535);
    CValue assigned;
    assigned = 0.5f;
    EXPECT_EQ(assigned.m_t, CValue::siFloat);
    assigned = short(2);
    EXPECT_EQ(assigned.m_t, CValue::siInt2);
    EXPECT_TRUE(assigned == short(2));
    EXPECT_FALSE(assigned == LONG(2));  // another type
}

TEST(Value, OrderOfNumbersAndStrings) {
    EXPECT_TRUE(CValue(1) < CValue(2.5));
    EXPECT_TRUE(CValue(short(3)) > CValue(true));
    EXPECT_FALSE(CValue(2.5) < CValue(2.5));
    EXPECT_TRUE(CValue("abc") < CValue("abd"));
    EXPECT_TRUE(CValue("b") > CValue("abc"));
    // A string and a number are not ordered either way.
    EXPECT_FALSE(CValue("1") < CValue(2));
    EXPECT_FALSE(CValue("1") > CValue(2));
    EXPECT_FALSE(CValue() < CValue(1));
}

TEST(Value, VectorsLongArraysAndStringArrays) {
    const CValue vector(CVector3(1.0, -2.0, 0.5));
    EXPECT_EQ(vector.m_t, CValue::siVector3);
    EXPECT_TRUE(static_cast<CVector3>(vector) == CVector3(1.0, -2.0, 0.5));
    EXPECT_EQ(vector.GetAsText(), CString("1,-2,0.5"));
    EXPECT_TRUE(vector == CVector3(1.0, -2.0, 0.5));
    EXPECT_FALSE(vector == CVector3(1.0, -2.0, 0.25));
    EXPECT_TRUE(static_cast<CVector3>(CValue(3)) == CVector3());

    CLongArray longs;
    longs.Add(7);
    longs.Add(-1);
    CValue list(longs);
    EXPECT_EQ(list.m_t, CValue::siLongArray);
    EXPECT_EQ(list.GetAsText(), CString("7,-1"));
    const CValue copy = list;
    static_cast<CLongArray&>(list).Add(9);  // the value's own array
    EXPECT_EQ(static_cast<CLongArray&>(list).GetCount(), 3);
    EXPECT_EQ(static_cast<CLongArray&>(copy).GetCount(), 2);
    EXPECT_NE(copy, list);
    EXPECT_EQ(static_cast<CLongArray&>(CValue(1.5)).GetCount(), 0);

    CStringArray names;
    names.Add(CString("arm"));
    names.Add(CString("hand"));
    const CValue texts(names);
    EXPECT_EQ(texts.m_t, CValue::siArray);
    EXPECT_EQ(texts.GetAsText(), CString("arm,hand"));
    const CStringArray& back = texts;
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back[1], CString("hand"));
    EXPECT_TRUE(texts == names);
    EXPECT_EQ(static_cast<CStringArray&>(CValue(2)).GetCount(), 0);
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

TEST(Time, FramesByDefaultAndOtherUnitsAtTheHostsRate) {
    CTime t(48.0);
    EXPECT_EQ(t.GetTime(), 48.0);
    EXPECT_EQ(t.GetTime(CTime::Frames), 48.0);
    EXPECT_EQ(t.GetFrameRate(), 24.0);  // the scene's format, film
    EXPECT_DOUBLE_EQ(t.GetTime(CTime::Seconds), 2.0);
    t.PutTime(500.0, CTime::Milliseconds);
    EXPECT_DOUBLE_EQ(t.GetTime(), 12.0);
    EXPECT_DOUBLE_EQ(t.GetTime(CTime::Minutes), 0.5 / 60.0);
}

TEST(Time, EachFormatHasItsRate) {
    struct Case { CTime time; double frames, seconds, rate; };
    for (const Case& c : {Case{CTime(30.0, CTime::NTSC), 30.0, 30.0 / 29.97, 29.97},
                          Case{CTime(2.0, CTime::Seconds, CTime::PAL), 50.0, 2.0, 25.0},
                          Case{CTime(1.0, CTime::Minutes, CTime::FILM), 1440.0, 60.0, 24.0},
                          Case{CTime(1.5, CTime::Seconds, CTime::CUSTOM, 10.0), 15.0, 1.5, 10.0},
                          Case{CTime(250.0, CTime::Milliseconds, CTime::CUSTOM, 8.0), 2.0, 0.25, 8.0},
                          Case{CTime(4.0, CTime::CUSTOM), 4.0, 4.0, 1.0},       // one frame a second by default
                          Case{CTime(4.0, CTime::PAL, 60.0), 4.0, 0.16, 25.0}}) {  // the rate is for CUSTOM only
        EXPECT_DOUBLE_EQ(c.time.GetTime(), c.frames);
        EXPECT_DOUBLE_EQ(c.time.GetTime(CTime::Seconds), c.seconds);
        EXPECT_EQ(c.time.GetFrameRate(), c.rate);
    }
    // A copy keeps its format; times of two rates are equal at the same instant.
    CTime pal(25.0, CTime::PAL);
    const CTime copy = pal;
    EXPECT_EQ(copy.GetFrameRate(), 25.0);
    EXPECT_TRUE(CTime(24.0) == pal);
    EXPECT_TRUE(CTime(24.0) != CTime(24.0, CTime::PAL));
    EXPECT_TRUE(pal == 25.0);
    pal = CTime(3.0);
    EXPECT_EQ(pal.GetFrameRate(), 24.0);
}

TEST(Status, DescriptionNamesTheCode) {
    EXPECT_EQ(CStatus(CStatus::InvalidArgument).GetDescription(), CString("Invalid argument (0x80070057)"));
    EXPECT_EQ(CStatus(CStatus::Fail).GetDescription(), CString("Unspecified failure (0x80004005)"));
    // An unknown code still gets a description, with the number padded to eight hex digits.
    EXPECT_EQ(CStatus(0x1234u).GetDescription(), CString("Unknown error (0x00001234)"));
}

}  // namespace
}  // namespace simhost_test
