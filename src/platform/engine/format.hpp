#pragma once
// The game's number texts. Values are 32-bit floats: each is first taken to 7 significant digits,
// then rounded half away from zero, as the patterns of the game's layout do.
//   "#"    whole number; zero prints nothing        "0"     whole number, zero prints "0"
//   "0.##" up to two decimals, a leading zero       "#.##"  up to two decimals, no leading zero
//   "+ #", "- #", " +#", "+#"  literal text around a "#"   "{0:0}%"  whole percent
#include <string>
#include <string_view>

namespace eng {

// Formats with a pattern made of '#', '0', one '.', and literal characters before or after.
std::string formatNumber(float value, std::string_view pattern);

// A distance, as every distance of the game reads: "0.##" below 1 (a leading zero: 0.67, and 0
// for nothing), "#.##" from 1.
std::string formatDistance(float distance);

// A count or a balance as the pages show it: "0" for zero, else the whole number as "#" prints it.
std::string formatWhole(float value);

// "{0:0}%": the whole percent, rounded, followed by a percent sign.
std::string formatPercent(float value);

// Minutes and seconds, two digits each at least: 3, 7 gives "03:07".
std::string formatMinutesSeconds(long long minutes, long long seconds);

}  // namespace eng
