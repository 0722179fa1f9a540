/*
 * Keeps the sign-in state, achievement percents and best scores in memory and mirrors them to one
 * JSON file. The constructor loads that file, and each change that matters rewrites it whole.
 * Reports change the record at once, but their answers, like the whole effect of a sign-in, wait
 * in a queue until pump runs them. The screens are lists of text lines built from the same record.
 * Nothing here takes a lock, so the calls and pump belong on one thread.
 */
#include "platform/services/local_game_services.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "platform/engine/log.hpp"
#include "platform/store/data_folder.hpp"
#include "platform/services/json_file.hpp"

namespace services {

namespace {
constexpr const char* kWhat = "game services";

// A code of the shape the services hand out; only ever passed on, never logged.
std::string newAuthCode() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::random_device device;
    // Eight draws from the device seed the generator, because a single one would allow far fewer
    // different sequences.
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    std::mt19937_64 random(seed);
    std::string code = "4/0A";
    // The alphabet has 26 + 26 + 10 + 2 = 64 characters, so the remainder picks each equally often
    // and never the terminating zero. With the 4 characters in front, a code is 76 long.
    for (int i = 0; i < 72; ++i) code += kAlphabet[random() % 64];
    return code;
}

// Rounds down, so 99.9 reads 99% and a row cannot claim 100% before the achievement is unlocked.
std::string percentText(double percent) {
    return std::to_string(static_cast<int>(std::floor(percent))) + "%";
}

// The screens' own words, when the game gives no texts.
constexpr std::pair<std::string_view, std::string_view> kEnglish[] = {
    {"Menu.Leaderboard", "Leaderboard"},
    {"Menu.Achievements", "Achievements"},
    {"Services.SignInLeaderboard", "Sign in to see the leaderboard"},
    {"Services.SignInAchievements", "Sign in to see your achievements"},
    {"Services.NoScore", "no score yet"},
    {"Services.Unlocked", "unlocked"},
    {"Services.Locked", "locked"},
    {"Services.UnlockedCount", "Unlocked"},
};

// The lines of a services screen: its title, then the one line that asks a player who is not
// signed in to sign in, or a row per identifier: the configured ones, else every one on record.
template <class Recorded, class RowOf>
std::vector<std::string> screenLines(const std::string& title, const std::string& signedOut, bool signedIn, std::vector<std::string> ids,
                                     const Recorded& recorded, RowOf rowOf) {
    std::vector<std::string> lines{title};
    if (!signedIn) {
        lines.emplace_back(signedOut);
        return lines;
    }
    // The list is taken by value so that it can be filled here. Recorded identifiers come in the
    // map's sorted order, configured ones in the order given.
    if (ids.empty()) {
        for (const auto& [id, value] : recorded) ids.push_back(id);
    }
    for (const std::string& id : ids) lines.push_back(rowOf(id));
    return lines;
}
}  // namespace

// Places the decimal point in the digit text instead of dividing, so no digit is lost to rounding.
// With two decimals, 1250 splits into 12 and 50 and reads 12.5.
std::string scoreText(std::int64_t score, int decimals) {
    decimals = std::clamp(decimals, 0, 18);
    const bool negative = score < 0;
    // Digits of the magnitude, as text, so the largest scores need no wider type.
    std::string digits = std::to_string(score);
    // Dropping the sign from the text avoids negating the number, which would overflow for the
    // smallest 64-bit value.
    if (negative) digits.erase(0, 1);
    // Pads with zeros until at least one digit stands before the point: -5 with two decimals
    // becomes 005, then -0.05.
    if (digits.size() <= static_cast<std::size_t>(decimals)) digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string fraction = digits.substr(whole.size());
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return (negative ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

// Only the exact value 1 counts; an unset variable or any other text means no refusal.
bool refuseSignInFromEnvironment() {
    const char* value = std::getenv("SAUCER_GPGS_REFUSE");
    return value && std::string_view(value) == "1";
}

LocalGameServices::LocalGameServices(LocalGameServicesOptions options) : m_options(std::move(options)) {
    load();
    // Changed in memory only. While sign-in is refused nothing reaches save, so the file keeps its
    // signed-in mark for a later launch without the refusal.
    if (m_options.refuseSignIn) m_signedIn = false;  // the account cannot be reached at all
}

// All or nothing: a value of the wrong type throws, and the handler clears whatever was already
// taken over before the file is set aside. Absent keys are fine and count as signed out or empty.
void LocalGameServices::load() {
    std::optional<nlohmann::json> state = files::readJson(m_options.stateFile, kWhat);
    if (!state) return;
    try {
        if (!state->is_object()) throw std::runtime_error("not an object");
        m_signedIn = state->value("signedIn", false);
        // Named copies, because items() only refers to its object and a temporary would be gone
        // before the loop ran.
        const nlohmann::json achievements = state->value("achievements", nlohmann::json::object());
        const nlohmann::json scores = state->value("leaderboards", nlohmann::json::object());
        for (const auto& [id, percent] : achievements.items()) m_achievements[id] = percent.get<double>();
        for (const auto& [id, score] : scores.items()) m_scores[id] = score.get<std::int64_t>();
    } catch (const std::exception& e) {
        m_signedIn = false;
        m_achievements.clear();
        m_scores.clear();
        files::setAside(m_options.stateFile, kWhat, e.what());
    }
}

// Writes the complete state each time. A failure leaves memory as it is, so the next successful
// save also carries the changes that missed the file.
void LocalGameServices::save() {
    if (m_options.stateFile.empty()) return;
    nlohmann::json state = {{"signedIn", m_signedIn},
                            {"achievements", nlohmann::json::object()},
                            {"leaderboards", nlohmann::json::object()}};
    for (const auto& [id, percent] : m_achievements) state["achievements"][id] = percent;
    for (const auto& [id, score] : m_scores) state["leaderboards"][id] = score;
    if (files::writeWhole(m_options.stateFile, state.dump(2) + "\n")) {
        // Success rearms the log line, so a run of failures is reported once and a later run once
        // again.
        m_saveFailureLogged = false;
    } else if (!m_saveFailureLogged) {
        m_saveFailureLogged = true;
        if (store::dataFolderTrouble(m_options.stateFile) == store::FolderTrouble::None)  // else it was said once for the whole folder
            eng::log("game services: cannot write " + m_options.stateFile + "; this launch's changes are kept in memory");
    }
}

// Only stores the wish; a code is made by the next activate or successful sign-in.
void LocalGameServices::configure(bool requestServerAuthCode, bool /*forceRefresh*/) {
    m_requestAuthCode = requestServerAuthCode;
}

void LocalGameServices::activate() {
    m_activated = true;
    // A player still signed in from an earlier launch gets a fresh code for this one.
    if (m_signedIn && m_requestAuthCode) m_authCode = newAuthCode();
}

bool LocalGameServices::isSignedIn() const { return m_signedIn; }

void LocalGameServices::signIn(std::function<void(bool)> onResult) {
    if (!m_activated) eng::log("game services: sign-in asked before the client was activated");
    // Decided when asked, not when answered: activating between this call and pump does not turn a
    // refusal into success.
    const bool accept = m_activated && !m_options.refuseSignIn;
    answerLater([this, accept, onResult = std::move(onResult)] {
        if (accept) {
            // The file is written only when the state really changes, while a repeated sign-in
            // still renews the code. Both happen before the handler runs, so it already sees the
            // player signed in and can fetch the code.
            if (!m_signedIn) {
                m_signedIn = true;
                save();
            }
            if (m_requestAuthCode) m_authCode = newAuthCode();
        }
        if (onResult) onResult(accept);
    });
}

// Takes effect at once, without waiting for pump. Achievements and scores stay on record.
void LocalGameServices::signOut() {
    m_authCode.clear();
    if (!m_signedIn) return;
    m_signedIn = false;
    save();
}

std::string LocalGameServices::serverAuthCode() const { return m_signedIn ? m_authCode : std::string(); }

bool LocalGameServices::knownAchievement(std::string_view id) const {
    const auto& ids = m_options.achievementIds;
    return !id.empty() && (ids.empty() || std::find(ids.begin(), ids.end(), id) != ids.end());
}

bool LocalGameServices::knownLeaderboard(std::string_view id) const {
    const auto& ids = m_options.leaderboardIds;
    return !id.empty() && (ids.empty() || std::find(ids.begin(), ids.end(), id) != ids.end());
}

void LocalGameServices::reportProgress(std::string_view achievementId, double percent, std::function<void(bool)> onResult) {
    // The check for a finite number matters because clamp lets NaN through, and NaN would then
    // compare false against any best.
    const bool accept = m_signedIn && knownAchievement(achievementId) && std::isfinite(percent);
    if (accept) {
        // A first report creates the entry at 0. From a best of 40, a report of 30 changes
        // nothing, 150 is stored as 100, and both are still answered with success.
        double& best = m_achievements[std::string(achievementId)];
        double clamped = std::clamp(percent, 0.0, 100.0);
        if (clamped > best) {
            best = clamped;
            save();
        }
    } else if (m_signedIn && !knownAchievement(achievementId)) {
        eng::log("game services: no achievement \"" + std::string(achievementId) + "\"");
    }
    answerLater([accept, onResult = std::move(onResult)] {
        if (onResult) onResult(accept);
    });
}

void LocalGameServices::reportScore(std::string_view leaderboardId, std::int64_t score, std::function<void(bool)> onResult) {
    const bool accept = m_signedIn && knownLeaderboard(leaderboardId);
    if (accept) {
        auto it = m_scores.find(leaderboardId);
        // A missing entry is tested apart from the comparison, so a first score of 0 or below is
        // recorded too instead of losing to an assumed 0.
        if (it == m_scores.end() || score > it->second) {
            m_scores[std::string(leaderboardId)] = score;
            save();
        }
    } else if (m_signedIn) {
        eng::log("game services: no leaderboard \"" + std::string(leaderboardId) + "\"");
    }
    answerLater([accept, onResult = std::move(onResult)] {
        if (onResult) onResult(accept);
    });
}

// When the game supplies a text function its answer is final, and the English table is not
// consulted. Without one, a key missing from the table shows itself.
std::string LocalGameServices::text(std::string_view key) const {
    if (m_options.text) return m_options.text(key);
    for (const auto& [k, english] : kEnglish)
        if (k == key) return std::string(english);
    return std::string(key);
}

// An identifier's name in the game's words; an identifier without one shows itself.
std::string LocalGameServices::nameOf(const std::string& id) const {
    auto it = m_options.nameKeys.find(id);
    return it == m_options.nameKeys.end() ? id : text(it->second);
}

// A configured leaderboard without a score still gets its row, and one without an entry in
// scoreDecimals shows its score as a whole number.
std::vector<std::string> LocalGameServices::leaderboardLines() const {
    return screenLines(text("Menu.Leaderboard"), text("Services.SignInLeaderboard"), m_signedIn, m_options.leaderboardIds, m_scores,
                       [&](const std::string& id) {
                           auto it = m_scores.find(id);
                           auto places = m_options.scoreDecimals.find(id);
                           const int decimals = places == m_options.scoreDecimals.end() ? 0 : places->second;
                           return nameOf(id) + ": " + (it == m_scores.end() ? text("Services.NoScore") : scoreText(it->second, decimals));
                       });
}

std::vector<std::string> LocalGameServices::achievementLines() const {
    // Counted by the row function while screenLines runs, so the total is known only afterwards
    // and its line has to be inserted below the title. With three rows and one unlocked it ends in
    // 1 / 3, the title being left out of the count. Signed out, no row is built and no count is
    // shown.
    int unlocked = 0;
    std::vector<std::string> lines =
        screenLines(text("Menu.Achievements"), text("Services.SignInAchievements"), m_signedIn, m_options.achievementIds, m_achievements,
                    [&](const std::string& id) {
                        const double percent = achievementPercent(id);
                        if (percent >= 100.0) ++unlocked;
                        return nameOf(id) + ": " +
                               (percent >= 100.0 ? text("Services.Unlocked") : percent > 0 ? percentText(percent) : text("Services.Locked"));
                    });
    // Above the rows, how many of them are unlocked.
    if (m_signedIn)
        lines.insert(lines.begin() + 1, text("Services.UnlockedCount") + ": " + std::to_string(unlocked) + " / " + std::to_string(lines.size() - 1));
    return lines;
}

void LocalGameServices::showLeaderboardUI() {
    // A snapshot: later reports or a sign-in do not alter the open screen until it is asked for
    // again.
    m_screen = {ServicesScreen::Kind::Leaderboard, leaderboardLines()};
    eng::debug("game services: showing the leaderboard screen");
}

void LocalGameServices::showAchievementsUI() {
    m_screen = {ServicesScreen::Kind::Achievements, achievementLines()};
    eng::debug("game services: showing the achievements screen");
}

void LocalGameServices::pump() {
    // Answers given while these run (a handler that asks again) wait for the next pump.
    std::vector<std::function<void()>> answers;
    // The queue is emptied before any answer runs. A handler may add to m_answers, which would
    // invalidate a loop over that same vector, and one that asks again each time would never let
    // the loop end.
    answers.swap(m_answers);
    for (auto& answer : answers) answer();
}

double LocalGameServices::achievementPercent(std::string_view id) const {
    auto it = m_achievements.find(id);
    return it == m_achievements.end() ? 0.0 : it->second;
}

bool LocalGameServices::hasScore(std::string_view leaderboardId) const { return m_scores.find(leaderboardId) != m_scores.end(); }

// A result of 0 may also be a real score; hasScore tells the two apart.
std::int64_t LocalGameServices::bestScore(std::string_view leaderboardId) const {
    auto it = m_scores.find(leaderboardId);
    return it == m_scores.end() ? 0 : it->second;
}

}  // namespace services
