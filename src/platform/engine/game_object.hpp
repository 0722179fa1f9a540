#pragma once
// A scene object: name, tag, active flag, hierarchy, transform, components.
// The scene owns its objects; an object owns its components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"

namespace eng {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();
    // Objects made and removed during a run reuse each other's room (see recycler.hpp).
    static void* operator new(std::size_t bytes) { return recycler::take(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { recycler::give(p, bytes); }
    using Children = std::vector<GameObject*, recycler::Allocator<GameObject*>>;
    using Components = std::vector<std::unique_ptr<Component>, recycler::Allocator<std::unique_ptr<Component>>>;

    const std::string& name() const { return m_name; }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    bool compareTag(std::string_view tag) const { return m_tag == tag; }

    // Active flag of the object itself, and whether it and all its parents are active.
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);
    void show() { setActive(true); }
    void hide() { setActive(false); }

    // True from the frame the object was destroyed until it is removed at the end of that frame.
    bool destroyed() const { return m_destroyed; }

    GameObject* parent() const { return m_parent; }
    const Children& children() const { return m_children; }
    // Re-parents the object; by default it keeps its world position, rotation and scale.
    void setParent(GameObject* parent, bool keepWorld = true);

    // Transform: position local to the parent, rotation about z in degrees, scale.
    Vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vec3 p) {
        m_localPosition = p;
        moved();
    }
    float localRotation() const { return m_localRotation; }
    void setLocalRotation(float degrees) {
        m_localRotation = degrees;
        turned();
    }
    Vec2 localScale() const { return m_localScale; }
    void setLocalScale(Vec2 s) {
        m_localScale = s;
        turned();
    }

    Vec3 position() const;  // world
    void setPosition(Vec3 world);
    float rotation() const;  // world, degrees
    void setRotation(float worldDegrees);
    Vec2 lossyScale() const;
    // Moves along the object's own axes (its world rotation), as a relative move.
    void translate(Vec3 delta);
    void rotate(float degrees) {
        m_localRotation += degrees;
        turned();
    }

    // The scene's transform clock: every change to an object's transform (its local position,
    // rotation or scale, or its parent) takes the next tick. Whatever was read from an object's
    // world transform at tick t still holds while transformChangedSince(t) is false, so a reader
    // that keeps it (the physics) need not read it again.
    std::uint64_t transformTick() const { return *m_clock; }
    // Whether this object or one above it has had its transform changed since the tick.
    bool transformChangedSince(std::uint64_t tick) const {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (o->m_movedAt > tick) return true;
        return false;
    }
    // The same for world rotation and scale only: moves of position alone are not counted.
    bool rotationOrScaleChangedSince(std::uint64_t tick) const {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (o->m_turnedAt > tick) return true;
        return false;
    }

    // UI layout: the object's rectangle in the 1920x1080 reference, relative to its parent's.
    Rect rect() const { return m_rect; }
    void setRect(Rect r) { m_rect = r; }
    Rect worldRect() const;

    // Components: added to a live active object, a component wakes at once.
    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->m_class = &ComponentClass::of<T>();
        T& ref = *owned;
        // A class that leaves onTriggerEnter as Component has it hears no contact.
        constexpr bool hears = !std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(const Contact&)>;
        // Nor does one that leaves update or fixedUpdate as Component has them need calling.
        owned->m_updates = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        owned->m_fixedSteps = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
        attach(std::move(owned), hears);
        return ref;
    }
    template <class T>
    T* get() const {
        for (const auto& c : m_components)
            if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getInChildren() const {  // this object first, then its children depth-first
        if (T* t = get<T>()) return t;
        for (GameObject* child : m_children)
            if (T* t = child->getInChildren<T>()) return t;
        return nullptr;
    }
    const Components& components() const { return m_components; }

    Scene& scene() const { return *m_scene; }
    const LifeToken& lifeToken() const { return m_token; }
    // Whether a component of the object hears contacts (overrides onTriggerEnter): the physics
    // leaves alone the trigger pairs that no side would hear.
    bool hearsContacts() const { return m_contactHearers > 0; }

private:
    friend class Scene;
    friend class SceneManager;
    void attach(std::unique_ptr<Component> component, bool hearsContacts);
    void removeChild(GameObject* child);
    void refreshActiveInHierarchy();  // after the flag of this object or a parent above changed
    void moved() { m_movedAt = ++*m_clock; }
    void turned() { m_movedAt = m_turnedAt = ++*m_clock; }

    Scene* m_scene;
    std::string m_name;
    std::string m_tag;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;  // kept up to date at every setActive and setParent
    bool m_destroyed = false;
    bool m_survivesLoad = false;
    int m_contactHearers = 0;
    GameObject* m_parent = nullptr;
    Children m_children;
    Vec3 m_localPosition;
    float m_localRotation = 0;
    Vec2 m_localScale{1, 1};
    std::uint64_t* m_clock;  // the scene's transform clock
    // Ticks of the last change of any kind, and of the last change to rotation, scale or parent.
    std::uint64_t m_movedAt = 0, m_turnedAt = 0;
    Rect m_rect;
    Components m_components;
    LifeToken m_token = std::allocate_shared<const bool>(recycler::Allocator<bool>{}, true);
};

// Showing and hiding an object a layout may leave out: an empty reference, or a place past the
// end of the list, changes nothing.
void setShown(const Ref<GameObject>& object, bool shown);
void setShown(const std::vector<Ref<GameObject>>& list, int at, bool shown);
void flipShown(const Ref<GameObject>& object);  // hides a shown object, shows a hidden one

// A component reaches its object's token; an object is its own.
template <class T>
Ref<T>::Ref(T* target) : m_ptr(target) {
    if (!target) return;
    if constexpr (std::is_base_of_v<GameObject, T>)
        m_token = target->lifeToken();
    else
        m_token = target->gameObject().lifeToken();
}

}  // namespace eng
