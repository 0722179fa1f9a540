// Local wall-clock time as 100-nanosecond ticks since 0001-01-01 00:00.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/services/clock.hpp"

namespace {

using services::kTicksPerSecond;
using services::ticksFromUnix;

// Checks the tick arithmetic on fixed moments, then the running clock and the time texts under
// time zones set through TZ. The offset is added to the UTC count: 1704067200 seconds are
// 17040672000000000 ticks, plus 621355968000000000 for the epoch gives 638396640000000000, and
// UTC+3 adds 10800 seconds, or 108000000000 ticks.
TEST(Clock, TicksCountFromTheFirstOfJanuaryOfYearOne) {
    struct Row {
        const char* moment;
        std::int64_t unixSeconds;
        std::int64_t offsetSeconds;
        std::uint64_t ticks;
    };
    for (const Row& r : {Row{"1970-01-01 00:00 UTC", 0, 0, 621355968000000000ull},
                         Row{"2024-01-01 00:00 UTC", 1704067200, 0, 638396640000000000ull},
                         Row{"2024-01-01 00:00 UTC seen at UTC+3", 1704067200, 3 * 3600, 638396748000000000ull},
                         Row{"2024-01-01 00:00 UTC seen at UTC-5", 1704067200, -5 * 3600, 638396460000000000ull}}) {
        EXPECT_EQ(ticksFromUnix(r.unixSeconds * 10'000'000, r.offsetSeconds), r.ticks) << r.moment;
    }
}

// Sets TZ for the life of the object.
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) m_old = old;
        setenv("TZ", tz, 1);
        // The C library takes up the new TZ here, so this has to follow setenv.
        tzset();
    }
    ~TimeZone() {
        if (m_old) {
            setenv("TZ", m_old->c_str(), 1);
        } else {
            // An unset TZ means the system's own zone while an empty one does not, so a variable
            // that was missing is removed again.
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

std::uint64_t utcTicksNow() {
    using namespace std::chrono;
    return services::kTicksAtUnixEpoch +
           static_cast<std::uint64_t>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) * 10;
}

TEST(Clock, TheSystemClockIncludesTheLocalOffset) {
    services::SystemClock clock;
    // POSIX zone texts count hours west of UTC, so "<+03>-3" is three hours ahead. One clock
    // serves all three zones and must notice each change.
    for (auto [tz, offsetHours] : {std::pair{"UTC0", 0}, {"<+03>-3", 3}, {"<-0530>+5:30", -5}}) {
        TimeZone zone(tz);
        const double expectedOffset = std::string(tz).find("0530") != std::string::npos ? -5.5 : offsetHours;
        // Both counts become doubles before the subtraction, because an unsigned difference would
        // wrap for the zone behind UTC. The rounding is in microseconds, far below the 2 second
        // tolerance.
        const double seconds = (static_cast<double>(clock.nowTicks()) - static_cast<double>(utcTicksNow())) / kTicksPerSecond;
        EXPECT_NEAR(seconds, expectedOffset * 3600, 2.0) << tz;
    }
}

TEST(Clock, TimeTextsCarryTheOffsetOrTheUtcMark) {
    TimeZone zone("<+02>-2");
    const auto at = std::chrono::system_clock::from_time_t(1714550400) + std::chrono::milliseconds(125);
    // The local text drops the 125 ms that the UTC text keeps.
    EXPECT_EQ(services::localTimeText(at), "2024-05-01T10:00:00+02:00");
    EXPECT_EQ(services::utcTimeText(at), "2024-05-01T08:00:00.125Z");
}

}  // namespace
