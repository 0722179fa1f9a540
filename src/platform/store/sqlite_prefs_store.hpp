#pragma once
// Saved progress in an SQLite file (prefs.sqlite in the data folder). Every write outside a change,
// and every change as a whole, is one committed transaction in the write-ahead log before the call
// returns, so it survives the game being killed right after it. No SQLite type shows here.
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/prefs_store.hpp"

namespace store {

inline constexpr std::string_view kPrefsFileName = "prefs.sqlite";

class SqlitePrefsStore final : public PrefsStore {
public:
    // Opens the file, or creates it. Never fails: a damaged or foreign file is moved aside with one
    // log line and a fresh store begins; a file that cannot be opened or written leaves the store
    // working in memory (with whatever could still be read from the file), logged once.
    explicit SqlitePrefsStore(const std::string& path);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    bool hasKey(std::string_view key) const override;
    float getFloat(std::string_view key) const override;
    float getFloat(std::string_view key, float fallback) const override;
    int getInt(std::string_view key) const override;
    std::string getString(std::string_view key) const override;

    // Each write changes the value in memory first, so later reads see it even when the disk refuses
    // it; a value the disk refused is saved again with the next write that gets through.
    void setFloat(std::string_view key, float value) override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteAll() override;
    // Inside a change the writes wait in memory; the outermost end saves them in one transaction.
    void beginChange() override;
    void endChange() override;

    bool savesToDisk() const override;
    bool failsToSave() const override;
    std::string setAside() const override;
    const std::string& path() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The store of the data folder: <dataDir>/prefs.sqlite. Never throws; at worst a memory store.
std::unique_ptr<PrefsStore> openPrefsStore(const std::string& dataDir);

}  // namespace store
