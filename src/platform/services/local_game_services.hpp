#pragma once
// Google Play Games services as a local layer of our own: sign-in state, unlocked achievements and
// leaderboard bests kept in their own file (game_services.json in the data folder), apart from the
// saved progress, so erasing progress leaves them alone. Answers come later, from pump().
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/services.hpp"

namespace services {

inline constexpr std::string_view kGameServicesFileName = "game_services.json";

struct LocalGameServicesOptions {
    std::string stateFile;       // empty: nothing is kept between launches
    bool refuseSignIn = false;   // every sign-in fails and nobody is signed in (SAUCER_GPGS_REFUSE=1)
    std::vector<std::string> achievementIds;  // the game's identifiers; a report of any other fails
    std::vector<std::string> leaderboardIds;  // (an empty list accepts every identifier)
    // What the screens show, as the services' console would hold it: the game's text key of each
    // identifier's name, and how many of a leaderboard's score digits are decimals.
    std::map<std::string, std::string, std::less<>> nameKeys;
    std::map<std::string, int, std::less<>> scoreDecimals;
    // The game's texts in the language of the moment; empty: the keys' English defaults.
    std::function<std::string(std::string_view key)> text;
};

// A leaderboard score as the player knows it: 67 with two decimals reads 0.67, 12300 reads 123.
std::string scoreText(std::int64_t score, int decimals);

// True when the environment asks the game services to refuse sign-in: SAUCER_GPGS_REFUSE=1.
bool refuseSignInFromEnvironment();

// What the services' own leaderboard or achievements screen shows; the menus draw it.
struct ServicesScreen {
    enum class Kind { None, Leaderboard, Achievements };
    Kind kind = Kind::None;
    std::vector<std::string> lines;  // the title first
};

class LocalGameServices final : public GameServices {
public:
    explicit LocalGameServices(LocalGameServicesOptions options);

    void configure(bool requestServerAuthCode, bool forceRefresh) override;
    void activate() override;
    bool isSignedIn() const override;
    // The answer comes with the next pump(): success unless told to refuse or not yet activated.
    void signIn(std::function<void(bool success)> onResult) override;
    void signOut() override;
    std::string serverAuthCode() const override;
    // Fails while signed out or for an identifier the game does not have; the best percent is kept.
    void reportProgress(std::string_view achievementId, double percent, std::function<void(bool)> onResult) override;
    // Fails while signed out or for an unknown leaderboard; the best score is kept.
    void reportScore(std::string_view leaderboardId, std::int64_t score, std::function<void(bool)> onResult) override;
    void showLeaderboardUI() override;
    void showAchievementsUI() override;
    void pump() override;

    // The screen last asked for (Kind::None before any), and closing it.
    const ServicesScreen& screen() const { return m_screen; }
    void closeScreen() { m_screen = {}; }
    // Lines of the two screens as they would show now.
    std::vector<std::string> leaderboardLines() const;
    std::vector<std::string> achievementLines() const;

    double achievementPercent(std::string_view id) const;  // 0 when never reported
    bool hasScore(std::string_view leaderboardId) const;
    std::int64_t bestScore(std::string_view leaderboardId) const;  // 0 when none

private:
    bool knownAchievement(std::string_view id) const;
    bool knownLeaderboard(std::string_view id) const;
    std::string text(std::string_view key) const;
    std::string nameOf(const std::string& id) const;
    void answerLater(std::function<void()> answer) { m_answers.push_back(std::move(answer)); }
    void load();
    void save();

    LocalGameServicesOptions m_options;
    bool m_requestAuthCode = false;
    bool m_activated = false;
    bool m_signedIn = false;
    bool m_saveFailureLogged = false;
    std::string m_authCode;
    std::map<std::string, double, std::less<>> m_achievements;
    std::map<std::string, std::int64_t, std::less<>> m_scores;
    std::vector<std::function<void()>> m_answers;
    ServicesScreen m_screen;
};

}  // namespace services
