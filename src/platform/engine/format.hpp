#pragma once
// The game's number texts. Values are 32-bit floats: each is first taken to 7 significant digits,
// then rounded half away from zero, as the patterns of the game's layout do.
//   "#"    whole number; zero prints nothing        "0"     whole number, zero prints "0"
//   "0.##" up to two decimals, a leading zero       "#.##"  up to two decimals, no leading zero
//   "+ #", "- #", " +#", "+#"  literal text around a "#"   "{0:0}%"  whole percent
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// Formats with a pattern made of '#', '0', one '.', and literal characters before or after.
std::string formatNumber(float value, std::string_view pattern);

// A distance, as every distance of the game reads: "0.##" below 1 (a leading zero: 0.67, and 0
// for nothing), "#.##" from 1.
std::string formatDistance(float distance);
const char* distancePattern(float distance);

// A count or a balance as the pages show it: "0" for zero, else the whole number as "#" prints it.
std::string formatWhole(float value);

// "{0:0}%": the whole percent, rounded, followed by a percent sign.
std::string formatPercent(float value);

// A text that shows a number which changes now and then. The HUD sets its texts every frame and
// most frames change none of them, so the text is formatted again only when the value, the
// pattern or the suffix differs from the last one shown, or someone else has written the text.
class NumberText {
public:
    void show(std::string& text, float value, std::string_view pattern, std::string_view suffix = {});

private:
    bool m_shown = false;
    std::uint32_t m_valueBits = 0;  // the value's bits: -0 and 0, or two NaNs, are not the same
    std::string m_pattern;
    std::string m_suffix;
    std::string m_written;
};

// Minutes and seconds, two digits each at least: 3, 7 gives "03:07".
std::string formatMinutesSeconds(long long minutes, long long seconds);

}  // namespace eng
