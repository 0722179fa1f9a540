#include "platform/store/value_table.hpp"

namespace store {

const ValueTable::Value* ValueTable::find(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

float ValueTable::getFloat(std::string_view key, float absent) const {
    const Value* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : absent;
}

int ValueTable::getInt(std::string_view key) const {
    const Value* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : 0;
}

std::string ValueTable::getString(std::string_view key) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string();
}

ValueTable::Value& ValueTable::slot(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) it = m_values.emplace(std::string(key), 0.0f).first;
    return it->second;
}

}  // namespace store
