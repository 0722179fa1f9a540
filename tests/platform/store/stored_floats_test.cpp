// How floats sit in the file: as numbers a database tool shows as the game wrote them, and a file
// of the first layout (each float the integer of its raw bits) opens with every value intact and is
// rewritten the new way.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/scratch.hpp"
#include "platform/store/sqlite_prefs_store.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::LogCapture;
using testing_support::ScratchFolder;

float fromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }
std::uint32_t bitsOf(float f) { return std::bit_cast<std::uint32_t>(f); }

// The file opened with SQLite itself, as a database tool would.
class RawFile {
public:
    explicit RawFile(const std::string& path) { sqlite3_open(path.c_str(), &m_db); }
    ~RawFile() { sqlite3_close(m_db); }
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    void exec(const std::string& sql) { ASSERT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db); }
    // The first column of every row, as text.
    std::vector<std::string> column(const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db);
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(s, 0);
            rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        sqlite3_finalize(s);
        return rows;
    }
    std::string one(const std::string& sql) {
        auto rows = column(sql);
        return rows.empty() ? "(no row)" : rows.front();
    }

private:
    sqlite3* m_db = nullptr;
};

struct StoredFloat {
    const char* key;
    float value;
    const char* shown;  // what `SELECT value` prints for it
};

const std::vector<StoredFloat>& storedFloats() {
    static const std::vector<StoredFloat> table = {
        {"Distance", 0.66f, "0.66"},
        {"Gem", 105000.0f, "105000.0"},
        {"AchivDist", 12345.67f, "12345.67"},
        {"Big", 999999999.0f, "1000000000.0"},  // the float nearest to 999,999,999
        {"Tenth", 0.1f, "0.1"},
        {"Minus", -1.5f, "-1.5"},
        {"MinusZero", -0.0f, "0.0"},  // SQLite prints no sign for a zero; the file keeps it
        {"Denormal", fromBits(0x00000001), "1.0e-45"},
        {"Largest", fromBits(0x7f7fffff), "3.4028235e+38"},
        {"Infinite", fromBits(0x7f800000), "Inf"},
    };
    return table;
}

TEST(StoredFloats, AreNumbersAToolShowsAsTheGameWroteThem) {
    ScratchFolder dir;
    {
        auto s = store::openPrefsStore(dir.path());
        for (const StoredFloat& f : storedFloats()) s->setFloat(f.key, f.value);
        s->setFloat("NaN", fromBits(0x7fc01234));
    }
    RawFile raw(dir / "prefs.sqlite");
    for (const StoredFloat& f : storedFloats()) {
        SCOPED_TRACE(f.key);
        std::string where = std::string(" FROM prefs WHERE key = '") + f.key + "'";
        EXPECT_EQ(raw.one("SELECT typeof(value)" + where), "real");
        EXPECT_EQ(raw.one("SELECT value" + where), f.shown);
    }
    EXPECT_EQ(raw.one("SELECT typeof(value) FROM prefs WHERE key = 'NaN'"), "blob") << "SQLite has no REAL for a NaN";
    EXPECT_EQ(raw.one("SELECT hex(value) FROM prefs WHERE key = 'NaN'"), "7FC01234");

    // A value typed in with a database tool, as a whole number or a decimal, is read as that number.
    raw.exec("UPDATE prefs SET value = 500 WHERE key = 'Gem'");
    raw.exec("UPDATE prefs SET value = 0.25 WHERE key = 'Distance'");
    auto s = store::openPrefsStore(dir.path());
    EXPECT_EQ(s->getFloat("Gem"), 500.0f);
    EXPECT_EQ(s->getFloat("Distance"), 0.25f);
}

// Writes a store exactly as the first layout did: the same table, the raw bits of every float.
void writeFirstLayout(const std::string& path, const std::vector<std::pair<std::string, float>>& floats) {
    RawFile raw(path);
    raw.exec("PRAGMA journal_mode = WAL");
    raw.exec(
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
        " type TEXT NOT NULL CHECK (type IN ('float', 'int', 'string')), value NOT NULL) WITHOUT ROWID");
    raw.exec("PRAGMA application_id = 1398895971");
    raw.exec("PRAGMA user_version = 1");
    for (const auto& [key, value] : floats) {
        raw.exec("INSERT INTO prefs VALUES ('" + key + "', 'float', " + std::to_string(bitsOf(value)) + ")");
    }
    raw.exec("INSERT INTO prefs VALUES ('IsChest', 'int', 1)");
    raw.exec("INSERT INTO prefs VALUES ('ProfitChest', 'string', '638412345678901234')");
}

TEST(StoredFloats, AStoreOfTheFirstLayoutOpensWithEveryValueIntact) {
    std::vector<std::pair<std::string, float>> floats;
    for (const StoredFloat& f : storedFloats()) floats.emplace_back(f.key, f.value);
    floats.emplace_back("NaN", fromBits(0xffc00001));
    floats.emplace_back("SignallingNaN", fromBits(0x7f800001));
    floats.emplace_back("TrainingCount", 10.0f);

    auto expectIntact = [&](const store::PrefsStore& s, const char* when) {
        SCOPED_TRACE(when);
        for (const auto& [key, value] : floats) EXPECT_EQ(bitsOf(s.getFloat(key)), bitsOf(value)) << key;
        EXPECT_EQ(s.getInt("IsChest"), 1);
        EXPECT_EQ(s.getString("ProfitChest"), "638412345678901234");
    };

    ScratchFolder dir;
    writeFirstLayout(dir / "prefs.sqlite", floats);
    LogCapture log;
    {
        auto s = store::openPrefsStore(dir.path());
        expectIntact(*s, "first opening");
        EXPECT_TRUE(s->savesToDisk());
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    {
        RawFile raw(dir / "prefs.sqlite");
        EXPECT_EQ(raw.one("PRAGMA user_version"), "2");
        EXPECT_EQ(raw.one("SELECT value FROM prefs WHERE key = 'Distance'"), "0.66") << "the old floats were not rewritten";
        EXPECT_EQ(raw.one("SELECT value FROM prefs WHERE key = 'TrainingCount'"), "10.0");
        EXPECT_EQ(raw.one("SELECT count(*) FROM prefs WHERE type = 'float' AND typeof(value) = 'integer'"), "0");
    }
    auto s = store::openPrefsStore(dir.path());
    expectIntact(*s, "after the rewrite");
}

TEST(StoredFloats, AStoreOfTheFirstLayoutThatCannotBeWrittenIsStillReadTheOldWay) {
    ScratchFolder dir;
    writeFirstLayout(dir / "prefs.sqlite", {{"Distance", 0.66f}, {"Gem", 105000.0f}});
    fs::remove(dir / "prefs.sqlite-shm");
    fs::create_directory(dir / "prefs.sqlite-shm");  // the log's lock file cannot be opened for writing
    LogCapture log;
    auto s = store::openPrefsStore(dir.path());
    EXPECT_EQ(s->getFloat("Distance"), 0.66f);
    EXPECT_EQ(s->getFloat("Gem"), 105000.0f);
    EXPECT_FALSE(s->savesToDisk());
}

}  // namespace
