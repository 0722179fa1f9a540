#include "platform/engine/format.hpp"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace eng {

namespace {
struct Pattern {
    std::string prefix;
    std::string suffix;
    int minIntegerDigits = 0;  // '0's before the point
    int minDecimals = 0;       // '0's after the point
    int maxDecimals = 0;       // '0's and '#'s after the point
};

Pattern parse(std::string_view p) {
    Pattern out;
    std::size_t i = 0;
    while (i < p.size() && p[i] != '#' && p[i] != '0' && p[i] != '.') out.prefix += p[i++];
    while (i < p.size() && (p[i] == '#' || p[i] == '0')) {
        if (p[i] == '0') ++out.minIntegerDigits;
        ++i;
    }
    if (i < p.size() && p[i] == '.') {
        ++i;
        while (i < p.size() && (p[i] == '#' || p[i] == '0')) {
            if (p[i] == '0') out.minDecimals = out.maxDecimals + 1;
            ++out.maxDecimals;
            ++i;
        }
    }
    out.suffix = std::string(p.substr(i));
    return out;
}

// Decimal digits of |value| rounded half away from zero at `decimals` places, after taking the
// float to 7 significant digits (the float's own precision, so 0.125f stays 0.125).
std::string scaledDigits(float value, int decimals, bool& negative) {
    const std::string seven = fmt::format("{:.7g}", static_cast<double>(value));
    double v = std::strtod(seven.c_str(), nullptr);
    negative = v < 0;
    v = std::fabs(v);
    // Work on the decimal text so 0.125 is exactly 0.125, not 0.12499999.
    const std::string exact = fmt::format("{:.{}f}", v, decimals + 8);
    const auto dot = exact.find('.');
    std::string intPart = exact.substr(0, dot);
    std::string frac = exact.substr(dot + 1);
    std::string kept = intPart + frac.substr(0, static_cast<std::size_t>(decimals));
    const bool roundUp = frac[static_cast<std::size_t>(decimals)] >= '5';
    if (roundUp) {
        int k = static_cast<int>(kept.size()) - 1;
        while (k >= 0) {
            if (kept[static_cast<std::size_t>(k)] == '9') {
                kept[static_cast<std::size_t>(k)] = '0';
                --k;
            } else {
                ++kept[static_cast<std::size_t>(k)];
                break;
            }
        }
        if (k < 0) kept.insert(kept.begin(), '1');
    }
    return kept;  // the last `decimals` characters are the fraction
}
}  // namespace

std::string formatNumber(float value, std::string_view pattern) {
    const Pattern p = parse(pattern);
    bool negative = false;
    const std::string digits = scaledDigits(value, p.maxDecimals, negative);
    std::string intPart = digits.substr(0, digits.size() - static_cast<std::size_t>(p.maxDecimals));
    std::string frac = digits.substr(digits.size() - static_cast<std::size_t>(p.maxDecimals));
    while (intPart.size() > 1 && intPart[0] == '0') intPart.erase(0, 1);
    if (intPart == "0") intPart.clear();
    while (static_cast<int>(intPart.size()) < p.minIntegerDigits) intPart.insert(intPart.begin(), '0');
    while (static_cast<int>(frac.size()) > p.minDecimals && !frac.empty() && frac.back() == '0') frac.pop_back();
    std::string number = intPart;
    if (!frac.empty()) number += "." + frac;
    const bool zero = number.find_first_not_of("0.") == std::string::npos;
    if (negative && !zero) number.insert(number.begin(), '-');
    return p.prefix + number + p.suffix;
}

std::string formatDistance(float distance) { return formatNumber(distance, distance < 1 ? "0.##" : "#.##"); }

std::string formatWhole(float value) { return value == 0 ? formatNumber(value, "0") : formatNumber(value, "#"); }

std::string formatPercent(float value) { return formatNumber(value, "0") + "%"; }

std::string formatMinutesSeconds(long long minutes, long long seconds) {
    return fmt::format("{:02}:{:02}", minutes, seconds);
}

}  // namespace eng
