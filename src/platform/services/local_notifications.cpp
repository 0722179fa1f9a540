/*
 * Keeps the list of reminders in memory and mirrors it to a JSON file. Construction loads the
 * entries still to come, schedule() appends and raises m_unsaved, and flush() or the destructor
 * writes the whole list if that flag is up. toJson() and fromJson() must agree on every field
 * name, because what one writes the other reads at a later launch.
 */
#include "platform/services/local_notifications.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/log.hpp"
#include "platform/store/data_folder.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/json_file.hpp"

namespace services {

namespace {
constexpr const char* kWhat = "notifications";
// Ten years of 365 days, 315,360,000 seconds. The bound keeps the conversion to a clock duration
// and the sum with the current time from overflowing.
constexpr double kMaxDelaySeconds = 10.0 * 365 * 24 * 3600;

nlohmann::json toJson(const ScheduledNotification& s) {
    const Notification& n = s.notification;
    return {{"due", s.due},
            {"dueUnix", s.dueUnix},
            {"delaySeconds", n.delaySeconds},
            {"title", n.title},
            {"text", n.text},
            {"largeIcon", n.largeIcon},
            {"smallIcon", n.smallIcon},
            {"tint", {{"r", n.tint.r}, {"g", n.tint.g}, {"b", n.tint.b}, {"a", n.tint.a}}}};
}

// at() throws on a missing field and get() on a value of the wrong kind, such as text for a
// number. load() catches both, so no field is optional: a field added here makes older files
// unreadable unless it is given a default.
ScheduledNotification fromJson(const nlohmann::json& j) {
    ScheduledNotification s;
    s.due = j.at("due").get<std::string>();
    s.dueUnix = j.at("dueUnix").get<std::int64_t>();
    Notification& n = s.notification;
    n.delaySeconds = j.at("delaySeconds").get<double>();
    n.title = j.at("title").get<std::string>();
    n.text = j.at("text").get<std::string>();
    n.largeIcon = j.at("largeIcon").get<std::string>();
    n.smallIcon = j.at("smallIcon").get<std::string>();
    const auto& t = j.at("tint");
    n.tint = {t.at("r").get<float>(), t.at("g").get<float>(), t.at("b").get<float>(), t.at("a").get<float>()};
    return s;
}
}  // namespace

LocalNotifications::LocalNotifications(std::string scheduleFile, Now now) : m_file(std::move(scheduleFile)), m_now(std::move(now)) {
    load();
}

LocalNotifications::~LocalNotifications() { flush(); }

void LocalNotifications::flush() {
    if (!m_unsaved) return;
    // Lowered before the write, so a failed write is not repeated every frame. The next schedule()
    // raises it again, and save() then writes the earlier reminders too.
    m_unsaved = false;
    save();
}

void LocalNotifications::load() {
    std::optional<nlohmann::json> file = files::readJson(m_file, kWhat);
    if (!file) return;
    try {
        if (!file->is_array()) throw std::runtime_error("not a list");
        const std::int64_t now = std::chrono::system_clock::to_time_t(m_now());
        // Every entry is converted before any is kept, so a bad one late in the file cannot leave
        // half a schedule.
        std::vector<ScheduledNotification> read;
        for (const nlohmann::json& entry : *file) read.push_back(fromJson(entry));
        for (auto& s : read) {
            // A reminder due exactly now counts as passed: with now at 1000, 1000 is dropped and
            // 1001 kept. Dropping does not raise m_unsaved, so the file keeps the old entries
            // until the next write.
            if (s.dueUnix > now) m_scheduled.push_back(std::move(s));
        }
    } catch (const std::exception& e) {
        m_scheduled.clear();
        files::setAside(m_file, kWhat, e.what());
    }
}

void LocalNotifications::save() {
    if (m_file.empty()) return;
    nlohmann::json all = nlohmann::json::array();
    for (const auto& s : m_scheduled) all.push_back(toJson(s));
    if (files::writeWhole(m_file, all.dump(2) + "\n")) {
        m_saveFailureLogged = false;
    } else if (!m_saveFailureLogged) {
        // One log line per run of failures; a successful write arms it again.
        m_saveFailureLogged = true;
        if (store::dataFolderTrouble(m_file) == store::FolderTrouble::None)  // else it was said once for the whole folder
            eng::log("notifications: cannot write " + m_file + "; reminders of this launch are kept in memory");
    }
}

void LocalNotifications::schedule(const Notification& n) {
    // The finite test is needed besides the range: every comparison with NaN is false, so the
    // range alone would let it through. Zero and the maximum itself are accepted.
    if (!std::isfinite(n.delaySeconds) || n.delaySeconds < 0 || n.delaySeconds > kMaxDelaySeconds) {
        eng::log("notifications: refused a reminder with a delay of " + std::to_string(n.delaySeconds) + " s");
        return;
    }
    using namespace std::chrono;
    // Fractions are cut, first from the delay and then from the sum: at 1000.6 a delay of 90.7
    // becomes 90, and the due time 1090.
    const auto due = time_point_cast<seconds>(m_now() + duration_cast<seconds>(duration<double>(n.delaySeconds)));
    // Both forms of the due time come from the same moment, so they agree; the notification keeps
    // its delay uncut.
    ScheduledNotification s{localTimeText(due), static_cast<std::int64_t>(system_clock::to_time_t(due)), n};
    m_scheduled.push_back(std::move(s));
    m_unsaved = true;
}

}  // namespace services
