#pragma once
// The in-memory side of every preferences store: one typed value per key and the rules of the
// typed reads. The memory store is this table alone; the SQLite store keeps one as its read cache.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace store {

class ValueTable {
public:
    using Value = std::variant<float, int, std::string>;
    using Map = std::map<std::string, Value, std::less<>>;

    bool has(std::string_view key) const { return m_values.find(key) != m_values.end(); }
    const Value* find(std::string_view key) const;

    // A value of another kind than the read asks for reads as absent, with one log line per key.
    float getFloat(std::string_view key, float absent) const;
    int getInt(std::string_view key) const;
    std::string getString(std::string_view key) const;

    // Each replaces a value of any type.
    void setFloat(std::string_view key, float value) { slot(key) = value; }
    void setInt(std::string_view key, int value) { slot(key) = value; }
    void setString(std::string_view key, std::string_view value) { slot(key) = std::string(value); }
    void clear() {
        m_values.clear();
        m_otherKindLogged.clear();
    }

    const Map& values() const { return m_values; }

private:
    Value& slot(std::string_view key);
    void otherKind(std::string_view key, const Value& stored, const char* wanted) const;

    Map m_values;
    mutable std::set<std::string, std::less<>> m_otherKindLogged;
};

}  // namespace store
