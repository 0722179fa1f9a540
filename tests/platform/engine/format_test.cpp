// The game's number texts: every pattern the layout uses, rounding half away from zero after
// taking the 32-bit float to 7 significant digits.
#include "platform/engine/format.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct Case {
    float value;
    const char* pattern;
    const char* expected;
};

TEST(Format, PatternsRoundHalfAwayFromZeroAtSevenDigits) {
    const Case cases[] = {
        // "#": whole numbers, nothing for zero
        {0, "#", ""},
        {0.3f, "#", ""},
        {0.5f, "#", "1"},
        {2.5f, "#", "3"},
        {3.49f, "#", "3"},
        {99.6f, "#", "100"},
        {123456789.0f, "#", "123456800"},  // the float's 7 digits, not its binary value
        {1234566.5f, "#", "1234566"},      // a tie at the 7th digit goes to the even one
        {1234567.5f, "#", "1234568"},
        {0.0001234567f, "0.######", "0.000123"},
        {-2.5f, "#", "-3"},
        // "0": zero shows
        {0, "0", "0"},
        {0.4f, "0", "0"},
        {7, "0", "7"},
        {-0.4f, "0", "0"},
        // "0.##": a leading zero, up to two decimals, trailing zeros dropped
        {0, "0.##", "0"},
        {0.5f, "0.##", "0.5"},
        {0.537f, "0.##", "0.54"},
        {0.125f, "0.##", "0.13"},
        {0.005f, "0.##", "0.01"},  // 0.004999999888 as a double, 0.005 at 7 digits
        {0.994f, "0.##", "0.99"},
        {0.996f, "0.##", "1"},
        // "#.##": no leading zero
        {1, "#.##", "1"},
        {1.5f, "#.##", "1.5"},
        {12.345f, "#.##", "12.35"},
        {1.005f, "#.##", "1.01"},
        {999.999f, "#.##", "1000"},
        {0.25f, "#.##", ".25"},
        // literal text around the digits
        {6, "+ #", "+ 6"},
        {0, "+ #", "+ "},
        {10, "- #", "- 10"},
        {2000, " +#", " +2000"},
        {100, "+#", "+100"},
        {2.5f, "+#", "+3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::formatNumber(c.value, c.pattern), c.expected)
            << "value " << c.value << " pattern \"" << c.pattern << "\"";
}

// Where the digits are worked out on integers and where on the decimal text (below 10^-5, from
// 10^7, past six decimals), signs, ties at the last place and the pattern's own zeros.
TEST(Format, EdgesOfTheRoundingAndOfTheSizes) {
    const Case cases[] = {
        // zero and values that round to it carry no sign
        {0, "0.##", "0"},
        {-0.0f, "#", ""},
        {-0.004f, "0.##", "0"},
        {-0.001f, "0.00", "0.00"},
        {-0.4f, "#", ""},
        // negatives
        {-0.005f, "0.##", "-0.01"},
        {-1.25f, "0.##", "-1.25"},
        {-0.5f, "0", "-1"},
        {-12.5f, "+ #", "+ -13"},
        {-1234567.5f, "#", "-1234568"},
        // a tie at the last place shown goes away from zero, read at the float's 7 digits
        {0.015f, "0.##", "0.02"},
        {0.045f, "0.##", "0.05"},
        {2.675f, "#.##", "2.68"},
        {0.5f, "0", "1"},
        {1.5f, "0", "2"},
        {9.995f, "0.##", "10"},
        {0.9999995f, "0.######", "1"},
        // the pattern's zeros
        {1.5f, "0.00", "1.50"},
        {0, "0.00", "0.00"},
        {5, "00", "05"},
        {0.25f, "00.#", "00.3"},
        // large: from 10^7 the digits past the seventh are zeros
        {9999999.0f, "#", "9999999"},
        {10000000.0f, "#", "10000000"},
        {12345678.0f, "0.##", "12345680"},
        {16777217.0f, "#", "16777220"},
        {1.2345678e15f, "#", "1234568000000000"},
        // small: below 10^-5, and more decimals than six
        {0.00001f, "0.#####", "0.00001"},
        {0.000001f, "0.######", "0.000001"},
        {0.0000049f, "0.#####", "0"},
        {0.0000051f, "0.#####", "0.00001"},
        {1.0f / 3, "0.#######", "0.3333333"},
        {2.0f / 3, "0.######", "0.666667"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::formatNumber(c.value, c.pattern), c.expected)
            << "value " << c.value << " pattern \"" << c.pattern << "\"";
}

// A value that is no finite number (a damaged save's balance, say) still reads as digits: an
// infinity as the largest float, of its sign, and a NaN as zero. Never the letters of "inf". Past
// 10^15 the digits after the seventh are zeros, as below it, not the noise of a double's expansion.
TEST(Format, AValueThatIsNoFiniteNumberReadsAsDigits) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const std::string largest = "340282300000000000000000000000000000000";
    struct Row {
        float value;
        const char* pattern;
        std::string expected;
    };
    const Row rows[] = {
        {inf, "#", largest}, {-inf, "#", "-" + largest}, {inf, "#.##", largest},
        {nan, "#", ""},      {nan, "0", "0"},           {-nan, "0.##", "0"},
        {1e30f, "#.##", "1" + std::string(30, '0')},   {-4.5e24f, "#", "-45" + std::string(23, '0')},
    };
    for (const Row& r : rows)
        EXPECT_EQ(eng::formatNumber(r.value, r.pattern), r.expected) << "value " << r.value << " pattern \"" << r.pattern << "\"";
    EXPECT_EQ(eng::formatWhole(nan), "0");
    EXPECT_EQ(eng::formatPercent(inf), largest + "%");
}

TEST(Format, PercentIsTheRoundedWholePercent) {
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {0.45f * 100, "45%"}, {50, "50%"}, {0, "0%"}, {100, "100%"}, {44.5f, "45%"}, {0.4f, "0%"}, {99.5f, "100%"},
        {(0.45f / 0.9f) * 100, "50%"},  // half of a load that reports up to 0.9
    };
    for (const auto& c : cases) EXPECT_EQ(eng::formatPercent(c.value), c.expected) << c.value;
}

TEST(Format, AWholeCountShowsZeroAsZero) {
    const struct {
        float value;
        const char* expected;
    } cases[] = {{0, "0"}, {1, "1"}, {2000, "2000"}, {2.5f, "3"}, {0.3f, ""}, {-4, "-4"}};
    for (const auto& c : cases) EXPECT_EQ(eng::formatWhole(c.value), c.expected) << c.value;
}

TEST(Format, MinutesAndSecondsHaveTwoDigitsAtLeast) {
    const struct {
        long long minutes, seconds;
        const char* expected;
    } cases[] = {{0, 0, "00:00"}, {3, 7, "03:07"}, {2, 59, "02:59"}, {10, 5, "10:05"}, {125, 0, "125:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(eng::formatMinutesSeconds(c.minutes, c.seconds), c.expected) << c.minutes << ":" << c.seconds;
}

// A shown number is written again whenever what it shows would read differently: a new value
// (its bits are compared, so -0 and 0 count apart), a new pattern or suffix, or a text written by another.
TEST(NumberText, ATextIsWrittenAgainWheneverItWouldReadDifferently) {
    const struct {
        const char* name;
        float value;
        const char* pattern;
        const char* suffix;
        bool overwrite;  // someone else writes the text in between
        const char* expected;
    } steps[] = {
        {"first", 12.5f, "#", "%", false, "13%"},
        {"same", 12.5f, "#", "%", false, "13%"},
        {"new value", 3, "#", "%", false, "3%"},
        {"new pattern", 0, "0", "%", false, "0%"},
        {"back to the old pattern", 0, "#", "%", false, "%"},
        {"new suffix", 0, "#", "", false, ""},
        {"a leading zero", -0.0f, "0.##", "", false, "0"},
        {"written by another", -0.0f, "0.##", "", true, "0"},
    };
    eng::NumberText shown;
    std::string text;
    for (const auto& s : steps) {
        if (s.overwrite) text = "stale";
        shown.show(text, s.value, s.pattern, s.suffix);
        EXPECT_EQ(text, s.expected) << s.name;
        EXPECT_EQ(text, eng::formatNumber(s.value, s.pattern) + s.suffix) << s.name;
    }
}

}  // namespace
