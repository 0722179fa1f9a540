#pragma once
// The game's configuration, read from assets/config/game.json at start and checked: a missing file,
// a missing field or a value of the wrong type stops start-up with one message naming the file and
// the field. A new section is a struct here and a few lines in loadGameConfig().
#include <array>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {

// Bad configuration or language files; what() names the file and the field.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A checked reader of one JSON document. Paths name fields with dots and array places with
// brackets ("run.lifeMax", "promoCodes[2].gems"); every failure throws ConfigError naming them.
class ConfigReader {
public:
    ConfigReader(const nlohmann::json& root, std::string file) : m_root(root), m_file(std::move(file)) {}

    const nlohmann::json& at(std::string_view path) const;  // any type
    float number(std::string_view path) const;              // a finite number that fits a float
    int integer(std::string_view path) const;               // a whole number that fits an int
    bool flag(std::string_view path) const;                 // true or false
    std::string text(std::string_view path) const;          // a string, possibly empty
    std::string nonEmptyText(std::string_view path) const;
    std::string webAddress(std::string_view path) const;    // an http:// or https:// address
    const nlohmann::json& array(std::string_view path) const;
    const nlohmann::json& object(std::string_view path) const;

    [[noreturn]] void fail(std::string_view path, std::string_view problem) const;
    const std::string& file() const { return m_file; }

private:
    const nlohmann::json& m_root;
    std::string m_file;
};

// A code typed on the settings page, in the order the codes are tested.
struct PromoCode {
    std::string code;  // also the preferences key of its flag
    float gems = 0;
    bool unlocksSecondPlaylist = false;
};

// The web addresses the game opens.
struct WebAddresses {
    std::string storePage;      // the game's own store page (the rate button)
    std::string instagram;
    std::string twitter;
    std::string youTube;
    std::string developerPage;  // the makers' developer page in the store
    std::string privacyPolicy;
    std::string patreon;
    std::string quorbStore;     // three other games of the same makers
    std::string tovikStore;
    std::string snubStore;
};

// Values a run starts from, laid out with the scenes.
struct RunConfig {
    float life = 0;     // lives a fresh player starts with
    float lifeMax = 0;  // the highest number of lives the shop sells
    float gem = 0;      // a fresh player's gems
    float superCDConst = 0;
    float superCDValue = 0;
    float superAciveTimeCount = 0;
};

// The names of the game-services identifiers the "gpgs" section must hold, as the fields of
// GPGSIds name them: thirteen achievements, then the leaderboard.
inline constexpr std::array<std::string_view, 14> kGpgsIdNames = {
    "achievement_open_10_chest",
    "achievement_cover_the_distance_100",
    "achievement_cover_the_distance_300",
    "achievement_cover_the_distance_500",
    "achievement_cover_the_distance_10000",
    "achievement_open_first_skin",
    "achievement_open_all_skins",
    "achievement_defeat_100_enemies",
    "achievement_quorblactica",
    "achievement_collect_100_currencies",
    "achievement_collect_1000_currencies",
    "achievement_collect_10000_currencies",
    "achievement_unlock_all_achievements",
    "leaderboard_distance",
};

struct GameConfig {
    std::string file;                // where it was read from, for later messages
    nlohmann::json document;         // the whole file, for sections read by their own owners
    std::vector<PromoCode> promoCodes;
    WebAddresses urls;
    std::map<std::string, std::string, std::less<>> gpgs;  // every name of kGpgsIdNames → its identifier
    RunConfig run;

    // A checked reader over the whole file, for a section that reads itself.
    ConfigReader reader() const { return ConfigReader(document, file); }
    std::vector<std::string> achievementIds() const;  // the thirteen achievement identifiers
    std::vector<std::string> leaderboardIds() const;
};

// Reads and checks the file; throws ConfigError (naming the file and the field) when it is missing,
// not JSON, or a field is missing, of the wrong type or out of its range. `progressKeys` are keys
// of the saved progress that no promo code may be named like, since a code is its flag's key.
GameConfig loadGameConfig(const std::string& path, std::span<const std::string_view> progressKeys = {});
// The same from text already read (tests, and the file's own reader).
GameConfig parseGameConfig(std::string_view text, const std::string& file, std::span<const std::string_view> progressKeys = {});

}  // namespace services
