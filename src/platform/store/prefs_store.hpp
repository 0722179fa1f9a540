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

    // The writes made between beginChange() and the matching endChange() reach the disk together,
    // or none of them does: a purchase saves its price and what it bought as one. Changes nest
    // (the outermost end saves); reads see each write at once, as ever.
    virtual void beginChange() {}
    virtual void endChange() {}

    // The name of the damaged file this launch set aside before it began afresh
    // ("prefs.sqlite.damaged-<time>"); empty when it set none aside.
    virtual std::string setAside() const { return {}; }

    // True while the writes of a store meant for the disk stay in memory only: its file could not
    // be opened for writing (a read-only folder), or the last save failed (a full disk). A store
    // kept in memory by design never fails to save.
    virtual bool failsToSave() const { return false; }

    // True while every write of this launch has been committed to the disk; false for a store kept
    // in memory, and for a file store whose last write could not be saved (a full disk, say).
    virtual bool savesToDisk() const { return false; }
};

// One change of progress in a scope: begun when made, ended when it goes.
class Change {
public:
    explicit Change(PrefsStore& s) : m_store(s) { m_store.beginChange(); }
    ~Change() { m_store.endChange(); }
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

private:
    PrefsStore& m_store;
};

// The headless twin: the same rules, kept in memory only.
std::unique_ptr<PrefsStore> makeMemoryStore();

}  // namespace store
