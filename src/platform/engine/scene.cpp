#include "platform/engine/scene.hpp"

#include <algorithm>

#include "platform/engine/check.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/physics.hpp"
#include "platform/engine/scratch.hpp"

namespace eng {

namespace {
constexpr std::size_t kObjectsAhead = 1024;
constexpr std::size_t kComponentsAhead = 4096;
constexpr std::size_t kKeptClasses = 8;

// Pre-order walk of an object and its descendants.
template <class F>
void walk(GameObject& o, F&& fn) {
    fn(o);
    Scratch<GameObject*> children;
    children->assign(o.children().begin(), o.children().end());  // a callback may re-parent
    for (GameObject* c : *children) walk(*c, fn);
}
}  // namespace

Scene::Scene(Engine& engine, std::string name)
    : m_engine(engine), m_name(std::move(name)), m_physics(std::make_unique<PhysicsWorld>(*this)) {
    // Room for more objects and components than a run has alive at once, and for a sweep that
    // removes a whole run's objects (a restart), is made here: a crowded frame takes none.
    m_objects.reserve(kObjectsAhead);
    m_components.reserve(kComponentsAhead);
    m_updating.reserve(kComponentsAhead);
    m_fixedStepping.reserve(kComponentsAhead);
    m_timed.reserve(kComponentsAhead);
    m_joining.reserve(kObjectsAhead);
    m_unstarted.reserve(kComponentsAhead);
    m_toDestroy.reserve(kObjectsAhead);
    m_kept.reserve(kKeptClasses);
}

Scene::~Scene() {
    teardown();
    m_components.clear();
    m_updating.clear();
    m_fixedStepping.clear();
    m_timed.clear();
    m_joining.clear();
    m_unstarted.clear();
    // Components go before the physics world: a body lets go of its world when it is destroyed.
    while (!m_objects.empty()) m_objects.pop_back();
    m_physics.reset();
}

void Scene::teardown() {
    m_walking = true;
    // Indexed walks over the objects there are now: an onDisable or onDestroy may still make
    // objects (an effect leaving debris), which go with the scene without further callbacks.
    const std::size_t n = m_objects.size();
    for (std::size_t i = 0; i < n; ++i) {
        GameObject& o = *m_objects[i];
        for (std::size_t k = 0; k < o.m_components.size(); ++k) {
            Component& c = *o.m_components[k];
            if (c.m_enableNotified) {
                c.m_enableNotified = false;
                c.onDisable();
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        GameObject& o = *m_objects[i];
        for (std::size_t k = 0; k < o.m_components.size(); ++k) {
            Component& c = *o.m_components[k];
            c.m_routines.clear();
            c.m_invokes.clear();
            if (c.m_awoken) c.onDestroy();
        }
    }
    m_walking = false;
}

GameObject& Scene::create(std::string name, GameObject* parent) {
    m_objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *m_objects.back();
    if (parent) o.setParent(parent, false);
    if (m_buildDepth > 0) m_building.push_back(&o);
    return o;
}

void Scene::endBuild() {
    if (--m_buildDepth > 0) return;
    Scratch<GameObject*> built;
    built->assign(m_building.begin(), m_building.end());  // the scene's list keeps its room
    m_building.clear();
    for (GameObject* o : *built)
        if (!o->destroyed() && o->activeInHierarchy()) wake(*o);
}

GameObject& Scene::instantiate(const Template& tmpl, Vec3 position, float rotation, GameObject* parent) {
    GameObject* root = nullptr;
    build([&](Scene& s) {
        root = &s.create(tmpl.name, parent);
        root->setPosition(position);
        root->setRotation(rotation);
        if (tmpl.build) tmpl.build(*root);
    });
    return *root;
}

const Template& Scene::addTemplate(std::string name, std::function<void(GameObject&)> buildFn) {
    m_templates.push_back({std::move(name), std::move(buildFn)});
    return m_templates.back();
}

void Scene::destroy(GameObject& object) {
    if (object.m_destroyed) return;
    walk(object, [](GameObject& o) { o.m_destroyed = true; });
    // A descendant already asked for leaves with this object, so it is disabled and destroyed once.
    std::erase_if(m_toDestroy, [&](const GameObject* r) {
        for (const GameObject* p = r->m_parent; p; p = p->m_parent)
            if (p == &object) return true;
        return false;
    });
    m_toDestroy.push_back(&object);
}

void Scene::keepAcrossLoads(GameObject& object) {
    // Only whole hierarchies travel: the root of the object is what moves.
    GameObject* root = &object;
    while (root->m_parent) root = root->m_parent;
    root->m_survivesLoad = true;
}

const Scene::KeptList& Scene::kept(const void* key, bool (*is)(Component&)) const {
    for (const KeptList& k : m_kept)
        if (k.key == key) return k;
    KeptList& k = m_kept.emplace_back(KeptList{key, is, {}, {}});
    k.joined.reserve(kObjectsAhead);
    k.joining.reserve(kObjectsAhead);
    for (Component* c : m_components)
        if (is(*c)) k.joined.push_back(c);
    for (Component* c : m_joining)
        if (is(*c)) k.joining.push_back(c);
    return k;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : m_objects)
        if (!o->m_destroyed && o->m_tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> all;
    findAllWithTag(tag, all);
    return all;
}

void Scene::findAllWithTag(std::string_view tag, std::vector<GameObject*>& all) const {
    all.clear();
    for (const auto& o : m_objects)
        if (!o->m_destroyed && o->m_tag == tag && o->activeInHierarchy()) all.push_back(o.get());
}

GameObject* Scene::findByName(std::string_view name) const {
    GameObject* inactive = nullptr;
    for (const auto& o : m_objects) {
        if (o->m_destroyed || o->m_name != name) continue;
        if (o->activeInHierarchy()) return o.get();
        if (!inactive) inactive = o.get();
    }
    return inactive;
}

// Component::isActiveAndEnabled for the walks over every component, read in place: a component
// of the scene always has its object.
bool Scene::live(const Component& c) {
    return c.m_enabled && !c.m_object->m_destroyed && c.m_object->m_activeInHierarchy;
}

bool Scene::updateOrder(const Component* a, const Component* b) {
    return a->m_order != b->m_order ? a->m_order < b->m_order : a->m_sequence < b->m_sequence;
}

int Scene::orderOf(std::type_index t) const {
    const auto it = m_order.find(t);
    return it == m_order.end() ? 0 : it->second;
}

void Scene::orderBefore(std::type_index first, std::type_index second) {
    m_before.emplace_back(first, second);
    // Lower each class that must come first until every pair holds; a pass that changes nothing
    // ends it, and more passes than pairs means the orders asked for form a cycle.
    bool settled = false;
    for (std::size_t pass = 0; pass <= m_before.size() && !settled; ++pass) {
        settled = true;
        for (const auto& [a, b] : m_before) {
            if (orderOf(a) < orderOf(b)) continue;
            m_order[a] = orderOf(b) - 1;
            settled = false;
        }
    }
    if (!settled) fail("Scene::startBefore: the start orders asked for form a cycle");
    for (Component* c : m_components) c->m_order = orderOf(typeid(*c));
    for (Component* c : m_joining) c->m_order = orderOf(typeid(*c));
    for (auto* list : {&m_components, &m_updating, &m_fixedStepping, &m_timed}) std::sort(list->begin(), list->end(), updateOrder);
    for (KeptList& k : m_kept) std::sort(k.joined.begin(), k.joined.end(), updateOrder);
}

void Scene::insertSorted(Component* c) {
    auto put = [c](std::vector<Component*>& list) { list.insert(std::upper_bound(list.begin(), list.end(), c, updateOrder), c); };
    put(m_components);
    for (KeptList& k : m_kept)
        if (k.is(*c)) {
            std::erase(k.joining, c);
            put(k.joined);
        }
    if (c->m_updates) put(m_updating);
    if (c->m_fixedSteps) put(m_fixedStepping);
    c->m_joined = true;
    if (!(c->m_invokes.empty() && c->m_routines.empty())) listTimers(*c);
}

void Scene::listTimers(Component& c) {
    // One still joining is walked among those joining; it is listed as it joins.
    if (!c.m_joined || c.m_timersListed) return;
    c.m_timersListed = true;
    const auto at = std::upper_bound(m_timed.begin(), m_timed.end(), &c, updateOrder);
    // One that comes before the component whose timers are being ticked has been passed this frame.
    if (m_walkingTimers && static_cast<std::size_t>(at - m_timed.begin()) <= m_timedAt) ++m_timedAt;
    m_timed.insert(at, &c);
}

void Scene::registerComponent(Component& c) {
    m_startsMayBeDue = true;
    c.m_sequence = m_nextSequence++;
    c.m_order = orderOf(typeid(c));
    m_joining.push_back(&c);
    m_unstarted.push_back(&c);
    for (KeptList& k : m_kept)
        if (k.is(c)) k.joining.push_back(&c);
    GameObject& o = c.gameObject();
    const bool inBuild = std::find(m_building.begin(), m_building.end(), &o) != m_building.end();
    if (inBuild || o.m_destroyed || !o.activeInHierarchy()) return;
    c.m_awoken = true;
    c.awake();
    if (c.m_enabled && !c.m_enableNotified && o.activeInHierarchy() && !o.m_destroyed) {
        c.m_enableNotified = true;
        c.onEnable();
    }
}

void Scene::wake(GameObject& object) {
    m_startsMayBeDue = true;
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& c = *object.m_components[i];
        if (object.m_destroyed || !object.activeInHierarchy()) return;
        if (!c.m_awoken) {
            c.m_awoken = true;
            c.awake();
        }
        if (c.m_enabled && !c.m_enableNotified && !object.m_destroyed && object.activeInHierarchy()) {
            c.m_enableNotified = true;
            c.onEnable();
        }
    }
}

void Scene::activationChanged(GameObject& object, bool nowActive) {
    if (m_buildDepth > 0 && std::find(m_building.begin(), m_building.end(), &object) != m_building.end()) return;
    if (nowActive) {
        Scratch<GameObject*> woken;
        walk(object, [&](GameObject& o) {
            if (o.activeInHierarchy()) woken->push_back(&o);
        });
        for (GameObject* o : *woken) wake(*o);
        return;
    }
    Scratch<GameObject*> stopped;
    walk(object, [&](GameObject& o) {
        if (o.m_activeSelf || &o == &object) stopped->push_back(&o);
    });
    for (GameObject* o : *stopped)
        for (auto& c : o->m_components) {
            if (c->m_enableNotified) {
                c->m_enableNotified = false;
                c->onDisable();
            }
            c->stopAllRoutines();
        }
}

void Scene::runStarts() {
    // Nothing walks the update list here, so components made since the last frame (a scene just
    // built, a component added between frames, one made by a start) join it now and get their
    // fixed steps and update in this very frame, right after their start.
    auto join = [this] {
        for (Component* c : m_joining) insertSorted(c);
        m_joining.clear();
    };
    join();
    // Components made by a start are started in the same pass, so every start runs before the
    // first update; a bound keeps a start that keeps creating objects from looping forever.
    for (int pass = 0; pass < 16; ++pass) {
        join();
        // Nothing was woken, enabled or shown since a walk last found no start due: none is.
        if (!m_startsMayBeDue) return;
        m_startsMayBeDue = false;
        // Only components not yet started can be due; those started since the last walk leave.
        std::erase_if(m_unstarted, [](const Component* c) { return c->m_started; });
        Scratch<Component*> due;
        for (Component* c : m_unstarted)
            if (c->m_awoken && live(*c)) due->push_back(c);
        if (due->empty()) return;
        // Creation order is unique, so the order is total: a plain sort (which needs no buffer) will do.
        std::sort(due->begin(), due->end(), updateOrder);
        for (Component* c : *due) {
            if (c->m_started || !c->isActiveAndEnabled()) continue;
            c->m_started = true;
            c->start();
        }
        m_startsMayBeDue = true;  // the next pass looks for components the starts made
    }
}

// The update order changes only as components join or leave, never during these walks: a
// component made by an update or a fixed step joins at the end of the frame.
void Scene::runFixedStep() {
    const std::size_t n = m_fixedStepping.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = m_fixedStepping[i];
        if (c->m_started && live(*c)) c->fixedUpdate();
    }
    m_physics->step(Time::kFixedStep);
}

void Scene::runUpdate() {
    const std::size_t n = m_updating.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = m_updating[i];
        if (c->m_started && live(*c)) c->update();
    }
}

void Scene::runTimers() {
    // Only components that were given a delayed call or a routine are listed; a delayed call or a
    // routine given during the walk to one the walk has yet to reach runs when it gets there.
    auto due = [](const Component* c) { return !(c->m_invokes.empty() && c->m_routines.empty()) && !c->m_object->m_destroyed; };
    m_walkingTimers = true;
    for (m_timedAt = 0; m_timedAt < m_timed.size(); ++m_timedAt)
        if (due(m_timed[m_timedAt])) m_timed[m_timedAt]->tickTimers();
    m_walkingTimers = false;
    for (std::size_t i = 0; i < m_joining.size(); ++i)
        if (due(m_joining[i])) m_joining[i]->tickTimers();
    // Those left with nothing timed leave the list until they are given something again.
    std::erase_if(m_timed, [](Component* c) {
        if (!(c->m_invokes.empty() && c->m_routines.empty())) return false;
        c->m_timersListed = false;
        return true;
    });
}

void Scene::endFrame() {
    if (m_walking) fail("Scene::endFrame called while the scene is being walked; removals happen once per frame");
    m_walking = true;
    // onDestroy may destroy more objects; those leave in the same pass.
    while (!m_toDestroy.empty()) {
        Scratch<GameObject*> roots, doomed;
        roots->assign(m_toDestroy.begin(), m_toDestroy.end());  // the scene's list keeps its room
        m_toDestroy.clear();
        for (GameObject* r : *roots) walk(*r, [&](GameObject& o) { doomed->push_back(&o); });
        for (GameObject* o : *doomed)
            for (auto& c : o->m_components)
                if (c->m_enableNotified) {
                    c->m_enableNotified = false;
                    c->onDisable();
                }
        for (GameObject* o : *doomed)
            for (auto& c : o->m_components) {
                c->m_routines.clear();
                c->m_invokes.clear();
                if (c->m_awoken) c->onDestroy();
            }
        for (GameObject* r : *roots)
            if (r->m_parent && !r->m_parent->m_destroyed) r->m_parent->removeChild(r);
        auto isDoomed = [](const Component* c) { return c->m_object->m_destroyed; };
        for (auto* list : {&m_components, &m_updating, &m_fixedStepping, &m_timed}) std::erase_if(*list, isDoomed);
        std::erase_if(m_joining, isDoomed);
        std::erase_if(m_unstarted, isDoomed);
        for (KeptList& k : m_kept) {
            std::erase_if(k.joined, isDoomed);
            std::erase_if(k.joining, isDoomed);
        }
        std::erase_if(m_building, [](const GameObject* o) { return o->m_destroyed; });
        // Freeing the objects expires their tokens: references to them read empty from here on.
        std::erase_if(m_objects, [](const std::unique_ptr<GameObject>& o) { return o->m_destroyed; });
        ++m_structureChanges;
    }
    for (Component* c : m_joining) insertSorted(c);
    m_joining.clear();
    m_walking = false;
}

std::vector<std::unique_ptr<GameObject>> Scene::release(GameObject& object) {
    ENG_CHECK(!object.m_parent, "Scene: only a root object moves between scenes; detach it from its parent first");
    std::vector<GameObject*> subtree;
    walk(object, [&](GameObject& o) { subtree.push_back(&o); });
    auto inSubtree = [&](const GameObject* o) { return std::find(subtree.begin(), subtree.end(), o) != subtree.end(); };
    for (auto* list : {&m_components, &m_updating, &m_fixedStepping, &m_timed})
        std::erase_if(*list, [&](const Component* c) { return inSubtree(c->m_object); });
    std::erase_if(m_joining, [&](const Component* c) { return inSubtree(c->m_object); });
    std::erase_if(m_unstarted, [&](const Component* c) { return inSubtree(c->m_object); });
    for (KeptList& k : m_kept) {
        std::erase_if(k.joined, [&](const Component* c) { return inSubtree(c->m_object); });
        std::erase_if(k.joining, [&](const Component* c) { return inSubtree(c->m_object); });
    }
    std::vector<std::unique_ptr<GameObject>> moved;
    for (auto& o : m_objects)
        if (inSubtree(o.get())) moved.push_back(std::move(o));
    std::erase_if(m_objects, [](const std::unique_ptr<GameObject>& o) { return !o; });
    return moved;
}

void Scene::adopt(std::vector<std::unique_ptr<GameObject>> objects) {
    m_startsMayBeDue = true;
    for (auto& o : objects) {
        o->m_scene = this;
        // Ticks read from the old scene's clock stay behind those of this one.
        m_transformClock = std::max(m_transformClock, o->m_movedAt);
        o->m_clock = &m_transformClock;
        for (auto& c : o->m_components) {
            c->m_sequence = m_nextSequence++;
            c->m_order = orderOf(typeid(*c));
            c->m_joined = c->m_timersListed = false;  // as listed by the scene it left
            insertSorted(c.get());
            if (!c->m_started) m_unstarted.push_back(c.get());
        }
        m_objects.push_back(std::move(o));
    }
}

}  // namespace eng
