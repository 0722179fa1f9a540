#pragma once
// The persistent key-value store of saved progress: a string key holds one 32-bit float, 32-bit int
// or text. Absent keys read as 0, 0 or empty. A write replaces any earlier value of any type and is
// visible to every later read. Game code never sees how or where values are kept.
#include <memory>
#include <string>
#include <string_view>

namespace store {

class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual bool hasKey(std::string_view key) const = 0;
    // A typed read of a key that holds a value of another type gives the absent value of that read.
    virtual float getFloat(std::string_view key) const = 0;                  // 0 when absent
    // Fallback when absent: a field keeps its laid-out value until one is saved, `f = getFloat(key, f)`.
    virtual float getFloat(std::string_view key, float fallback) const = 0;
    virtual int getInt(std::string_view key) const = 0;                      // 0 when absent
    virtual std::string getString(std::string_view key) const = 0;           // empty when absent

    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual void deleteAll() = 0;

    // True while every write of this launch has been committed to the disk; false for a store kept
    // in memory, and for a file store whose last write could not be saved (a full disk, say).
    virtual bool savesToDisk() const { return false; }
};

// The headless twin: the same rules, kept in memory only.
std::unique_ptr<PrefsStore> makeMemoryStore();

}  // namespace store
