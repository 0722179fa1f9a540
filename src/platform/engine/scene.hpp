#pragma once
// A scene owns its objects and runs their components. The object list changes in one place only,
// endFrame(): removal is a request that takes effect there, and new components join the update
// list there (or, if made between frames, as the next frame's starts run), so nothing is changed
// while it is walked.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/game_object.hpp"

namespace eng {

class Engine;
class PhysicsWorld;
class Scene;

// A named builder of an object hierarchy: obstacles, enemies, crystals, effects, texts.
// `build` fills in the root object the scene has created at the requested place.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};

class Scene {
public:
    Scene(Engine& engine, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return m_name; }
    Engine& engine() const { return m_engine; }
    PhysicsWorld& physics() { return *m_physics; }

    // --- building ------------------------------------------------------------------------------
    // Creates an empty object at the origin. Inside build() or instantiate() its components wake
    // when the whole build is done; otherwise they wake as they are added.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Runs a scene builder: every object it makes wakes (awake, then enable) after it returns.
    template <class Builder>
    void build(Builder&& builder) {
        ++m_buildDepth;
        builder(*this);
        endBuild();
    }
    // Creates a copy of a template at a world position and z rotation, optionally under a parent.
    GameObject& instantiate(const Template& tmpl, Vec3 position, float rotation = 0, GameObject* parent = nullptr);
    // Keeps templates for the life of the scene, so components can point at them.
    const Template& addTemplate(std::string name, std::function<void(GameObject&)> build);

    // Removes the object and its children at the end of this frame. From now on it gets no
    // callbacks and no search finds it; references to it read empty once it is gone.
    void destroy(GameObject& object);
    // The object (with its children) moves to the next scene when one is loaded.
    void keepAcrossLoads(GameObject& object);

    // Asks that components of class First start (and update) before those of class Second.
    // Every order asked for holds together (A before B, then B before C keeps A before B).
    template <class First, class Second>
    void startBefore() {
        orderBefore(typeid(First), typeid(Second));
    }

    // --- searching (active objects that are not being removed) --------------------------------
    template <class T>
    T* find() const {
        T* found = nullptr;
        forEachLive([&](Component& c) {
            if (found) return;
            if (auto* t = componentAs<T>(&c); t && c.gameObject().activeInHierarchy()) found = t;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> all;
        findAll(all);
        return all;
    }
    // The same into a list the caller keeps (its room is reused; what it held is dropped).
    template <class T>
    void findAll(std::vector<T*>& all) const {
        all.clear();
        forEachLive([&](Component& c) {
            if (auto* t = componentAs<T>(&c); t && c.gameObject().activeInHierarchy()) all.push_back(t);
        });
    }
    // The same, through a list of the class's components that the scene keeps from the first ask on,
    // brought up to date as components are added, join the update order or leave: for the few
    // classes searched for at every press, the controls and the canvases.
    template <class T>
    void findAllKept(std::vector<T*>& all) const {
        static_assert(std::is_base_of_v<Component, T>);
        all.clear();
        const KeptList& k = kept(&ComponentClass::of<T>(), [](Component& c) { return componentAs<T>(&c) != nullptr; });
        for (const auto* list : {&k.joined, &k.joining})
            for (Component* c : *list)
                if (!componentObjectDestroyed(*c) && c->gameObject().activeInHierarchy()) all.push_back(static_cast<T*>(c));
    }
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& all) const;  // into a list the caller keeps
    // By name, active or not (scripts and tests name the controls they press).
    GameObject* findByName(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }
    // Changes whenever a component is added, an object changes parent or objects are removed:
    // what was found by walking objects and their components holds while it stays the same.
    std::uint64_t structureVersion() const { return m_nextSequence + m_structureChanges; }

    // --- the frame, driven by the engine -------------------------------------------------------
    void runStarts();
    void runFixedStep();
    void runUpdate();
    void runTimers();
    void endFrame();

private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;
    friend class UiInput;

    void endBuild();
    void registerComponent(Component& c);
    void listTimers(Component& c);  // a joined component's first delayed call or routine
    void wake(GameObject& object);          // awake + enable for an active object's components
    void activationChanged(GameObject& object, bool nowActive);
    // Every component whose object is not being removed, in update order, then those joining.
    template <class Fn>
    void forEachLive(Fn&& fn) const {
        for (Component* c : m_components)
            if (!componentObjectDestroyed(*c)) fn(*c);
        for (Component* c : m_joining)
            if (!componentObjectDestroyed(*c)) fn(*c);
    }
    static bool componentObjectDestroyed(const Component& c) { return c.gameObject().destroyed(); }
    // The components of a class (removed ones too, until they leave), as the scene's lists hold them.
    struct KeptList {
        const void* key;
        bool (*is)(Component&);
        std::vector<Component*> joined;   // in the update order
        std::vector<Component*> joining;  // in the order they were added
    };
    const KeptList& kept(const void* key, bool (*is)(Component&)) const;
    static bool live(const Component& c);
    static bool updateOrder(const Component* a, const Component* b);  // start order, then creation
    int orderOf(std::type_index t) const;
    void orderBefore(std::type_index first, std::type_index second);
    void insertSorted(Component* c);  // joins the update order, and the lists it belongs in
    // An object that survives a load leaves with its descendants and joins the next scene as it is.
    std::vector<std::unique_ptr<GameObject>> release(GameObject& root);
    void adopt(std::vector<std::unique_ptr<GameObject>> objects);
    void teardown();

    Engine& m_engine;
    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_components;  // sorted by start order, then creation
    // Those of m_components, in its order, that have an update, a fixed step, or a delayed call or
    // a routine (kept until a walk of the timers finds them with none left).
    std::vector<Component*> m_updating;
    std::vector<Component*> m_fixedStepping;
    std::vector<Component*> m_timed;
    std::size_t m_timedAt = 0;  // the place of the walk of m_timed, while it runs
    bool m_walkingTimers = false;
    std::vector<Component*> m_joining;     // added since the last endFrame
    std::vector<Component*> m_unstarted;   // added and not started (or started since the last walk for starts)
    std::vector<GameObject*> m_toDestroy;
    std::vector<GameObject*> m_building;   // created by the build in progress
    std::deque<Template> m_templates;
    std::unordered_map<std::type_index, int> m_order;
    std::vector<std::pair<std::type_index, std::type_index>> m_before;  // the orders asked for
    std::unique_ptr<PhysicsWorld> m_physics;
    std::uint64_t m_nextSequence = 0;
    std::uint64_t m_structureChanges = 0;  // parents changed, objects removed
    std::uint64_t m_transformClock = 0;    // ticked by every transform change of its objects
    std::uint64_t m_uiPictures = 0;        // the pictures of its UI put on screen (UiInput::drawn)
    mutable std::vector<KeptList> m_kept;
    int m_buildDepth = 0;
    // Set by whatever may make a start due (a component woken, enabled, or its object shown);
    // cleared by a walk for due starts.
    bool m_startsMayBeDue = true;
    bool m_walking = false;
};

}  // namespace eng
