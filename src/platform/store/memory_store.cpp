/*
 * Implements the saved-progress interface over a single ValueTable, so the values go when the
 * store does. Reads and writes pass straight to the table. The change, set-aside and save-state
 * calls keep the base class's answers: grouping does nothing, and the store reports neither a
 * failure to save nor a save to disk.
 */
#include <memory>

#include "platform/store/prefs_store.hpp"
#include "platform/store/value_table.hpp"

namespace store {
namespace {

class MemoryStore final : public PrefsStore {
public:
    bool hasKey(std::string_view key) const override { return m_table.has(key); }
    // The short form passes 0 as its fallback, the absent value the interface promises.
    float getFloat(std::string_view key) const override { return m_table.getFloat(key, 0.0f); }
    float getFloat(std::string_view key, float fallback) const override { return m_table.getFloat(key, fallback); }
    int getInt(std::string_view key) const override { return m_table.getInt(key); }
    std::string getString(std::string_view key) const override { return m_table.getString(key); }

    void setFloat(std::string_view key, float value) override { m_table.setFloat(key, value); }
    void setInt(std::string_view key, int value) override { m_table.setInt(key, value); }
    void setString(std::string_view key, std::string_view value) override { m_table.setString(key, value); }
    void deleteAll() override { m_table.clear(); }

private:
    ValueTable m_table;
};

}  // namespace

// Each call makes a new, empty store that shares nothing with earlier ones.
std::unique_ptr<PrefsStore> makeMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace store
