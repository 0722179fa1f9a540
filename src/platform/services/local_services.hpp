#pragma once
// Everything outside the engine, for one data folder and one asset folder: the saved progress,
// the configuration, and the local layers of the outside services. The app makes one and hands
// context() to the scenes; it must outlive them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/browser.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/game_config.hpp"
#include "platform/services/game_context.hpp"
#include "platform/services/local_analytics.hpp"
#include "platform/services/local_game_services.hpp"
#include "platform/services/local_localization.hpp"
#include "platform/services/local_notifications.hpp"
#include "platform/store/prefs_store.hpp"

namespace services {

struct LocalServicesOptions {
    std::string dataDir;   // a folder already resolved by store::dataDirectory()
    std::string assetDir;  // holds config/game.json and i18n/<code>.json
    bool refuseSignIn = refuseSignInFromEnvironment();
    bool openBrowser = true;  // false: addresses are logged and recorded, not opened (headless runs)
    bool memoryOnly = false;  // true: no file in dataDir is read or written (tests)
    std::vector<std::string_view> progressKeys;  // keys no promo code may be named like (see loadGameConfig)
    // Opens addresses where xdg-open is not the way (the web page opens them in a new tab); empty:
    // xdg-open, or the recording twin when openBrowser is false.
    std::function<std::unique_ptr<Browser>()> browser;
};

class LocalServices {
public:
    // Throws ConfigError, naming the file and the field, for a bad configuration or language file.
    explicit LocalServices(const LocalServicesOptions& options);
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // The references every behaviour reaches through.
    GameContext context();

    const GameConfig& config() const { return m_config; }
    store::PrefsStore& prefs() { return *m_prefs; }
    GameServices& gameServices() { return m_gameServices; }
    LocalGameServices& localGameServices() { return m_gameServices; }
    Analytics& analytics() { return m_analytics; }
    NotificationScheduler& notifications() { return m_notifications; }
    LocalNotifications& localNotifications() { return m_notifications; }
    Localization& localization() { return m_localization; }
    Browser& browser() { return *m_browser; }
    Clock& clock() { return m_clock; }

    // Delivers the game services' answers and writes the reminders scheduled since; call once per
    // frame on the main thread.
    void pump() {
        m_gameServices.pump();
        m_notifications.flush();
    }

private:
    GameConfig m_config;
    std::unique_ptr<store::PrefsStore> m_prefs;
    LocalGameServices m_gameServices;
    LocalAnalytics m_analytics;
    LocalNotifications m_notifications;
    LocalLocalization m_localization;
    std::unique_ptr<Browser> m_browser;
    SystemClock m_clock;
};

}  // namespace services
