// The local reminder scheduler: each launch adds its reminders to the schedule file with their
// due time as local wall-clock time; reminders already due are gone by the next launch.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/clock.hpp"
#include "platform/services/local_notifications.hpp"
#include "platform/store/scratch.hpp"

namespace {

using namespace std::chrono;
using services::LocalNotifications;
using services::Notification;
using testing_support::ScratchFolder;

const system_clock::time_point kLaunch = system_clock::from_time_t(1'714'550'400);  // 2024-05-01 08:00 UTC

// The delay is the last field and is in seconds, so 24 hours become 86400. Nothing is checked
// here, so a negative or NaN delay reaches the scheduler as it is.
Notification reminder(double hours) {
    return {"Let's Go!", "Take it boy!", "app_icon", "icon_message", {0.0f, 0.6f, 1.0f, 1.0f}, hours * 3600};
}

// Plays one whole launch with its clock frozen at `at`. There is no flush, so the file is written
// when the local scheduler is destroyed on return.
void scheduleLaunch(const std::string& file, system_clock::time_point at) {
    LocalNotifications n(file, [at] { return at; });
    for (double h : {24.0, 75.0, 145.0}) n.schedule(reminder(h));
}

TEST(LocalNotifications, EachLaunchAddsItsRemindersWithTheirDueTimes) {
    ScratchFolder dir;
    const std::string file = dir / "notifications.json";
    scheduleLaunch(file, kLaunch);
    scheduleLaunch(file, kLaunch + hours(1));

    // Two hours after the first launch is before the earliest due time at 24 hours, so this read
    // drops nothing.
    LocalNotifications reread(file, [] { return kLaunch + hours(2); });
    ASSERT_EQ(reread.scheduled().size(), 6u) << "earlier reminders are not cancelled";
    const std::int64_t start = system_clock::to_time_t(kLaunch);
    // The file keeps the order of scheduling, not of due times: all of the first launch, then the
    // second launch one hour later, so 24 becomes 25. Sorted by time, 25 would come second.
    const std::int64_t expected[] = {start + 24 * 3600, start + 75 * 3600, start + 145 * 3600,
                                     start + 25 * 3600, start + 76 * 3600, start + 146 * 3600};
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& s = reread.scheduled()[i];
        EXPECT_EQ(s.dueUnix, expected[i]);
        // The expected text comes from the same conversion, so the check holds in whatever time
        // zone the tests run.
        EXPECT_EQ(s.due, services::localTimeText(system_clock::from_time_t(expected[i])));
        EXPECT_EQ(s.notification.title, "Let's Go!");
        EXPECT_EQ(s.notification.text, "Take it boy!");
        EXPECT_EQ(s.notification.largeIcon, "app_icon");
        EXPECT_EQ(s.notification.smallIcon, "icon_message");
        EXPECT_EQ(s.notification.tint, (eng::Color{0.0f, 0.6f, 1.0f, 1.0f}));
    }
    EXPECT_TRUE(nlohmann::json::parse(testing_support::readAll(file)).is_array());
}

TEST(LocalNotifications, RemindersAlreadyDueAreDroppedWhenTheScheduleIsRead) {
    ScratchFolder dir;
    const std::string file = dir / "notifications.json";
    scheduleLaunch(file, kLaunch);
    // At 100 hours the reminders of 24 and 75 hours are past due, and only the one of 145 remains.
    LocalNotifications later(file, [] { return kLaunch + hours(100); });
    ASSERT_EQ(later.scheduled().size(), 1u);
    EXPECT_EQ(later.scheduled()[0].dueUnix, system_clock::to_time_t(kLaunch) + 145 * 3600);
}

TEST(LocalNotifications, RemindersAreWrittenAtTheFlushOrWhenTheSchedulerGoes) {
    ScratchFolder dir;
    const std::string file = dir / "notifications.json";
    // Opens a second scheduler on the file, so it counts what is on the disk and not what `n`
    // holds in memory. Its clock stays at the launch, so no reminder is dropped as due.
    const auto readBack = [&file] { return LocalNotifications(file, [] { return kLaunch; }).scheduled().size(); };
    {
        LocalNotifications n(file, [] { return kLaunch; });
        n.schedule(reminder(24));
        n.schedule(reminder(75));
        EXPECT_FALSE(std::filesystem::exists(file)) << "reminders scheduled together are written together";
        n.flush();
        EXPECT_EQ(readBack(), 2u);
        n.flush();  // nothing new: the file stays as it is
        EXPECT_EQ(readBack(), 2u);
        n.schedule(reminder(145));
    }
    EXPECT_EQ(readBack(), 3u) << "the last reminder is written as the scheduler goes";
}

TEST(LocalNotifications, ABadDelayIsRefusedAndADamagedFileSetAside) {
    ScratchFolder dir;
    const std::string file = dir / "notifications.json";
    // This is well-formed JSON, so it is the content of the entry and not the syntax that gets the
    // file set aside.
    testing_support::writeAll(file, "[{\"due\": 5}]");
    // The capture has to exist before the scheduler, which reads the file and logs while it is
    // constructed.
    testing_support::LogCapture log;
    LocalNotifications n(file, [] { return kLaunch; });
    EXPECT_EQ(log.count("moved aside"), 1u);
    EXPECT_TRUE(n.scheduled().empty());
    // NaN is false in every ordered comparison, so a bare "less than zero" test would let it pass.
    // 1e300 hours is still a finite number of seconds, 3.6e303, but far beyond any 64-bit time.
    for (double bad : {-1.0, std::nan(""), 1e300}) n.schedule(reminder(bad));
    EXPECT_TRUE(n.scheduled().empty());
    EXPECT_EQ(log.count("refused"), 3u);
    n.schedule(reminder(24));
    EXPECT_EQ(n.scheduled().size(), 1u);
}

}  // namespace
