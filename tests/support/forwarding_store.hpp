// A store that hands every call to another one: a test's store overrides only what it changes (a
// save refused, a file set aside, each commit noted) and keeps the rest, changes included.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/store/prefs_store.hpp"

namespace testing_support {

class ForwardingStore : public store::PrefsStore {
public:
    explicit ForwardingStore(std::unique_ptr<store::PrefsStore> inner) : m_inner(std::move(inner)) {}

    bool hasKey(std::string_view key) const override { return m_inner->hasKey(key); }
    float getFloat(std::string_view key) const override { return m_inner->getFloat(key); }
    float getFloat(std::string_view key, float fallback) const override { return m_inner->getFloat(key, fallback); }
    int getInt(std::string_view key) const override { return m_inner->getInt(key); }
    std::string getString(std::string_view key) const override { return m_inner->getString(key); }
    void setFloat(std::string_view key, float value) override { m_inner->setFloat(key, value); }
    void setInt(std::string_view key, int value) override { m_inner->setInt(key, value); }
    void setString(std::string_view key, std::string_view value) override { m_inner->setString(key, value); }
    void deleteAll() override { m_inner->deleteAll(); }
    void beginChange() override { m_inner->beginChange(); }
    void endChange() override { m_inner->endChange(); }
    std::string setAside() const override { return m_inner->setAside(); }
    bool failsToSave() const override { return m_inner->failsToSave(); }
    bool savesToDisk() const override { return m_inner->savesToDisk(); }

protected:
    store::PrefsStore& inner() const { return *m_inner; }

private:
    std::unique_ptr<store::PrefsStore> m_inner;
};

}  // namespace testing_support
