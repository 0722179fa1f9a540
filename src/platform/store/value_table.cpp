/*
 * Looks up values by key without ever converting between kinds: the typed getters go through find,
 * and a value of another kind gives the default once otherKind has had its chance to log it. The
 * setters write through slot, which finds or makes the entry to overwrite.
 */
#include "platform/store/value_table.hpp"

#include "platform/engine/log.hpp"

namespace store {

namespace {
const char* kindOf(const ValueTable::Value& v) {
    return std::holds_alternative<float>(v) ? "a float" : std::holds_alternative<int>(v) ? "an int" : "a text";
}
}  // namespace

void ValueTable::otherKind(std::string_view key, const Value& stored, const char* wanted) const {
    // Read as absent, like the values of an unknown kind at load; said once per key.
    if (!m_otherKindLogged.emplace(key).second) return;
    eng::log("prefs: ignored the stored " + std::string(key) + ": it holds " + kindOf(stored) + " where the game keeps " + wanted);
}

// The pointer leads into the map itself, so it dangles once clear() drops the entry.
const ValueTable::Value* ValueTable::find(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

float ValueTable::getFloat(std::string_view key, float absent) const {
    const Value* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    // A missing key stays silent; a stored int 3 read with absent 0.5 is logged and gives 0.5, not
    // 3.0.
    if (v && !f) otherKind(key, *v, "a float");
    return f ? *f : absent;
}

int ValueTable::getInt(std::string_view key) const {
    const Value* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    if (v && !i) otherKind(key, *v, "an int");
    return i ? *i : 0;
}

std::string ValueTable::getString(std::string_view key) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    if (v && !s) otherKind(key, *v, "a text");
    return s ? *s : std::string();
}

ValueTable::Value& ValueTable::slot(std::string_view key) {
    auto it = m_values.find(key);
    // The 0.0f only fills the new entry until the setter assigns through the returned reference.
    if (it == m_values.end()) it = m_values.emplace(std::string(key), 0.0f).first;
    return it->second;
}

}  // namespace store
