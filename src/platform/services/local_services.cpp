#include "platform/services/local_services.hpp"

#include <filesystem>

#include "platform/store/sqlite_prefs_store.hpp"

namespace services {
namespace fs = std::filesystem;

namespace {
std::string fileIn(const LocalServicesOptions& o, std::string_view name) {
    return o.memoryOnly ? std::string() : (fs::path(o.dataDir) / name).string();
}

LocalGameServicesOptions gameServicesOptions(const LocalServicesOptions& o, const GameConfig& config) {
    return {fileIn(o, kGameServicesFileName), o.refuseSignIn, config.achievementIds(), config.leaderboardIds()};
}
std::unique_ptr<Browser> makeBrowser(const LocalServicesOptions& o) {
    if (o.browser) return o.browser();
    if (!o.openBrowser) return std::make_unique<RecordingBrowser>();
    return std::make_unique<XdgBrowser>();
}
}  // namespace

LocalServices::LocalServices(const LocalServicesOptions& o)
    : m_config(loadGameConfig((fs::path(o.assetDir) / "config" / "game.json").string(), o.progressKeys)),
      m_prefs(o.memoryOnly ? store::makeMemoryStore() : store::openPrefsStore(o.dataDir)),
      m_gameServices(gameServicesOptions(o, m_config)),
      m_analytics(fileIn(o, kAnalyticsFileName)),
      m_notifications(fileIn(o, kNotificationsFileName)),
      m_localization((fs::path(o.assetDir) / "i18n").string(), fileIn(o, kLanguageFileName)),
      m_browser(makeBrowser(o)) {}

GameContext LocalServices::context() {
    return GameContext{*m_prefs, m_gameServices, m_analytics, m_notifications, m_localization, *m_browser, m_clock, m_config};
}

}  // namespace services
