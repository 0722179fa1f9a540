#include "platform/store/sqlite_prefs_store.hpp"

#include <sqlite3.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <system_error>

#include "platform/engine/log.hpp"
#include "platform/store/data_folder.hpp"
#include "platform/store/value_table.hpp"

namespace store {
namespace fs = std::filesystem;

namespace {

constexpr int kApplicationId = 0x53617563;  // "Sauc" in the file header marks our own preferences
static_assert(kApplicationId == 1398895971, "the number in the application_id pragma below");
constexpr int kBusyTimeoutMs = 250;          // another copy of the game writing; never stall a frame long

// A float is kept as a REAL, the shortest decimal that reads back as the same float, so the file
// shows 0.66 where the game wrote 0.66f. SQLite would turn a NaN into NULL, so a NaN is kept as a
// blob of its four raw bytes (payload and sign included). The first layout kept every float as the
// integer of its 32 raw bits; such a file is rewritten the new way when it is opened for writing.
constexpr int kLayoutRawBits = 1;
constexpr int kLayoutReal = 2;
constexpr const char* kCreateTable =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('float', 'int', 'string')),"
    " value NOT NULL"
    ") WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

enum class Opened { Ready, ReadOnly, Damaged, Unavailable };

bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Percent-escapes what a file: URI would read as its own syntax.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        switch (c) {
            case '%': uri += "%25"; break;
            case '?': uri += "%3f"; break;
            case '#': uri += "%23"; break;
            default: uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Reads one text cell; SQLite's text may hold any bytes, so take its length, not a terminator.
std::string columnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// Runs a fixed statement and hands each row to `onRow`; returns SQLite's result code.
template <typename OnRow>
int query(sqlite3* db, const char* sql, OnRow&& onRow) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) onRow(s);
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int exec(sqlite3* db, const char* sql) {
    return query(db, sql, [](sqlite3_stmt*) {});
}

// The double to store for a float: the shortest decimal that names it when that converts back to
// the same bits (it nearly always does), else the float's own value, which a double holds exactly.
double storedDouble(float f) {
    char text[32];
    auto printed = std::to_chars(std::begin(text), std::end(text), f);
    double d = static_cast<double>(f);
    double shortest = 0;
    auto parsed = std::from_chars(std::begin(text), printed.ptr, shortest);
    if (printed.ec == std::errc() && parsed.ec == std::errc() &&
        std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) == std::bit_cast<std::uint32_t>(f)) {
        d = shortest;
    }
    return d;
}

// A NaN's four bytes, most significant first, the same on every machine.
void putBits(std::uint32_t bits, unsigned char* bytes) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(bits >> (24 - 8 * i));
}
std::uint32_t getBits(const unsigned char* bytes) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = (bits << 8) | bytes[i];
    return bits;
}

int readLayout(sqlite3* db) {
    int layout = 0;
    query(db, "PRAGMA user_version", [&](sqlite3_stmt* s) { layout = sqlite3_column_int(s, 0); });
    return layout;
}

// Reads a float cell. `layout` says what an integer beside "float" means: the raw bits in the first
// layout, the number itself later (a value typed in by hand with a database tool).
bool readFloat(sqlite3_stmt* s, int column, int layout, float& out) {
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_FLOAT: out = static_cast<float>(sqlite3_column_double(s, column)); return true;
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(s, column);
            if (layout != kLayoutRawBits) {
                out = static_cast<float>(v);
                return true;
            }
            if (v < 0 || v > std::numeric_limits<std::uint32_t>::max()) return false;
            out = std::bit_cast<float>(static_cast<std::uint32_t>(v));
            return true;
        }
        case SQLITE_BLOB: {
            if (sqlite3_column_bytes(s, column) != 4) return false;
            out = std::bit_cast<float>(getBits(static_cast<const unsigned char*>(sqlite3_column_blob(s, column))));
            return true;
        }
        default: return false;
    }
}

// Loads every row whose type and value fit; counts the rest. Returns SQLite's result code.
int loadRows(sqlite3* db, int layout, ValueTable& values, int& skipped) {
    return query(db, kSelectAll, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_TEXT) {
            ++skipped;
            return;
        }
        std::string key = columnText(s, 0);
        std::string type = columnText(s, 1);
        int kind = sqlite3_column_type(s, 2);
        float f = 0;
        if (type == "float") {
            if (readFloat(s, 2, layout, f)) {
                values.setFloat(key, f);
                return;
            }
        } else if (type == "int" && kind == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                values.setInt(key, static_cast<int>(v));
                return;
            }
        } else if (type == "string" && kind == SQLITE_TEXT) {
            values.setString(key, columnText(s, 2));
            return;
        }
        ++skipped;
    });
}

// True when a write-ahead log beside the file is none of SQLite's: a full header that does not
// begin with the log's magic number. (An empty or short log is what a fresh or killed game leaves.)
bool isForeignLog(const std::string& wal) {
    std::ifstream in(wal, std::ios::binary);
    unsigned char header[32];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    const std::uint32_t magic = (std::uint32_t{header[0]} << 24) | (std::uint32_t{header[1]} << 16) |
                                (std::uint32_t{header[2]} << 8) | header[3];
    return magic != 0x377f0682 && magic != 0x377f0683;
}

}  // namespace

struct SqlitePrefsStore::Impl {
    std::string path;
    ValueTable values;
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    std::set<std::string, std::less<>> unsaved;  // keys whose value the disk has not taken yet
    bool unsavedDeleteAll = false;
    int changeDepth = 0;  // open changes: their writes wait for the outermost end
    bool failing = false;
    std::string problem;  // why the last open did not succeed, for the one log line
    std::string setAsideName;  // the damaged file moved aside at the open, if one was

    std::string fileName() const { return fs::path(path).filename().string(); }

    Opened fail(Opened how, std::string why) {
        problem = std::move(why);
        return how;
    }

    Opened failWith(int rc) {
        return fail(isDamage(rc) ? Opened::Damaged : Opened::Unavailable, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    }

    Opened open() {
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (rc != SQLITE_OK) return failWith(rc);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

        std::string mode;
        rc = query(db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode = columnText(s, 0); });
        if (rc != SQLITE_OK) return failWith(rc);
        // A library built without the write-ahead log (the browser build's) keeps the rollback journal
        // it was built for; only a library that has the log and refuses it here is worth a line.
        if (mode != "wal" && !sqlite3_compileoption_used("OMIT_WAL"))
            eng::log("prefs: the write-ahead log is not available for " + path + "; journal mode " + mode);
        // NORMAL: a commit is in the log before the call returns, so a killed game loses nothing;
        // a power cut may lose the last commits, never the file.
        if ((rc = exec(db, "PRAGMA synchronous = NORMAL")) != SQLITE_OK) return failWith(rc);

        long long tables = 0;
        long long appId = 0;
        if ((rc = query(db, "SELECT count(*) FROM sqlite_master", [&](sqlite3_stmt* s) { tables = sqlite3_column_int64(s, 0); })) != SQLITE_OK) return failWith(rc);
        if ((rc = query(db, "PRAGMA application_id", [&](sqlite3_stmt* s) { appId = sqlite3_column_int64(s, 0); })) != SQLITE_OK) return failWith(rc);

        if (tables == 0) {
            rc = exec(db, "BEGIN IMMEDIATE");
            if (rc == SQLITE_OK) rc = exec(db, kCreateTable);
            if (rc == SQLITE_OK) rc = exec(db, "PRAGMA application_id = 1398895971");
            if (rc == SQLITE_OK) rc = exec(db, "PRAGMA user_version = 2");  // the layout: floats as REAL
            if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
            if (rc != SQLITE_OK) return failWith(rc);
        } else {
            if (appId != kApplicationId) return fail(Opened::Damaged, "it holds no preferences of this game");
            std::string check;
            rc = query(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) { check += columnText(s, 0); });
            if (rc != SQLITE_OK) return failWith(rc);
            if (check != "ok") return fail(Opened::Damaged, "integrity check: " + check.substr(0, 120));
        }

        for (auto [slot, sql] : {std::pair{&begin, "BEGIN IMMEDIATE"}, {&commit, "COMMIT"}, {&rollback, "ROLLBACK"},
                                 {&upsert, kUpsert}, {&erase, "DELETE FROM prefs"}}) {
            rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
            if (rc != SQLITE_OK) {
                // An error in preparing our own statements means the table is not ours.
                return isDamage(rc) || (rc & 0xff) == SQLITE_ERROR ? fail(Opened::Damaged, sqlite3_errmsg(db)) : failWith(rc);
            }
        }

        int layout = tables == 0 ? kLayoutReal : readLayout(db);
        int skipped = 0;
        if ((rc = loadRows(db, layout, values, skipped)) != SQLITE_OK) return failWith(rc);
        if (skipped > 0) eng::log("prefs: ignored " + std::to_string(skipped) + " stored values of an unknown kind in " + path);

        // A file we may read but not write (write-protected, or its lock files are) shows here,
        // before the game's first write rather than at it.
        // A file of the first layout is rewritten in the same transaction.
        rc = exec(db, "BEGIN IMMEDIATE");
        if (rc == SQLITE_OK && layout == kLayoutRawBits) {
            if (rewriteFloats()) return Opened::Ready;
            eng::log("prefs: cannot rewrite the floats of " + path + " as numbers (" + problem + "); they are read the old way");
        }
        if (rc == SQLITE_OK) return exec(db, "ROLLBACK") == SQLITE_OK ? Opened::Ready : failWith(SQLITE_IOERR);
        int primary = rc & 0xff;
        if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_PERM) {
            problem = sqlite3_errmsg(db);
            return Opened::ReadOnly;
        }
        return Opened::Ready;  // busy with another copy of the game: writes will try again
    }

    // Inside an open transaction: writes every float again as a number and marks the new layout;
    // commits, or rolls back and returns false.
    bool rewriteFloats() {
        bool ok = true;
        for (auto it = values.values().begin(); ok && it != values.values().end(); ++it) {
            if (std::holds_alternative<float>(it->second)) ok = bindAndStep(it->first, it->second);
        }
        if (ok) ok = exec(db, "PRAGMA user_version = 2") == SQLITE_OK;
        if (ok) ok = step(commit);
        if (!ok) {
            if (problem.empty()) problem = sqlite3_errmsg(db);
            exec(db, "ROLLBACK");
        }
        return ok;
    }

    void close() {
        for (sqlite3_stmt** s : {&begin, &commit, &rollback, &upsert, &erase}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        sqlite3_close_v2(db);
        db = nullptr;
    }

    // Reads what it can from a file we may not write (a read-only folder, say), without the log's
    // lock files if need be; the values then live in memory for this launch.
    void loadReadOnly() {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return;
        // First as a plain reader, which also sees the log; then as an unchanging file.
        for (const std::string& name : {path, fileUri(path)}) {
            sqlite3* ro = nullptr;
            bool loaded = false;
            if (sqlite3_open_v2(name.c_str(), &ro, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
                long long appId = 0;
                int skipped = 0;
                ValueTable read;
                loaded = query(ro, "PRAGMA application_id", [&](sqlite3_stmt* s) { appId = sqlite3_column_int64(s, 0); }) == SQLITE_OK &&
                         appId == kApplicationId && loadRows(ro, readLayout(ro), read, skipped) == SQLITE_OK;
                if (loaded) values = std::move(read);
            }
            sqlite3_close_v2(ro);
            if (loaded) return;
        }
    }

    bool step(sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) problem = sqlite3_errmsg(db);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }

    bool bindAndStep(const std::string& key, const ValueTable::Value& value) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_text(upsert, 2, "float", -1, SQLITE_STATIC);
            if (std::isnan(*f)) {
                unsigned char bytes[4];
                putBits(std::bit_cast<std::uint32_t>(*f), bytes);
                sqlite3_bind_blob(upsert, 3, bytes, 4, SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_double(upsert, 3, storedDouble(*f));
            }
        } else if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int64(upsert, 3, *i);
        } else {
            const auto& s = std::get<std::string>(value);
            sqlite3_bind_text(upsert, 2, "string", -1, SQLITE_STATIC);
            sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        return step(upsert);
    }

    // One transaction with everything the disk has not taken yet; on failure nothing of it counts
    // as saved, and the next write tries again.
    void save() {
        if (!db) return;
        bool ok = step(begin);
        if (ok && unsavedDeleteAll) ok = step(erase);
        for (auto it = unsaved.begin(); ok && it != unsaved.end(); ++it) {
            if (const ValueTable::Value* v = values.find(*it)) ok = bindAndStep(*it, *v);
        }
        if (ok) ok = step(commit);
        if (!ok) {
            std::string why = problem;
            if (!sqlite3_get_autocommit(db)) step(rollback);
            if (!failing) {
                failing = true;
                eng::log("prefs: cannot save to " + path + " (" + why + "); changes are kept in memory until saving works again");
            }
            return;
        }
        unsaved.clear();
        unsavedDeleteAll = false;
        if (failing) {
            failing = false;
            eng::log("prefs: saving to " + path + " works again");
        }
    }

    // Called right after the value changed in memory.
    void saveKey(std::string_view key) {
        if (!db) return;
        unsaved.emplace(key);
        if (changeDepth == 0) save();
    }
};

SqlitePrefsStore::SqlitePrefsStore(const std::string& path) : m_impl(std::make_unique<Impl>()) {
    Impl& m = *m_impl;
    m.path = path;
    // SQLite writes the file and its log beside wherever a link points: a link planted in the data
    // folder would have the game write outside it. None is opened; the launch runs from memory.
    for (const std::string& name : {path, path + "-wal", path + "-shm"}) {
        if (isSymbolicLink(name)) {
            eng::log("prefs: " + fs::path(name).filename().string() +
                     " is a symbolic link, and the game writes through none; progress is kept in memory only");
            return;
        }
    }
    // SQLite would quietly drop a log it cannot read; set aside, its bytes are kept for whoever
    // wants to look, and the saved file is read alone.
    if (isForeignLog(path + "-wal")) {
        const std::string aside = moveAside(path + "-wal");
        std::error_code ec;
        if (!aside.empty()) fs::remove(path + "-shm", ec);
        eng::log("prefs: " + m.fileName() + "-wal is no log of this store; " +
                 (aside.empty() ? std::string("it cannot be moved aside") : "moved aside as " + fs::path(aside).filename().string()) +
                 ", the saved file is read alone");
    }
    Opened opened = m.open();
    if (opened == Opened::Damaged) {
        std::string why = m.problem;
        m.close();
        m.values.clear();
        std::string aside = moveAside(path);
        if (aside.empty()) {
            eng::log("prefs: " + path + " is damaged (" + why + ") and cannot be moved aside; progress is kept in memory only");
            return;
        }
        std::error_code ec;
        if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", aside + "-wal", ec);
        fs::remove(path + "-shm", ec);
        m.setAsideName = fs::path(aside).filename().string();
        eng::log("prefs: " + m.fileName() + " was damaged (" + why + "); moved aside as " + fs::path(aside).filename().string() +
                 ", starting from a fresh store");
        opened = m.open();
    }
    if (opened == Opened::ReadOnly) {
        m.close();  // what it read stays in memory
        eng::log("prefs: " + path + " can only be read (" + m.problem + "); progress is kept in memory only");
        return;
    }
    if (opened != Opened::Ready) {
        std::string why = m.problem;
        m.close();
        m.values.clear();
        m.loadReadOnly();
        // A folder that could not be made said it in its own line; in one where nothing can be made
        // this line speaks for every file of the game.
        const FolderTrouble trouble = dataFolderTrouble(path);
        if (trouble != FolderTrouble::Unmade)
            eng::log("prefs: cannot open " + path + " for writing (" + why + "); progress is kept in memory only" +
                     (trouble == FolderTrouble::Unwritable ? ", and so are the services' files" : ""));
    }
}

SqlitePrefsStore::~SqlitePrefsStore() { m_impl->close(); }

bool SqlitePrefsStore::hasKey(std::string_view key) const { return m_impl->values.has(key); }
float SqlitePrefsStore::getFloat(std::string_view key) const { return m_impl->values.getFloat(key, 0.0f); }
float SqlitePrefsStore::getFloat(std::string_view key, float fallback) const { return m_impl->values.getFloat(key, fallback); }
int SqlitePrefsStore::getInt(std::string_view key) const { return m_impl->values.getInt(key); }
std::string SqlitePrefsStore::getString(std::string_view key) const { return m_impl->values.getString(key); }

void SqlitePrefsStore::setFloat(std::string_view key, float value) {
    m_impl->values.setFloat(key, value);
    m_impl->saveKey(key);
}
void SqlitePrefsStore::setInt(std::string_view key, int value) {
    m_impl->values.setInt(key, value);
    m_impl->saveKey(key);
}
void SqlitePrefsStore::setString(std::string_view key, std::string_view value) {
    m_impl->values.setString(key, value);
    m_impl->saveKey(key);
}

void SqlitePrefsStore::deleteAll() {
    Impl& m = *m_impl;
    m.values.clear();
    if (!m.db) return;
    m.unsaved.clear();
    m.unsavedDeleteAll = true;
    if (m.changeDepth == 0) m.save();
}

void SqlitePrefsStore::beginChange() { ++m_impl->changeDepth; }

void SqlitePrefsStore::endChange() {
    Impl& m = *m_impl;
    if (m.changeDepth == 0 || --m.changeDepth > 0) return;
    if (m.db && (!m.unsaved.empty() || m.unsavedDeleteAll)) m.save();
}

bool SqlitePrefsStore::savesToDisk() const {
    const Impl& m = *m_impl;
    return m.db && m.unsaved.empty() && !m.unsavedDeleteAll;
}

std::string SqlitePrefsStore::setAside() const { return m_impl->setAsideName; }

bool SqlitePrefsStore::failsToSave() const {
    const Impl& m = *m_impl;
    return !m.db || m.failing;
}

const std::string& SqlitePrefsStore::path() const { return m_impl->path; }

std::unique_ptr<PrefsStore> openPrefsStore(const std::string& dataDir) {
    try {
        return std::make_unique<SqlitePrefsStore>((fs::path(dataDir) / kPrefsFileName).string());
    } catch (const std::exception& e) {
        eng::log(std::string("prefs: cannot open the store (") + e.what() + "); progress is kept in memory only");
        return makeMemoryStore();
    }
}

}  // namespace store
