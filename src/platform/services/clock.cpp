/*
 * Turns moments of the system clock into local-time ticks and into local or UTC text. Local
 * results rest on one conversion that yields both the calendar fields and the UTC offset.
 * SystemClock takes a single reading for the time and its offset, so the two cannot fall on
 * different sides of a daylight-saving change.
 */
#include "platform/services/clock.hpp"

#include <cstdio>
#include <ctime>

namespace services {

namespace {
std::tm localParts(std::chrono::system_clock::time_point at) {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}
}  // namespace

std::uint64_t ticksFromUnix(std::int64_t unix100ns, std::int64_t utcOffsetSeconds) {
    // An offset of 3600 adds 36'000'000'000 ticks; -3600 takes as many away.
    return kTicksAtUnixEpoch + static_cast<std::uint64_t>(unix100ns) +
           static_cast<std::uint64_t>(utcOffsetSeconds) * kTicksPerSecond;  // wraps as unsigned for negative parts
}

// The offset is the one in force at that moment, so summer and winter moments can differ.
std::int64_t utcOffsetSeconds(std::chrono::system_clock::time_point at) { return localParts(at).tm_gmtoff; }

std::string localTimeText(std::chrono::system_clock::time_point at) {
    std::tm local = localParts(at);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    long offset = local.tm_gmtoff;
    char sign = offset < 0 ? '-' : '+';
    // The sign is already kept, so hours and minutes come from a positive number: -12600 gives
    // "-03:30".
    if (offset < 0) offset = -offset;
    char zone[48];
    std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", sign, offset / 3600, (offset / 60) % 60);
    return std::string(text) + zone;
}

std::string utcTimeText(std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    std::time_t t = system_clock::to_time_t(at);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    auto ms = duration_cast<milliseconds>(at.time_since_epoch()).count() % 1000;
    if (ms < 0) ms += 1000;
    char tail[16];
    std::snprintf(tail, sizeof tail, ".%03dZ", static_cast<int>(ms));
    return std::string(text) + tail;
}

std::uint64_t SystemClock::nowTicks() const {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto unix100ns = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(now.time_since_epoch()).count();
    return ticksFromUnix(unix100ns, utcOffsetSeconds(now));
}

}  // namespace services
