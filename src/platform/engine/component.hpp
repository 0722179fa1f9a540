#pragma once
// The base of every behaviour. The engine calls these in a fixed order; each states what holds.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/engine/recycler.hpp"
#include "platform/engine/routine.hpp"

namespace eng {

class Component;
class Engine;
class GameObject;
class Random;
class Scene;
class Time;
struct Contact;

// What is known of one component class: for each class it was asked about, whether it is that
// class or derives from it. A class's answer never changes, so each question costs one
// dynamic_cast for the whole program; the searches by class (get, find, findAll) then read one
// byte instead of walking the class hierarchy for every component they pass.
class ComponentClass {
public:
    template <class T>
    static const ComponentClass& of() {
        static const ComponentClass kClass;
        return kClass;
    }
    // Whether `c` (of this class) is a T. Only the main thread searches scenes.
    template <class T>
    bool is(const Component& c) const;

private:
    static constexpr std::size_t kRemembered = 64;  // classes asked about; past that, worked out each time
    static inline std::size_t s_asked = 0;
    template <class T>
    static std::size_t numberOf() {  // each class asked about gets the next number
        static const std::size_t kNumber = s_asked++;
        return kNumber;
    }
    enum Answer : unsigned char { Unknown, No, Yes };
    mutable std::array<Answer, kRemembered> m_answers{};
};

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();
    // Components made and removed during a run reuse each other's room (see recycler.hpp).
    static void* operator new(std::size_t bytes) { return recycler::take(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { recycler::give(p, bytes); }

    // --- engine callbacks -------------------------------------------------------------------
    // The object and its components exist (and, in a scene being built, every object of it);
    // other components may not be awake yet. Called once, when the object is first active.
    virtual void awake() {}
    // The component has become active and enabled (after awake, and after each re-enabling).
    virtual void onEnable() {}
    // Once, before the component's first update or fixed step; every object of the scene exists.
    virtual void start() {}
    // Once per drawn frame; time().delta() is 0 while the game is frozen.
    virtual void update() {}
    // Once per physics step of 0.02 s of scaled time; none run while the game is frozen.
    virtual void fixedUpdate() {}
    // The component has stopped being active and enabled (hidden, disabled or being removed).
    virtual void onDisable() {}
    // The object is being removed at the end of the frame; references to it read empty afterwards.
    virtual void onDestroy() {}
    // A trigger shape of this object began to touch another shape (delivered after the physics step).
    virtual void onTriggerEnter(const Contact&) {}

    // --- where it lives ------------------------------------------------------------------------
    GameObject& gameObject() const { return *m_object; }
    Scene& scene() const;
    Engine& engine() const;
    Time& time() const;
    Random& random() const;

    bool enabled() const { return m_enabled; }
    bool started() const { return m_started; }  // start() has run
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // --- timed work, all on scaled time unless named realtime ---------------------------------
    // Runs the routine at once up to its first wait; it ends with its object (removed or hidden).
    void startRoutine(Routine routine);
    void stopAllRoutines();
    std::size_t routineCount() const;

    Wait waitSeconds(float seconds) const;
    Wait waitRealtime(float seconds) const;
    Wait nextFrame() const;

    // Calls a member function of this component after `seconds` of scaled time.
    template <class T>
    void invoke(void (T::*fn)(), float seconds) {
        m_invokes.push_back({invokeTarget() + seconds, &callMember<T>, keyOf(fn), m_invokesAsked++});
        if (!m_timersListed) timersBegan();
    }
    template <class T>
    void cancelInvoke(void (T::*fn)()) {
        const auto key = keyOf(fn);
        std::erase_if(m_invokes, [&](const Invocation& i) { return i.key == key; });
    }
    template <class T>
    bool isInvoking(void (T::*fn)()) const {
        const auto key = keyOf(fn);
        for (const auto& i : m_invokes)
            if (i.key == key) return true;
        return false;
    }

private:
    friend class GameObject;
    friend class Scene;
    template <class T>
    friend T* componentAs(Component* c);

    using InvokeKey = std::array<unsigned char, 16>;
    struct Invocation {
        double at;
        void (*call)(Component& self, const InvokeKey& key);  // calls the member function the key holds
        InvokeKey key;
        std::uint64_t asked;  // calls asked for while the due ones fire wait for the next frame
    };
    template <class F>
    static InvokeKey keyOf(F fn) {
        static_assert(sizeof(F) <= sizeof(InvokeKey), "member pointer larger than the invoke key");
        InvokeKey k{};
        std::memcpy(k.data(), &fn, sizeof(F));
        return k;
    }
    template <class T>
    static void callMember(Component& self, const InvokeKey& key) {
        void (T::*fn)();
        std::memcpy(&fn, key.data(), sizeof fn);
        (static_cast<T&>(self).*fn)();
    }
    double invokeTarget() const;
    void timersBegan();  // the first delayed call or routine since the scene last passed it over
    void tickTimers();   // due invokes, then routines

    GameObject* m_object = nullptr;
    const ComponentClass* m_class = nullptr;  // set when it is added to its object
    std::uint64_t m_sequence = 0;  // creation order within the scene
    int m_order = 0;               // start and update order asked for by the scene
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableNotified = false;
    bool m_tickingTimers = false;
    // Whether the class has an update or a fixed step of its own (Component's do nothing): the
    // scene walks only the components that have one.
    bool m_updates = true;
    bool m_fixedSteps = true;
    bool m_joined = false;        // in the scene's update order (no longer among those joining)
    bool m_timersListed = false;  // in the scene's list of components with timed work
    std::size_t m_stopBelow = 0;  // routines stopped while the timers were walked, dropped after
    std::vector<Routine, recycler::Allocator<Routine>> m_routines;
    std::vector<Invocation, recycler::Allocator<Invocation>> m_invokes;
    std::uint64_t m_invokesAsked = 0;
};

template <class T>
bool ComponentClass::is(const Component& c) const {
    const std::size_t n = numberOf<std::remove_cv_t<T>>();
    if (n < kRemembered && m_answers[n] != Unknown) return m_answers[n] == Yes;
    const bool yes = dynamic_cast<const T*>(&c) != nullptr;
    if (n < kRemembered) m_answers[n] = yes ? Yes : No;
    return yes;
}

// The component as a T, or null: what dynamic_cast gives, through its class's answers.
template <class T>
T* componentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        if (!c->m_class) return dynamic_cast<T*>(c);
        if (!c->m_class->is<T>(*c)) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
        else return dynamic_cast<T*>(c);  // another base beside Component: a cross-cast
    }
}
template <class T>
const T* componentAs(const Component* c) {
    return componentAs<const T>(const_cast<Component*>(c));
}

}  // namespace eng
