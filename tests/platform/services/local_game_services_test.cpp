// The local game services: answers come only from pump(), a refused sign-in leaves nothing behind,
// and what the player earned is kept in its own file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/local_game_services.hpp"
#include "platform/store/scratch.hpp"

namespace {

using services::LocalGameServices;
using services::LocalGameServicesOptions;
using testing_support::LogCapture;
using testing_support::ScratchFolder;

// Plays the game's part against the local services: start up, sign in, report, open a screen, then
// compare the answers, the stored progress, the log lines and the screen's text. options(),
// startUp() and signInAndPump() carry the usual steps, so a test spells out just the step it
// varies. Asking and answering are separate moments, so a test must call pump() after a request
// before it looks for the answer. One launch passes state to the next through the file named in
// the options, which is why tests about saving end the first instance's scope before they build
// the second.
const std::vector<std::string> kAchievements = {"ach_chest", "ach_dist", "ach_all"};
const std::vector<std::string> kBoards = {"board_distance"};

// The braces fill the options by position: file, refusal, achievements, boards. The display
// settings (nameKeys, scoreDecimals, text) keep their defaults, so screens built from these
// options show bare identifiers and whole scores.
LocalGameServicesOptions options(const std::string& file, bool refuse = false) {
    return {file, refuse, kAchievements, kBoards};
}

// configure and activate as the inventory holder does at start.
void startUp(LocalGameServices& s) {
    // Both calls are needed before a sign-in can succeed: with configure() alone the sign-in is
    // answered false, as the "not yet activated" row below shows.
    s.configure(true, false);
    s.activate();
}

// Signs in and returns what the handler was told, checking it ran only in pump().
std::optional<bool> signInAndPump(LocalGameServices& s) {
    // Keeps three outcomes apart: empty for no answer, false for refused, true for signed in. The
    // handler holds a reference to this local, so pump() has to run before the function returns.
    std::optional<bool> answer;
    s.signIn([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer.has_value()) << "the handler ran inside signIn";
    s.pump();
    return answer;
}

TEST(LocalGameServices, ASignInIsAnsweredAtTheNextPumpWithAFreshCodeThatIsNeverLogged) {
    ScratchFolder dir;
    // Capturing starts before the services are built, so the search for the code covers the lines
    // of construction, start-up and sign-in as well.
    LogCapture log;
    LocalGameServices s(options(dir / "game_services.json"));
    startUp(s);
    EXPECT_FALSE(s.isSignedIn());
    EXPECT_EQ(s.serverAuthCode(), "");

    EXPECT_EQ(signInAndPump(s), true);
    EXPECT_TRUE(s.isSignedIn());
    const std::string code = s.serverAuthCode();
    EXPECT_GE(code.size(), 40u);

    // Two separate instances are compared because a fixed or derived code would pass every check
    // made on one instance alone.
    LocalGameServices other(options(""));
    startUp(other);
    signInAndPump(other);
    EXPECT_NE(other.serverAuthCode(), code) << "the code should not be the same every time";

    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(code), std::string::npos) << "logged: " << line;
    EXPECT_EQ(testing_support::readAll(dir / "game_services.json").find(code), std::string::npos) << "the code was saved";

    s.signOut();
    EXPECT_FALSE(s.isSignedIn());
    EXPECT_EQ(s.serverAuthCode(), "");
}

// The rows reach the same failure by different routes: one is activated but told to refuse, the
// other would accept but was never activated. Both must answer false at the pump, not inside
// signIn().
TEST(LocalGameServices, ARefusedSignInFailsLaterAndLeavesNoCode) {
    struct Row {
        const char* how;
        bool refuseOption;
        bool activate;
    };
    for (const Row& r : {Row{"told to refuse", true, true}, Row{"not yet activated", false, false}}) {
        SCOPED_TRACE(r.how);
        ScratchFolder dir;
        LocalGameServices s(options(dir / "game_services.json", r.refuseOption));
        s.configure(true, false);
        if (r.activate) s.activate();
        EXPECT_EQ(signInAndPump(s), false);
        EXPECT_FALSE(s.isSignedIn());
        EXPECT_EQ(s.serverAuthCode(), "");
        // The folder began empty, so the file's mere existence would mean that something was
        // saved.
        EXPECT_FALSE(std::filesystem::exists(dir / "game_services.json")) << "a refused sign-in changed the saved state";
    }
}

TEST(LocalGameServices, RefusalIsAlsoAskedForByTheEnvironment) {
    const char* old = std::getenv("SAUCER_GPGS_REFUSE");
    // The value is copied into a string because the setenv calls below may change or free the
    // memory getenv pointed to.
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    // Exactly "1" asks for refusal. "yes" is in the list to show that other non-empty values do
    // not count.
    for (auto [value, refuse] : {std::pair{"1", true}, {"0", false}, {"", false}, {"yes", false}}) {
        setenv("SAUCER_GPGS_REFUSE", value, 1);
        EXPECT_EQ(services::refuseSignInFromEnvironment(), refuse) << "SAUCER_GPGS_REFUSE=" << value;
    }
    // An unset variable is a case apart from an empty one, since getenv then returns null. This
    // also leaves the variable unset for later tests if it was unset at the start; otherwise the
    // saved value is put back below.
    unsetenv("SAUCER_GPGS_REFUSE");
    EXPECT_FALSE(services::refuseSignInFromEnvironment());
    if (saved) setenv("SAUCER_GPGS_REFUSE", saved->c_str(), 1);
}

TEST(LocalGameServices, ARefusingLaunchDoesNotSignInAPlayerSignedInBefore) {
    ScratchFolder dir;
    {
        LocalGameServices s(options(dir / "game_services.json"));
        startUp(s);
        signInAndPump(s);
    }
    // The file says the player is signed in, but the refusal option wins at start-up, so there is
    // neither a session nor a code.
    LocalGameServices refusing(options(dir / "game_services.json", true));
    startUp(refusing);
    EXPECT_FALSE(refusing.isSignedIn());
    EXPECT_EQ(refusing.serverAuthCode(), "");
}

TEST(LocalGameServices, ReportsCountOnlyWhileSignedInAndForTheGamesOwnIdentifiers) {
    LocalGameServices s(options(""));
    startUp(s);
    std::vector<bool> answers;
    auto note = [&](bool ok) { answers.push_back(ok); };

    s.reportProgress("ach_chest", 100, note);  // signed out: fails, and is not re-sent later
    signInAndPump(s);
    // Drops the answer to the signed-out report, so the list compared below holds just the five
    // answers that follow.
    answers.clear();
    s.reportProgress("ach_dist", 100, note);
    s.reportProgress("ach_unknown", 100, note);
    s.reportScore("board_distance", 500, note);
    s.reportScore("board_distance", 300, note);
    s.reportScore("board_other", 900, note);
    EXPECT_TRUE(answers.empty()) << "answers came inside the calls";
    s.pump();
    // Answers come in the order of the calls. The score of 300 is answered true although 500
    // stands: a lower score is accepted as a report, it just does not replace the best.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true, true, false}));

    EXPECT_EQ(s.achievementPercent("ach_chest"), 0.0);
    EXPECT_EQ(s.achievementPercent("ach_dist"), 100.0);
    EXPECT_EQ(s.bestScore("board_distance"), 500) << "a lower score replaced the best";
    EXPECT_FALSE(s.hasScore("board_other"));
}

TEST(LocalGameServices, WhatWasEarnedIsKeptInItsOwnFile) {
    ScratchFolder dir;
    {
        LocalGameServices s(options(dir / "game_services.json"));
        startUp(s);
        signInAndPump(s);
        s.reportProgress("ach_all", 100, {});
        s.reportProgress("ach_dist", 40, {});
        s.reportScore("board_distance", 1234, {});
        s.pump();
    }
    LocalGameServices next(options(dir / "game_services.json"));
    // Reading the file in the constructor is enough to restore the sign-in and the progress; the
    // auth code is checked after startUp(), and needs no new signIn() or pump().
    EXPECT_TRUE(next.isSignedIn());
    EXPECT_EQ(next.achievementPercent("ach_all"), 100.0);
    EXPECT_EQ(next.achievementPercent("ach_dist"), 40.0);
    EXPECT_EQ(next.bestScore("board_distance"), 1234);
    startUp(next);
    EXPECT_FALSE(next.serverAuthCode().empty()) << "a player signed in before gets a code for this launch";
}

TEST(LocalGameServices, ADamagedFileIsSetAsideAndThePlayerStartsSignedOut) {
    ScratchFolder dir;
    // The texts fail at different depths: broken syntax, valid JSON that is not an object, a wrong
    // type for a field, and a wrong type inside the achievements. One bad value sets the whole
    // file aside.
    for (const char* bytes : {"{ not json", "[1, 2, 3]", "{\"signedIn\": \"yes\"}", "{\"achievements\": {\"a\": \"x\"}}"}) {
        SCOPED_TRACE(bytes);
        testing_support::writeAll(dir / "game_services.json", bytes);
        LogCapture log;
        LocalGameServices s(options(dir / "game_services.json"));
        EXPECT_FALSE(s.isSignedIn());
        EXPECT_EQ(log.count("moved aside"), 1u);
        EXPECT_FALSE(std::filesystem::exists(dir / "game_services.json"));
    }
}

// The report is made while pump() is running handlers, so the queue must stand being added to at
// that moment. Leaving the new answer for the next pump keeps a handler that always asks again
// from holding pump() forever.
TEST(LocalGameServices, AHandlerThatAsksAgainIsAnsweredAtTheFollowingPump) {
    LocalGameServices s(options(""));
    startUp(s);
    int answers = 0;
    s.signIn([&](bool) {
        ++answers;
        s.reportProgress("ach_chest", 100, [&](bool) { ++answers; });
    });
    s.pump();
    EXPECT_EQ(answers, 1);
    s.pump();
    EXPECT_EQ(answers, 2);
}

TEST(LocalGameServices, TheScreensShowWhatThePlayerHasAndLogOneLine) {
    LocalGameServices s(options(""));
    startUp(s);
    LogCapture log;
    s.showAchievementsUI();
    EXPECT_EQ(s.screen().kind, services::ServicesScreen::Kind::Achievements);
    EXPECT_EQ(s.screen().lines, (std::vector<std::string>{"Achievements", "Sign in to see your achievements"}));

    signInAndPump(s);
    s.reportProgress("ach_chest", 100, {});
    s.reportProgress("ach_dist", 25, {});
    s.reportScore("board_distance", 77, {});
    // No pump() comes between the reports and this call: a report changes the stored progress at
    // once, and only its answer waits.
    s.showAchievementsUI();
    EXPECT_EQ(s.screen().lines,
              (std::vector<std::string>{"Achievements", "Unlocked: 1 / 3", "ach_chest: unlocked", "ach_dist: 25%", "ach_all: locked"}))
        << "without names an identifier shows itself";
    s.showLeaderboardUI();
    EXPECT_EQ(s.screen().kind, services::ServicesScreen::Kind::Leaderboard);
    EXPECT_EQ(s.screen().lines, (std::vector<std::string>{"Leaderboard", "board_distance: 77"}));
    // One line for each of the three screens opened; the sign-in and the reports in between add
    // none.
    EXPECT_EQ(log.lines().size(), 3u);
    s.closeScreen();
    EXPECT_EQ(s.screen().kind, services::ServicesScreen::Kind::None);
}

TEST(LocalGameServices, TheScreensNameEachGoalAndShowTheScoreAsTheGameDoes) {
    // The words come from the game's texts at the moment the screen opens.
    std::map<std::string, std::string> texts = {{"Menu.Leaderboard", "Bestenliste"}, {"Run.Distance", "Distanz"},
                                                {"Achiv.Chest10", "Öffne 10 Truhen"}, {"Services.NoScore", "noch nichts"}};
    LocalGameServicesOptions o = options("");
    o.nameKeys = {{"board_distance", "Run.Distance"}, {"ach_chest", "Achiv.Chest10"}};
    o.scoreDecimals = {{"board_distance", 2}};
    // The map is held by reference, so a text changed later is seen by the next lookup. A missing
    // key comes back in angle brackets, which lets the checks below show which key the screen
    // asked for.
    o.text = [&texts](std::string_view key) {
        auto it = texts.find(std::string(key));
        return it == texts.end() ? "<" + std::string(key) + ">" : it->second;
    };
    LocalGameServices s(o);
    startUp(s);
    signInAndPump(s);
    s.showLeaderboardUI();
    EXPECT_EQ(s.screen().lines, (std::vector<std::string>{"Bestenliste", "Distanz: noch nichts"}));
    s.reportScore("board_distance", 67, {});
    s.reportProgress("ach_chest", 100, {});
    s.showLeaderboardUI();
    EXPECT_EQ(s.screen().lines, (std::vector<std::string>{"Bestenliste", "Distanz: 0.67"}));
    texts["Run.Distance"] = "Distancia";
    s.showAchievementsUI();
    ASSERT_GE(s.screen().lines.size(), 3u);
    EXPECT_EQ(s.screen().lines[1], "<Services.UnlockedCount>: 1 / 3");
    EXPECT_EQ(s.screen().lines[2], "Öffne 10 Truhen: <Services.Unlocked>");
    s.showLeaderboardUI();
    EXPECT_EQ(s.screen().lines[1], "Distancia: 0.67") << "a language chosen since is used";
}

// The last `decimals` digits go behind the point, padded with zeros if the score is short (5 gives
// 0.05), and zeros at the end are dropped: 12340 gives 123.40, shown as 123.4, and 100 gives just
// 1.
TEST(LocalGameServices, AScoreReadsAsTheDistanceThePlayerKnows) {
    struct Row {
        std::int64_t score;
        int decimals;
        const char* shown;
    };
    // INT64_MIN is here because its magnitude does not fit in an int64_t, so negating it before
    // taking the digits would overflow.
    for (Row r : {Row{67, 2, "0.67"}, {5, 2, "0.05"}, {0, 2, "0"}, {100, 2, "1"}, {12340, 2, "123.4"}, {99999999999, 2, "999999999.99"},
                  {-150, 2, "-1.5"}, {77, 0, "77"}, {INT64_MIN, 2, "-92233720368547758.08"}}) {
        EXPECT_EQ(services::scoreText(r.score, r.decimals), r.shown) << r.score << " with " << r.decimals;
    }
}

}  // namespace
