/*
 * Opens the store with plain SQLite and reports whether it is whole, and which numbers it holds,
 * as of one moment. readStore checks the file's integrity, then the application id, then reads the
 * rows, all inside one transaction. Each failure leaves through one lambda, which marks it as busy
 * or describes the problem and closes the connection, so a caller should look at busy before it
 * takes an unsound result as damage.
 */
#include "store_reader.hpp"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <filesystem>

namespace reliability {

namespace {
constexpr long long kApplicationId = 0x53617563;  // the game's mark in the file header

// The low byte is the primary code; extended codes add detail above it. SQLITE_BUSY_SNAPSHOT, 517,
// masks to 5, which is SQLITE_BUSY.
bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
}  // namespace

Reading readStore(const std::string& file) {
    Reading r;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        r.sound = true;  // nothing written yet is nothing lost
        return r;
    }
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is not made, while write access lets SQLite
    // recover a log left by a killed process.
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    auto fail = [&](int code, std::string why) {
        r.busy = isBusy(code);
        // The message belongs to the connection, so it is copied before the close. db may be null
        // when even the handle could not be allocated.
        r.problem = std::move(why) + (db ? std::string(": ") + sqlite3_errmsg(db) : std::string());
        sqlite3_close_v2(db);
        return r;
    };
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_busy_timeout(db, 200);
    // One read transaction, so the check and the values are of the same moment.
    if ((rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc, "cannot begin");
    std::string check;
    long long appId = -1;
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) check += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return fail(rc, "integrity check did not run");
    // A sound file gives the single row "ok"; problem rows are run together in check, so any of
    // them makes it differ.
    if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + check.substr(0, 200));
    rc = sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &s, nullptr);
    if (rc == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) appId = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    // 0 is SQLite's default id, found in a file where none has been set.
    if (appId == 0) {  // a file the game had only begun to make: no table yet
        sqlite3_close_v2(db);
        r.sound = true;
        return r;
    }
    if (appId != kApplicationId) return fail(SQLITE_CORRUPT, "not the game's store");
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &s, nullptr);
    // A failed prepare skips the loop and reaches the check below, which accepts nothing but
    // SQLITE_DONE, so a read that stops halfway is not taken for a complete one.
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(s)) != SQLITE_ROW) break;
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        // Asked before the value is read, because a conversion would make the reported type
        // undefined.
        const int kind = sqlite3_column_type(s, 2);
        if (type == "float" && kind == SQLITE_INTEGER) {  // the older layout: a float's raw bits
            // The integer 1065353216, for example, is 0x3F800000, the bits of 1.0f.
            r.numbers[key] = std::bit_cast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(s, 2)));
        } else if (type == "float" || type == "int") {
            r.numbers[key] = sqlite3_column_double(s, 2);
        }
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return fail(rc, "cannot read the values");
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    r.sound = true;
    return r;
}

}  // namespace reliability
