#include "platform/engine/format.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <fmt/format.h>

namespace eng {

namespace {
struct Pattern {
    std::string_view prefix;  // parts of the pattern's own text
    std::string_view suffix;
    int minIntegerDigits = 0;  // '0's before the point
    int minDecimals = 0;       // '0's after the point
    int maxDecimals = 0;       // '0's and '#'s after the point
};

Pattern parse(std::string_view p) {
    Pattern out;
    std::size_t i = 0;
    while (i < p.size() && p[i] != '#' && p[i] != '0' && p[i] != '.') ++i;
    out.prefix = p.substr(0, i);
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
    out.suffix = p.substr(i);
    return out;
}

// Decimal digits of |value| rounded half away from zero at `decimals` places, after taking the
// float to 7 significant digits (the float's own precision, so 0.125f stays 0.125).
std::string scaledDigits(float value, int decimals, bool& negative) {
    const std::string seven = fmt::format("{:.7g}", static_cast<double>(value));
    double v = std::strtod(seven.c_str(), nullptr);
    negative = v < 0;
    v = std::fabs(v);
    if (v >= 1e15) {
        // Past 2^53 the double's own expansion would print noise after the seventh digit; those
        // digits are zeros, and so is every decimal.
        const std::string e = fmt::format("{:.6e}", v);  // d.dddddde+XX
        const int exponent = std::atoi(e.c_str() + e.find('e') + 1);
        return e.substr(0, 1) + e.substr(2, 6) + std::string(static_cast<std::size_t>(exponent - 6 + decimals), '0');
    }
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
// The same digits as scaledDigits, worked out on integers: the float is m * 2^k exactly, so its
// 7 significant digits are m * 10^p * 2^k rounded to an integer (half to even, as the float's
// printing rounds), with p the places they reach past the point. Only for the sizes a HUD shows,
// where every product fits in 64 bits; false for the rest, which take the text route. The digits
// go to `out` (room for 24), and their count is returned through `length`.
bool scaledDigitsQuick(float value, int decimals, char* out, std::size_t& length, bool& negative) {
    const float x = std::fabs(value);
    if (!(x >= 1e-5f && x < 1e7f) || decimals > 6) return false;
    // Digits before the point: 10^(e-1) <= x < 10^e. A float is never a power of ten below 1,
    // nor close enough to one for the double's own rounding of it to matter.
    constexpr double kTens[] = {1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
    int e = -4;
    while (static_cast<double>(x) >= kTens[e + 5]) ++e;
    const int p = 7 - e;  // 0 … 11
    constexpr std::uint64_t kPowers[] = {1,         10,         100,         1000,         10000,        100000,
                                         1000000,   10000000,   100000000,   1000000000,   10000000000,  100000000000};
    // A normal float (every one from 10^-5 is) is its 24-bit significand times 2^k.
    const auto bits = std::bit_cast<std::uint32_t>(x);
    const std::uint64_t m = (bits & 0x7FFFFFu) | 0x800000u;
    const int k = static_cast<int>(bits >> 23) - 150;
    const std::uint64_t scaled = m * kPowers[p];  // below 2^24 * 10^11 < 2^61
    std::uint64_t d = 0;                     // the 7 significant digits, p places past the point
    if (k >= 0) {
        d = scaled << k;  // x below 10^7 < 2^24: k is 0 here
    } else {
        const int s = -k;  // at most 41 for x from 10^-5
        d = scaled >> s;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << s) - 1), half = std::uint64_t{1} << (s - 1);
        if (rest > half || (rest == half && (d & 1))) ++d;
    }
    // Half away from zero at `decimals` places.
    std::uint64_t kept = d;
    if (p > decimals) {
        const std::uint64_t unit = kPowers[p - decimals];
        kept = (d + unit / 2) / unit;
    } else {
        kept *= kPowers[decimals - p];  // below 10^7 * 10^6 at most
    }
    negative = value < 0;
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, kept);
    const auto n = static_cast<std::size_t>(end - buf);
    // At least one digit before the fraction, as the text route gives ("0" then the decimals).
    const std::size_t pad = n <= static_cast<std::size_t>(decimals) ? static_cast<std::size_t>(decimals) + 1 - n : 0;
    std::memset(out, '0', pad);
    std::memcpy(out + pad, buf, n);
    length = pad + n;
    return true;
}

// Appends the number as the pattern shows it.
void appendNumber(std::string& out, float value, std::string_view pattern) {
    // The digit routes take a finite float: an infinity reads as the largest one, a NaN as zero.
    if (std::isnan(value)) value = 0;
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
    const Pattern p = parse(pattern);
    bool negative = false;
    char quick[24];
    std::size_t length = 0;
    std::string slow;
    std::string_view digits;
    if (scaledDigitsQuick(value, p.maxDecimals, quick, length, negative)) {
        digits = {quick, length};
    } else {
        slow = scaledDigits(value, p.maxDecimals, negative);
        digits = slow;
    }
    const auto decimals = static_cast<std::size_t>(p.maxDecimals);
    std::string_view whole = digits.substr(0, digits.size() - decimals);
    std::string_view frac = digits.substr(digits.size() - decimals);
    // No leading zeros, and a lone zero is nothing, until the pattern's '0's ask for digits.
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    while (frac.size() > static_cast<std::size_t>(p.minDecimals) && frac.back() == '0') frac.remove_suffix(1);
    const std::size_t zeros =
        whole.size() < static_cast<std::size_t>(p.minIntegerDigits) ? static_cast<std::size_t>(p.minIntegerDigits) - whole.size() : 0;
    // Zero, however it rounds from below, reads without a sign.
    const bool zero = whole.empty() && frac.find_first_not_of('0') == std::string_view::npos;
    out.append(p.prefix);
    if (negative && !zero) out += '-';
    out.append(zeros, '0');
    out.append(whole);
    if (!frac.empty()) {
        out += '.';
        out.append(frac);
    }
    out.append(p.suffix);
}
}  // namespace

std::string formatNumber(float value, std::string_view pattern) {
    std::string out;
    appendNumber(out, value, pattern);
    return out;
}

const char* distancePattern(float distance) { return distance < 1 ? "0.##" : "#.##"; }

std::string formatDistance(float distance) { return formatNumber(distance, distancePattern(distance)); }

std::string formatWhole(float value) {
    return value == 0 || std::isnan(value) ? formatNumber(value, "0") : formatNumber(value, "#");
}

std::string formatPercent(float value) { return formatNumber(value, "0") + "%"; }

void NumberText::show(std::string& text, float value, std::string_view pattern, std::string_view suffix) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const bool samePattern = pattern == m_pattern, sameSuffix = suffix == m_suffix;
    if (m_shown && bits == m_valueBits && samePattern && sameSuffix && text == m_written) return;
    text.clear();
    appendNumber(text, value, pattern);
    text += suffix;
    m_shown = true;
    m_valueBits = bits;
    if (!samePattern) m_pattern = pattern;
    if (!sameSuffix) m_suffix = suffix;
    m_written = text;
}

std::string formatMinutesSeconds(long long minutes, long long seconds) {
    return fmt::format("{:02}:{:02}", minutes, seconds);
}

}  // namespace eng
