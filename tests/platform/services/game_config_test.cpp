// The configuration file: what the game ships, and that a broken file stops start-up with a
// message naming the file and the field.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/browser.hpp"
#include "platform/services/game_config.hpp"
#include "platform/store/scratch.hpp"

namespace {

using services::ConfigError;
using services::GameConfig;

// Loads the configuration the game ships and checks its contents, then breaks copies of it in
// memory and in a scratch folder to see each one refused. Refusals arrive as ConfigError, and the
// tests read the message as well as the type, because it has to lead the reader to the file and
// the field. The tests with broken fields start from the shipped file, so they depend on its keys,
// its order of promo codes and, in one case, its spacing.
const std::string kShipped = std::string(SAUCER_ASSET_DIR) + "/config/game.json";

TEST(GameConfig, TheShippedFileHoldsThePromoCodesInTheirOrder) {
    GameConfig c = services::loadGameConfig(kShipped);
    struct Row {
        const char* code;
        float gems;
        bool playlist;
    };
    // The order matters beyond this test: the breakage table below picks promo codes by index, and
    // its repeated code at index 2 is a copy of the one at index 1.
    const Row expected[] = {{"MoonOrbRider", 100, false}, {"TideWalker", 100, false}, {"SunFrog", 100, false},
                            {"KorBLUE", 100000, false}, {"QOX", 5000, true}};
    // Stops the test on a wrong count, since the loop indexes both lists by the loaded size.
    ASSERT_EQ(c.promoCodes.size(), std::size(expected));
    for (std::size_t i = 0; i < c.promoCodes.size(); ++i) {
        EXPECT_EQ(c.promoCodes[i].code, expected[i].code);
        EXPECT_EQ(c.promoCodes[i].gems, expected[i].gems) << expected[i].code;
        EXPECT_EQ(c.promoCodes[i].unlocksSecondPlaylist, expected[i].playlist) << expected[i].code;
    }
}

TEST(GameConfig, TheShippedFileHoldsTenAddressesFourteenIdentifiersAndTheRunValues) {
    GameConfig c = services::loadGameConfig(kShipped);
    const auto& u = c.urls;
    // A set drops duplicates, so ten different addresses are needed to reach a size of ten; a link
    // pasted into two fields would leave nine.
    std::set<std::string> addresses;
    for (const std::string* a : {&u.storePage, &u.instagram, &u.twitter, &u.youTube, &u.developerPage, &u.privacyPolicy,
                                 &u.patreon, &u.quorbStore, &u.tovikStore, &u.snubStore}) {
        EXPECT_TRUE(services::isWebAddress(*a)) << *a;
        addresses.insert(*a);
    }
    EXPECT_EQ(addresses.size(), 10u) << "two pages share an address";

    std::set<std::string> ids;
    for (const auto& [name, id] : c.gpgs) ids.insert(id);
    // The map's size counts names and the set's size counts different values, so both are needed
    // to catch an identifier used under two names. The fourteen split into thirteen achievements
    // and one leaderboard.
    EXPECT_EQ(c.gpgs.size(), 14u);
    EXPECT_EQ(ids.size(), 14u) << "two identifiers are the same";
    EXPECT_EQ(c.achievementIds().size(), 13u);
    ASSERT_EQ(c.leaderboardIds().size(), 1u);
    EXPECT_EQ(c.leaderboardIds()[0], c.gpgs.at("leaderboard_distance"));

    // Exact comparison works here because these values, 2.5 included, have an exact binary form as
    // floats.
    EXPECT_EQ(c.run.life, 1.0f);
    EXPECT_EQ(c.run.lifeMax, 3.0f);
    EXPECT_EQ(c.run.gem, 0.0f);
    EXPECT_EQ(c.run.superCDConst, 100.0f);
    EXPECT_EQ(c.run.superCDValue, 2.5f);
    EXPECT_EQ(c.run.superAciveTimeCount, 8.0f);
}

// Each row breaks the shipped file in one way; the message must name the file and the field.
TEST(GameConfig, ABrokenFieldStopsStartUpNamingTheFileAndTheField) {
    // Parsed once and kept unchanged; every row works on its own copy.
    const nlohmann::json shipped = nlohmann::json::parse(testing_support::readAll(kShipped));
    struct Row {
        const char* breakage;
        std::function<void(nlohmann::json&)> change;
        // Holds the problem as well as the field, so a row cannot pass because the right field was
        // refused for the wrong reason.
        std::string mustName;  // the field as the message spells it, with the problem
    };
    // One field can fail at several limits, each with its own message. For gems, 1e300 does not
    // fit a float at all, while 1e30 and 3e38 do but lie past 16777216, or 2^24, beyond which a
    // float skips whole numbers: 16777217 would become 16777216. For lives, the ceiling is the
    // file's own lifeMax, so that row lowers it to 2 to make 3 lives too many; with the shipped
    // maximum of 3 the same value would be accepted.
    const Row rows[] = {
        {"a missing run value", [](auto& j) { j["run"].erase("lifeMax"); }, "\"run.lifeMax\" is missing"},
        {"a number as text", [](auto& j) { j["run"]["life"] = "1"; }, "\"run.life\" must be a number, not string"},
        {"a missing section", [](auto& j) { j.erase("urls"); }, "\"urls\" is missing"},
        {"a section of the wrong kind", [](auto& j) { j["run"] = 5; }, "\"run\" must be an object, not number"},
        {"a promo code without gems", [](auto& j) { j["promoCodes"][1].erase("gems"); }, "\"promoCodes[1].gems\" is missing"},
        {"a flag as a number", [](auto& j) { j["promoCodes"][4]["unlocksSecondPlaylist"] = 1; },
         "\"promoCodes[4].unlocksSecondPlaylist\" must be true or false"},
        {"a code given twice", [](auto& j) { j["promoCodes"][2]["code"] = "TideWalker"; }, "\"promoCodes[2].code\" repeats"},
        {"promo codes not a list", [](auto& j) { j["promoCodes"] = nlohmann::json::object(); }, "\"promoCodes\" must be a list"},
        {"an address that is not the web", [](auto& j) { j["urls"]["patreon"] = "file:///etc/passwd"; },
         "\"urls.patreon\" must be an http:// or https:// address"},
        {"an empty identifier", [](auto& j) { j["gpgs"]["leaderboard_distance"] = ""; }, "\"gpgs.leaderboard_distance\" must not be empty"},
        {"a missing identifier", [](auto& j) { j["gpgs"].erase("achievement_quorblactica"); }, "\"gpgs.achievement_quorblactica\" is missing"},
        {"a number too large for a float", [](auto& j) { j["run"]["gem"] = 1e300; }, "\"run.gem\" is out of range"},
        {"a gauge that is full at once", [](auto& j) { j["run"]["superCDConst"] = 0; }, "\"run.superCDConst\" must be above 0"},
        {"a super phase of no time", [](auto& j) { j["run"]["superAciveTimeCount"] = 0; },
         "\"run.superAciveTimeCount\" must be above 0"},
        {"a super phase of negative time", [](auto& j) { j["run"]["superAciveTimeCount"] = -2; },
         "\"run.superAciveTimeCount\" must be above 0"},
        {"a code that takes gems", [](auto& j) { j["promoCodes"][0]["gems"] = -100; }, "\"promoCodes[0].gems\" must not be negative"},
        {"more lives than the run shows", [](auto& j) { j["run"]["lifeMax"] = 1e7; },
         "\"run.lifeMax\" must be a whole number from 1 to 3"},
        {"no lives to buy", [](auto& j) { j["run"]["lifeMax"] = 0; }, "\"run.lifeMax\" must be a whole number from 1 to 3"},
        {"part of a life", [](auto& j) { j["run"]["lifeMax"] = 2.5; }, "\"run.lifeMax\" must be a whole number from 1 to 3"},
        {"lives below none", [](auto& j) { j["run"]["life"] = -4; }, "\"run.life\" must be a whole number from 0 to run.lifeMax"},
        {"lives past the maximum", [](auto& j) { j["run"]["life"] = 3; j["run"]["lifeMax"] = 2; },
         "\"run.life\" must be a whole number from 0 to run.lifeMax"},
        {"a balance in debt", [](auto& j) { j["run"]["gem"] = -50; }, "\"run.gem\" must not be negative"},
        {"a balance past what a count of gems holds exactly", [](auto& j) { j["run"]["gem"] = 1e30; },
         "\"run.gem\" must be a whole number from 0 to 16777216"},
        {"part of a gem", [](auto& j) { j["run"]["gem"] = 2.5; }, "\"run.gem\" must be a whole number from 0 to 16777216"},
        {"a code past what a count of gems holds exactly", [](auto& j) { j["promoCodes"][1]["gems"] = 3e38; },
         "\"promoCodes[1].gems\" must be a whole number from 0 to 16777216"},
        {"a gauge that runs backwards", [](auto& j) { j["run"]["superCDValue"] = -1; }, "\"run.superCDValue\" must not be negative"},
        {"a code named like a progress key", [](auto& j) { j["promoCodes"][3]["code"] = "Gem"; },
         "\"promoCodes[3].code\" \"Gem\" is a key of the saved progress"},
    };
    // The caller hands in the names the saved progress uses, and the parser refuses a promo code
    // equal to one of them. The last row relies on "Gem" being in this list.
    const std::string_view progressKeys[] = {"Gem", "DeathValue"};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.breakage);
        // A fresh copy keeps one row's breakage from showing up in the next, where it could be
        // reported first.
        nlohmann::json broken = shipped;
        r.change(broken);
        try {
            // The text comes from memory, so the path is only the name that messages begin with;
            // no file is opened here.
            services::parseGameConfig(broken.dump(), "assets/config/game.json", progressKeys);
            // Reached only if parsing did not throw. An exception of another type is not caught
            // below and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const ConfigError& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.starts_with("assets/config/game.json: ")) << message;
            EXPECT_NE(message.find(r.mustName), std::string::npos) << message;
        }
    }
}

TEST(GameConfig, ANumberPastADoubleIsNotValidJson) {
    std::string text = testing_support::readAll(kShipped);
    // The edit is made in the text because a JSON value in memory cannot hold this number as a
    // double. The 19 is the length of the searched text, so key, space and value must stand in the
    // file exactly like this; if they do not, find returns npos and replace throws.
    text.replace(text.find("\"superCDValue\": 2.5"), 19, "\"superCDValue\": 2.5e99999");
    try {
        services::parseGameConfig(text, "game.json");
        ADD_FAILURE() << "accepted";
    } catch (const ConfigError& e) {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix. Unlike 1e300 in the table above, which parses and then fails the float range,
        // this number is refused while the JSON is being read.
        EXPECT_EQ(std::string(e.what()).rfind("game.json: not valid JSON", 0), 0u) << e.what();
    }
}

TEST(GameConfig, AMissingOrUnreadableFileNamesTheFile) {
    testing_support::ScratchFolder dir;
    const std::string path = dir / "game.json";
    EXPECT_THROW(
        {
            try {
                // Nothing has been written to the folder yet, so this is the missing file.
                services::loadGameConfig(path);
            } catch (const ConfigError& e) {
                EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
                // Passed on so that the surrounding EXPECT_THROW still sees the exception after
                // its message has been checked.
                throw;
            }
        },
        ConfigError);
    // An object cut short, valid JSON that is not an object, and an empty file.
    for (const char* text : {"{ \"run\": ", "[1, 2]", ""}) {
        testing_support::writeAll(path, text);
        try {
            services::loadGameConfig(path);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ConfigError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(path + ": ")) << e.what();
        }
    }
}

TEST(GameConfig, ALaterSectionReadsItselfThroughTheCheckedReader) {
    GameConfig c = services::parseGameConfig(
        nlohmann::json::parse(testing_support::readAll(kShipped)).dump(), "game.json");
    // The JSON library turns a braced list of pairs that each begin with a string into an object,
    // so "shop" becomes an object; {400, 500} begins with a number and becomes an array.
    c.document["shop"] = {{"prices", {400, 500}}, {"name", "x"}};
    services::ConfigReader r = c.reader();
    EXPECT_EQ(r.number("shop.prices[1]"), 500.0f);
    EXPECT_EQ(r.integer("shop.prices[0]"), 400);
    // Indexes count from 0, so with two prices the last is [1] and [2] is past the end.
    EXPECT_THROW(r.number("shop.prices[2]"), ConfigError);
    EXPECT_THROW(r.number("shop.name"), ConfigError);
    // The path tries to step into a text value, which has no members; this must be a ConfigError
    // like the others, not an exception of the JSON library.
    EXPECT_THROW(r.text("shop.name.first"), ConfigError);
}

}  // namespace
