#pragma once
// The analytics event logger as a local layer: events go as JSON lines {"time": …, "name": …} to
// analytics.jsonl in the data folder. Events logged before collection is enabled wait in memory and
// are written, in order, once it is.
#include <condition_variable>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/services.hpp"

namespace services {

inline constexpr std::string_view kAnalyticsFileName = "analytics.jsonl";

class LocalAnalytics final : public Analytics {
public:
    // eventsFile empty: events are kept in memory only.
    explicit LocalAnalytics(std::string eventsFile);
    ~LocalAnalytics() override;  // waits for a dependency check still under way
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    // Checks on a thread of its own that the events file can be written, then calls the
    // continuation there, whatever the outcome. The thread ends with the check. Where no thread
    // can be started, both happen before this returns.
    void checkAndFixDependencies(std::function<void()> continuation) override;
    // Safe from any thread.
    void setCollectionEnabled(bool enabled) override;
    // An event name is 1 to 40 letters, digits or underscores, starting with a letter; others are
    // refused with a log line.
    void logEvent(std::string_view name) override;

    bool collectionEnabled() const;
    std::vector<std::string> loggedEvents() const;  // every accepted name of this launch, in order
    std::size_t waitingEvents() const;              // logged, not yet written
    // Blocks until every check started so far has run its continuation (tests, shutdown).
    void waitForChecks();

private:
    struct Event {
        std::chrono::system_clock::time_point time;
        std::string name;
    };
    void writeLocked(const Event& e);

    const std::string m_file;
    mutable std::mutex m_mutex;
    std::condition_variable m_checksDone;
    bool m_enabled = false;
    bool m_writeFailureLogged = false;
    bool m_dropLogged = false;
    int m_checksRunning = 0;
    std::vector<Event> m_waiting;
    std::vector<std::string> m_logged;
};

}  // namespace services
