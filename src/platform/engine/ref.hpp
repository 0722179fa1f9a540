#pragma once
// A reference to a component or object that reads empty once its object has been removed
// (at the end of the frame in which it was destroyed); it never dangles.
//
// A plain Ref is required: the scene builder sets it, or the behaviour finds it at start, and code
// uses it without asking. Dereferencing it empty stops the program with a message naming its type.
// A reference a scene may leave empty is declared as a MaybeRef, and checked before each use.
#include <memory>
#include <string_view>

#include "platform/engine/check.hpp"

namespace eng {

class GameObject;

// Every object hands out a liveness token; it expires when the object is freed.
using LifeToken = std::shared_ptr<const bool>;

// The name of a type, as the compiler spells it, for messages.
template <class T>
constexpr std::string_view typeName() {
    const std::string_view p = __PRETTY_FUNCTION__;  // "... [with T = Name; ...]" or "... [T = Name]"
    const std::size_t start = p.find("T = ") + 4;
    return p.substr(start, p.find_first_of(";]", start) - start);
}

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target);  // defined in game_object.hpp, which knows how to reach the object's token
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : m_ptr(other.get()), m_token(other.token()) {}

    T* get() const { return m_token.expired() ? nullptr : m_ptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = get();
        if (!target) [[unlikely]]
            failEmptyRef(typeName<T>());
        return *target;
    }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    const std::weak_ptr<const bool>& token() const { return m_token; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<const bool> m_token;
};

// A reference the scene may leave empty (a page one layout does without, an object a test scene
// lacks): the same type, marked where it is declared, and checked before each use.
template <class T>
using MaybeRef = Ref<T>;

}  // namespace eng
