#pragma once
// The reminder scheduler as a local layer: the schedule lives in notifications.json in the data
// folder, each entry with its due time as local wall-clock time. Each launch adds to it; entries
// whose time has passed (delivered, on a phone) are dropped when the file is read. Reminders
// scheduled together are written together: at flush(), which the services' pump calls once per
// frame, or when the scheduler goes.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/services.hpp"

namespace services {

inline constexpr std::string_view kNotificationsFileName = "notifications.json";

struct ScheduledNotification {
    std::string due;            // local wall-clock time with its UTC offset, "2024-05-02T14:00:00+02:00"
    std::int64_t dueUnix = 0;   // the same moment in seconds since 1970-01-01 UTC
    Notification notification;  // delaySeconds as asked
};

class LocalNotifications final : public NotificationScheduler {
public:
    using Now = std::function<std::chrono::system_clock::time_point()>;
    // scheduleFile empty: the schedule is kept in memory only.
    explicit LocalNotifications(std::string scheduleFile, Now now = [] { return std::chrono::system_clock::now(); });
    LocalNotifications(const LocalNotifications&) = delete;
    LocalNotifications& operator=(const LocalNotifications&) = delete;
    ~LocalNotifications() override;

    // A delay that is negative or not a number is refused with a log line.
    void schedule(const Notification& n) override;
    const std::vector<ScheduledNotification>& scheduled() const { return m_scheduled; }
    // Writes the schedule if a reminder was added since the last write.
    void flush();

private:
    void load();
    void save();

    std::string m_file;
    Now m_now;
    bool m_saveFailureLogged = false;
    bool m_unsaved = false;
    std::vector<ScheduledNotification> m_scheduled;
};

}  // namespace services
