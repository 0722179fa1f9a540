#pragma once
// A reference to a component or object that reads empty once its object has been removed
// (at the end of the frame in which it was destroyed); it never dangles.
#include <memory>

namespace eng {

class GameObject;

// Every object hands out a liveness token; it expires when the object is freed.
using LifeToken = std::shared_ptr<const bool>;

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
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    const std::weak_ptr<const bool>& token() const { return m_token; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<const bool> m_token;
};

}  // namespace eng
