#include "platform/services/local_analytics.hpp"

#include <cctype>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/engine/log.hpp"
#include "platform/store/data_folder.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/json_file.hpp"

namespace services {

namespace {
constexpr std::size_t kMaxNameLength = 40;
constexpr std::size_t kMaxWaiting = 1000;  // a launch logs a handful; beyond this something loops

bool validName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}
}  // namespace

LocalAnalytics::LocalAnalytics(std::string eventsFile) : m_file(std::move(eventsFile)) {}

LocalAnalytics::~LocalAnalytics() { waitForChecks(); }

void LocalAnalytics::checkAndFixDependencies(std::function<void()> continuation) {
    {
        std::lock_guard lock(m_mutex);
        ++m_checksRunning;
    }
    // Each scene start asks again: the thread is let go, so a finished check gives back its stack
    // at once instead of keeping it until the game ends. The count keeps this object alive until
    // the last one is done.
    auto check = std::make_shared<std::function<void()>>([this, continuation = std::move(continuation)]() mutable {
        // The local logger's one dependency: a folder it can append to.
        if (!m_file.empty()) {
            std::error_code ec;
            auto folder = std::filesystem::path(m_file).parent_path();
            if (!folder.empty() && !std::filesystem::is_directory(folder, ec) && store::dataFolderTrouble(m_file) == store::FolderTrouble::None) {
                eng::log("analytics: no folder for " + m_file + "; events stay in memory");
            }
        }
        try {
            if (continuation) continuation();
        } catch (const std::exception& e) {
            eng::log(std::string("analytics: the start-up continuation failed: ") + e.what());
        }
        continuation = nullptr;  // whatever it holds goes while this object surely lives
        // The last touch of this object: once the count is down, it may be destroyed.
        std::lock_guard lock(m_mutex);
        --m_checksRunning;
        m_checksDone.notify_all();
    });
    // Where no thread can be started (the browser build has none), the check runs here and now.
    try {
        std::thread([check] { (*check)(); }).detach();
    } catch (const std::system_error&) {
        (*check)();
    }
}

void LocalAnalytics::writeLocked(const Event& e) {
    if (m_file.empty()) return;
    nlohmann::json line = {{"time", utcTimeText(e.time)}, {"name", e.name}};
    std::string why;
    if (!files::append(m_file, line.dump() + "\n", &why) && !m_writeFailureLogged) {
        m_writeFailureLogged = true;
        if (store::dataFolderTrouble(m_file) == store::FolderTrouble::None)  // else it was said once for the whole folder
            eng::log("analytics: cannot write " + m_file + " (" + why + "); events are not kept");
    }
}

void LocalAnalytics::setCollectionEnabled(bool enabled) {
    std::lock_guard lock(m_mutex);
    m_enabled = enabled;
    if (!enabled) return;
    for (const Event& e : m_waiting) writeLocked(e);
    m_waiting.clear();
}

void LocalAnalytics::logEvent(std::string_view name) {
    if (!validName(name)) {
        eng::log("analytics: refused the event name \"" + std::string(name.substr(0, 60)) + "\"");
        return;
    }
    Event e{std::chrono::system_clock::now(), std::string(name)};
    std::lock_guard lock(m_mutex);
    m_logged.push_back(e.name);
    if (m_enabled) {
        writeLocked(e);
    } else if (m_waiting.size() < kMaxWaiting) {
        m_waiting.push_back(std::move(e));
    } else if (!m_dropLogged) {
        m_dropLogged = true;
        eng::log("analytics: collection is still off; dropping further events");
    }
}

bool LocalAnalytics::collectionEnabled() const {
    std::lock_guard lock(m_mutex);
    return m_enabled;
}

std::vector<std::string> LocalAnalytics::loggedEvents() const {
    std::lock_guard lock(m_mutex);
    return m_logged;
}

std::size_t LocalAnalytics::waitingEvents() const {
    std::lock_guard lock(m_mutex);
    return m_waiting.size();
}

void LocalAnalytics::waitForChecks() {
    std::unique_lock lock(m_mutex);
    m_checksDone.wait(lock, [this] { return m_checksRunning == 0; });
}

}  // namespace services
