/*
 * Builds the configuration, the saved progress and the local service layers for one data folder
 * and one asset folder, then hands them out together as a GameContext. The options choose between
 * files and memory, and which browser is used. Members are built in the order the class declares
 * them, not the order of the initializer list, and the game services depend on this: they need the
 * finished configuration, yet get a reference to a localization that is built after them.
 */
#include "platform/services/local_services.hpp"

#include <filesystem>

#include "platform/store/sqlite_prefs_store.hpp"

namespace services {
namespace fs = std::filesystem;

namespace {
// In a memory-only run the empty name tells the notifications and the localization to touch no
// file.
std::string fileIn(const LocalServicesOptions& o, std::string_view name) {
    return o.memoryOnly ? std::string() : (fs::path(o.dataDir) / name).string();
}

// The text key of each identifier's name on the services' screens, by the identifier's field name.
constexpr std::pair<std::string_view, std::string_view> kNameKeys[] = {
    {"achievement_open_10_chest", "Achiv.Chest10"},
    {"achievement_cover_the_distance_100", "Achiv.Dist100"},
    {"achievement_cover_the_distance_300", "Achiv.Dist300"},
    {"achievement_cover_the_distance_500", "Achiv.Dist500"},
    {"achievement_cover_the_distance_10000", "Achiv.Dist10000"},
    {"achievement_open_first_skin", "Achiv.FirstSkins"},
    {"achievement_open_all_skins", "Achiv.FullSkins"},
    {"achievement_defeat_100_enemies", "Achiv.EnemyKill"},
    {"achievement_quorblactica", "Achiv.Quorb"},
    {"achievement_collect_100_currencies", "Achiv.Crystal100"},
    {"achievement_collect_1000_currencies", "Achiv.Crystal1000"},
    {"achievement_collect_10000_currencies", "Achiv.Crystal10000"},
    {"achievement_unlock_all_achievements", "Achiv.AchivAchiv"},
    {"leaderboard_distance", "Run.Distance"},
};

// The localization is made after the game services: its text is asked for only when a screen shows.
LocalGameServicesOptions gameServicesOptions(const LocalServicesOptions& o, const GameConfig& config,
                                             const Localization& localization) {
    LocalGameServicesOptions options{fileIn(o, kGameServicesFileName), o.refuseSignIn, config.achievementIds(),
                                     config.leaderboardIds(), {}, {}, {}};
    // Turns field names into the configured identifiers, which become the keys of nameKeys. If
    // leaderboard_distance is configured as X, nameKeys[X] is "Run.Distance". A field absent from
    // the configuration is skipped.
    for (const auto& [field, key] : kNameKeys) {
        auto id = config.gpgs.find(field);
        if (id != config.gpgs.end()) options.nameKeys[id->second] = std::string(key);
    }
    // The run reports its record in hundredths of the distance.
    if (auto id = config.gpgs.find("leaderboard_distance"); id != config.gpgs.end()) options.scoreDecimals[id->second] = 2;
    // Captures a reference, not a copy, so a later change of language shows at once. Binding it
    // before the localization is constructed is allowed; calling it then is not. Members are
    // destroyed in reverse order, so it must not be called while the game services are being
    // destroyed either.
    options.text = [&localization](std::string_view key) { return localization.text(key); };
    return options;
}
// A factory given in the options wins, even when openBrowser is false.
std::unique_ptr<Browser> makeBrowser(const LocalServicesOptions& o) {
    if (o.browser) return o.browser();
    if (!o.openBrowser) return std::make_unique<RecordingBrowser>();
    return std::make_unique<XdgBrowser>();
}
}  // namespace

// The configuration is loaded first, so a bad one throws before the progress store is opened.
// Moving a member in the class changes this order.
LocalServices::LocalServices(const LocalServicesOptions& o)
    : m_config(loadGameConfig((fs::path(o.assetDir) / "config" / "game.json").string(), o.progressKeys)),
      m_prefs(o.memoryOnly ? store::makeMemoryStore() : store::openPrefsStore(o.dataDir)),
      m_gameServices(gameServicesOptions(o, m_config, m_localization)),
      m_analytics(fileIn(o, kAnalyticsFileName)),
      m_notifications(fileIn(o, kNotificationsFileName)),
      m_localization((fs::path(o.assetDir) / "i18n").string(), fileIn(o, kLanguageFileName)),
      m_browser(makeBrowser(o)) {}

// The store and the browser are not replaced after construction, so contexts made at different
// times reach the same objects.
GameContext LocalServices::context() {
    return GameContext{*m_prefs, m_gameServices, m_analytics, m_notifications, m_localization, *m_browser, m_clock, m_config};
}

}  // namespace services
