#pragma once
// Included first in every file of the browser build: the C++20 library pieces the game uses that
// the browser compiler's libc++ (13) does not have yet, so the game's own code compiles as it is.
// A newer libc++ has them all, and this file then adds nothing.
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

namespace saucer_compat {
// The shortest "%.*g" text that reads back as the same value: what to_chars without a format gives
// (it may pick the scientific form where the standard one would pick a plain number of equal length).
template <class T>
to_chars_result shortest(char* first, char* last, T value, int maxDigits) {
    char text[64];
    int n = 0;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        n = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text, nullptr)) : static_cast<T>(std::strtod(text, nullptr));
        if (back == value || value != value) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(n));
    return {first + n, errc()};
}

// from_chars in the general format: no leading blanks or '+', no hexadecimal prefix (a "0x" reads
// as the 0 alone), "inf" and "nan" taken.
template <class T>
from_chars_result parse(const char* first, const char* last, T& value) {
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+') return {first, errc::invalid_argument};
    std::string text(first, last);
    const char* digits = text.c_str() + (text[0] == '-' ? 1 : 0);
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) text.resize(static_cast<size_t>(digits - text.c_str()) + 1);
    char* end = nullptr;
    errno = 0;
    const double d = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE) return {ptr, errc::result_out_of_range};
    value = static_cast<T>(d);
    return {ptr, errc()};
}
}  // namespace saucer_compat

inline to_chars_result to_chars(char* first, char* last, float value) { return saucer_compat::shortest(first, last, value, 9); }
inline to_chars_result to_chars(char* first, char* last, double value) { return saucer_compat::shortest(first, last, value, 17); }
inline from_chars_result from_chars(const char* first, const char* last, float& value) { return saucer_compat::parse(first, last, value); }
inline from_chars_result from_chars(const char* first, const char* last, double& value) { return saucer_compat::parse(first, last, value); }

}  // namespace std
#endif
