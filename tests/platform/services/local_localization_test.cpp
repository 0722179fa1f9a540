// The localization table: the shipped language files hold the same keys, lookups fall back to
// English and then to the key, and the chosen language is the table's own saved setting.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/game_config.hpp"
#include "platform/services/local_localization.hpp"
#include "platform/store/scratch.hpp"

namespace {

namespace fs = std::filesystem;
using services::LocalLocalization;
using testing_support::ScratchFolder;
using testing_support::writeAll;

// Tests the text table on the language files the game ships and on small tables written to scratch
// folders, where a test needs a gap, an old choice or a broken file. The constructor reads the
// folder given first and the saved choice given second; setLanguage() then decides where text()
// looks first. The two inputs fail differently: a bad language file throws ConfigError out of the
// constructor, while an unusable choice leaves the table working in English.
const std::string kShippedTexts = std::string(SAUCER_ASSET_DIR) + "/i18n";

// Takes the names at the top level of the file and ignores the texts. Broken JSON makes parse()
// throw, which fails the calling test.
std::set<std::string> keysOf(const fs::path& file) {
    std::set<std::string> keys;
    const nlohmann::json table = nlohmann::json::parse(testing_support::readAll(file.string()));
    for (const auto& [key, text] : table.items()) keys.insert(key);
    return keys;
}

TEST(Localization, EveryShippedLanguageHoldsEveryKeyAndNoOther) {
    std::map<std::string, std::set<std::string>> files;
    for (const auto& e : fs::directory_iterator(kShippedTexts)) {
        if (e.path().extension() == ".json") files[e.path().filename().string()] = keysOf(e.path());
    }
    // With no files the loops below would have nothing to compare and would pass, so a wrong or
    // empty folder has to stop the test here.
    ASSERT_GE(files.size(), 4u);
    ASSERT_TRUE(files.count("en.json"));
    for (const auto& [name, keys] : files) {
        // Each file is compared with every other in both directions, so a key that only one file
        // has is reported once for each file that lacks it.
        for (const auto& [otherName, otherKeys] : files) {
            for (const std::string& key : otherKeys) {
                EXPECT_TRUE(keys.count(key)) << name << " lacks \"" << key << "\", which " << otherName << " has";
            }
        }
    }
}

TEST(Localization, TheShippedTablesHoldTheTextsTheGameAsksFor) {
    LocalLocalization table(kShippedTexts, "");
    for (const char* key : {"Game.Highscore", "Achiv.Take", "Achiv.Complete", "Menu.Open", "Menu.OpenChest", "Up.Unlocked",
                            "Up.Activated", "Run.Tap", "Run.Start", "Run.GameOver", "Run.Continue", "Run.Restart",
                            "Run.Menu", "Run.Paused", "Run.Resume", "Rate.Title", "Rate.Text", "Rate.Yes", "Rate.Later",
                            "Tutorial.Hold", "Tutorial.Intro", "Run.Fuel", "Loading"}) {
        for (const std::string& code : table.languages()) {
            table.setLanguage(code);
            // text() hands the key back when neither the chosen language nor English has it. A gap
            // in a single language is covered by English here, and is found by the comparison of
            // keys in the test above.
            EXPECT_NE(table.text(key), key) << code << " has no text for " << key;
            EXPECT_FALSE(table.text(key).empty()) << code << " " << key;
        }
    }
    // Each language also needs a name to show, stored under its code, such as "Language.en".
    for (const std::string& code : table.languages()) EXPECT_NE(table.text("Language." + code), "Language." + code) << code;
    EXPECT_EQ(table.languages().front(), "en");
}

TEST(Localization, ALookupFallsBackToEnglishThenToTheKey) {
    ScratchFolder dir;
    writeAll(dir / "en.json", R"({"Menu.Open": "Open", "Run.Fuel": "Fuel"})");
    writeAll(dir / "de.json", R"({"Menu.Open": "Öffnen"})");
    // The capture must exist before the table, because the missing keys are counted and logged
    // during construction. English has two keys and German one, hence "lacks 1".
    testing_support::LogCapture log;
    LocalLocalization table(dir.path(), "");
    EXPECT_EQ(log.count("de.json lacks 1"), 1u);
    EXPECT_EQ(table.language(), "en");
    table.setLanguage("de");
    EXPECT_EQ(table.text("Menu.Open"), "Öffnen");
    EXPECT_EQ(table.text("Run.Fuel"), "Fuel");
    EXPECT_EQ(table.text("No.Such"), "No.Such");
}

TEST(Localization, TheChosenLanguageIsKeptInItsOwnFile) {
    ScratchFolder assets;
    ScratchFolder data;
    writeAll(assets / "en.json", R"({"Menu.Open": "Open"})");
    writeAll(assets / "ru.json", R"({"Menu.Open": "Открыть"})");
    const std::string choice = data / "language.txt";
    {
        LocalLocalization table(assets.path(), choice);
        testing_support::LogCapture log;
        // An unknown code is turned down with one log line and the current language stays.
        table.setLanguage("xx");  // not in the table
        EXPECT_EQ(table.language(), "en");
        EXPECT_EQ(log.count("no language"), 1u);
        table.setLanguage("ru");
    }
    LocalLocalization next(assets.path(), choice);
    EXPECT_EQ(next.language(), "ru");
    EXPECT_EQ(next.text("Menu.Open"), "Открыть");

    // Replaces the saved "ru" with a code that no table has. The choice is checked against the
    // loaded languages at start, so an old or mistyped one gives English.
    writeAll(choice, "klingon\n");
    LocalLocalization stale(assets.path(), choice);
    EXPECT_EQ(stale.language(), "en");
}

TEST(Localization, ADamagedChoiceIsNamedInOnePrintableLineAndEnglishIsUsed) {
    ScratchFolder assets;
    ScratchFolder data;
    writeAll(assets / "en.json", R"({"Menu.Open": "Open"})");
    const std::string choice = data / "language.txt";
    struct Row {
        const char* damage;
        std::string bytes;
        std::string named;  // how the line shows what the file held
    };
    // In the first row the length 9 is passed because the string would otherwise end at its zero
    // byte, after "r". The zero byte, the escape byte and 0xff each show as "?", and the line
    // break is left out. In the second row 300 letters are cut to 40.
    const Row rows[] = {
        {"control bytes and a broken character", std::string("r\x00u\x1b[2J\xff\n", 9), "\"r?u?[2J?\""},
        {"a long line", std::string(300, 'a') + "\n", "\"" + std::string(40, 'a') + "\""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.damage);
        writeAll(choice, r.bytes);
        testing_support::LogCapture log;
        LocalLocalization table(assets.path(), choice);
        EXPECT_EQ(table.language(), "en");
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines().front();
        EXPECT_NE(line.find(r.named), std::string::npos) << line;
        // Accepts printable ASCII only. A byte such as 0xff fails whether char is signed (it is
        // negative) or unsigned (it is above 0x7e); the casts make the message show it as a number
        // from 0 to 255.
        for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << static_cast<int>(static_cast<unsigned char>(c)) << " in " << line;
    }
}

TEST(Localization, ABadLanguageFileStopsStartUpNamingTheFileAndTheKey) {
    struct Row {
        const char* what;
        const char* file;
        const char* text;
        const char* mustName;
    };
    // The number 1e99999 follows JSON's grammar but does not fit a double, and it is reported in
    // the same words as broken text. The last row names no file, so nothing is written and the
    // missing en.json is the error.
    for (const Row& r : {Row{"not JSON", "de.json", "{\"a\": ", "de.json: not valid JSON"},
                         Row{"a number past a double", "de.json", R"({"Menu.Open": 1e99999})", "de.json: not valid JSON"},
                         Row{"a number for a text", "de.json", R"({"Menu.Open": 5})", "de.json: field \"Menu.Open\" must be a string"},
                         Row{"a list", "de.json", "[\"Open\"]", "de.json: the file must hold one JSON object"},
                         Row{"no English", "", "", "en.json: cannot read"}}) {
        SCOPED_TRACE(r.what);
        ScratchFolder dir;
        if (*r.file) {
            // A good English file goes in first, so that the error can only come from the file
            // under test.
            writeAll(dir / "en.json", R"({"Menu.Open": "Open"})");
            writeAll(dir / r.file, r.text);
        }
        try {
            LocalLocalization table(dir.path(), "");
            // Reached only if the constructor returns. Without it, a table that loaded a bad file
            // would let the row pass, since the check on the message sits in the catch block.
            ADD_FAILURE() << "accepted";
        } catch (const services::ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(r.mustName), std::string::npos) << e.what();
        }
    }
}

}  // namespace
