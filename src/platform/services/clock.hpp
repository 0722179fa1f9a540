#pragma once
// Wall-clock time for the game: ticks of 100 ns since 0001-01-01 00:00 local time, and the text
// forms the local services write into their files.
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/services/services.hpp"

namespace services {

inline constexpr std::uint64_t kTicksPerSecond = 10'000'000;
inline constexpr std::uint64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;  // 1970-01-01 00:00 in ticks

// Ticks of a moment given as 100 ns units since the Unix epoch (UTC) and the local UTC offset then.
std::uint64_t ticksFromUnix(std::int64_t unix100ns, std::int64_t utcOffsetSeconds);

// The local UTC offset in seconds at a moment (east of Greenwich positive).
std::int64_t utcOffsetSeconds(std::chrono::system_clock::time_point at);

// "2024-05-01T14:03:07+02:00": a moment as local wall-clock time with its offset.
std::string localTimeText(std::chrono::system_clock::time_point at);
// "2024-05-01T12:03:07.125Z": a moment in UTC, to the millisecond.
std::string utcTimeText(std::chrono::system_clock::time_point at);

// The machine's clock, in local time (the UTC offset of the moment included).
class SystemClock final : public Clock {
public:
    std::uint64_t nowTicks() const override;
};

// A clock that moves only when told, for headless runs and tests.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::uint64_t ticks = kTicksAtUnixEpoch) : m_ticks(ticks) {}
    std::uint64_t nowTicks() const override { return m_ticks; }
    void set(std::uint64_t ticks) { m_ticks = ticks; }

private:
    std::uint64_t m_ticks;
};

}  // namespace services
