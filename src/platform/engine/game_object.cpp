/*
 * Derives an object's world state from its local values. World position, rotation and scale are
 * worked out on demand by walking up the parents, while the effective active flag is cached and
 * pushed down to the children. World setters convert back through the parent and store local
 * values only. Each transform change stamps the object with a new tick of the scene's clock, which
 * the physics compares to skip needless reads.
 */
#include "platform/engine/game_object.hpp"

#include <algorithm>

#include "platform/engine/physics.hpp"
#include "platform/engine/scene.hpp"

namespace eng {

GameObject::GameObject(Scene& scene, std::string name)
    : m_scene(&scene), m_name(std::move(name)), m_clock(&scene.m_transformClock) {
    turned();  // new to whoever keeps what it read from an object that had the same room
}

GameObject::~GameObject() = default;

void GameObject::refreshActiveInHierarchy() {
    const bool now = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    if (now == m_activeInHierarchy) return;  // then nothing below changes either
    m_activeInHierarchy = now;
    if (now) m_scene->m_startsMayBeDue = true;
    for (GameObject* child : m_children) child->refreshActiveInHierarchy();
}

// The scene is told only when the effective state flips: under a hidden parent, the object's own
// flag changes silently.
void GameObject::setActive(bool active) {
    if (m_activeSelf == active) return;
    const bool wasActive = activeInHierarchy();
    m_activeSelf = active;
    refreshActiveInHierarchy();
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) m_scene->activationChanged(*this, nowActive);
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == m_parent) return;
    ++m_scene->m_structureChanges;
    // The world pose must be read before the parent changes, since these getters walk m_parent.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec2 worldScale = lossyScale();
    if (m_parent) m_parent->removeChild(this);
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    refreshActiveInHierarchy();
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec2 ps = parent ? parent->lossyScale() : Vec2{1, 1};
        // World scale 6 under a parent scaled 2 becomes local 3; a parent axis scaled to 0 cannot
        // be divided out, so it gives 0.
        m_localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0};
    }
    turned();
}

void GameObject::removeChild(GameObject* child) { std::erase(m_children, child); }

namespace {
// An object's world position, rotation and scale, found in one walk up its parents with the very
// sums and products position(), rotation() and lossyScale() make one by one.
struct WorldPose {
    Vec3 position;
    float rotation;
    Vec2 scale;
};

WorldPose worldPoseOf(const GameObject& o) {
    if (!o.parent()) return {o.localPosition(), o.localRotation(), o.localScale()};
    const WorldPose p = worldPoseOf(*o.parent());
    const Vec3 l = o.localPosition();
    // Scale first, then rotate: local (1, 0) under a parent at (10, 0), scaled 2 and turned 90
    // degrees, becomes (2, 0), then (0, 2), so world (10, 2).
    const Vec2 r = rotated({l.x * p.scale.x, l.y * p.scale.y}, p.rotation);
    const Vec2 ls = o.localScale();
    return {{p.position.x + r.x, p.position.y + r.y, p.position.z + l.z}, p.rotation + o.localRotation(),
            {p.scale.x * ls.x, p.scale.y * ls.y}};
}
}  // namespace

Vec3 GameObject::position() const { return worldPoseOf(*this).position; }

void GameObject::setPosition(Vec3 world) {
    moved();
    if (!m_parent) {
        m_localPosition = world;
        return;
    }
    const WorldPose parent = worldPoseOf(*m_parent);
    const Vec3 pp = parent.position;
    const Vec2 ps = parent.scale;
    // Undoes worldPoseOf in reverse order: subtract the parent's position, turn back, then divide
    // by its scale.
    const Vec2 d = rotated({world.x - pp.x, world.y - pp.y}, -parent.rotation);
    m_localPosition = {ps.x != 0 ? d.x / ps.x : 0, ps.y != 0 ? d.y / ps.y : 0, world.z - pp.z};
}

float GameObject::rotation() const { return m_parent ? m_parent->rotation() + m_localRotation : m_localRotation; }

void GameObject::setRotation(float worldDegrees) {
    m_localRotation = m_parent ? worldDegrees - m_parent->rotation() : worldDegrees;
    turned();
}

Vec2 GameObject::lossyScale() const {
    if (!m_parent) return m_localScale;
    const Vec2 p = m_parent->lossyScale();
    return {p.x * m_localScale.x, p.y * m_localScale.y};
}

// The delta is turned but not scaled, so (1, 0) on an object turned 90 degrees moves it by (0, 1)
// in the world, whatever its scale.
void GameObject::translate(Vec3 delta) {
    const WorldPose w = worldPoseOf(*this);
    const Vec2 d = rotated(delta.xy(), w.rotation);
    const Vec3 p = w.position;
    setPosition({p.x + d.x, p.y + d.y, p.z + delta.z});
}

Rect GameObject::worldRect() const {
    Rect r = m_rect;
    for (const GameObject* o = m_parent; o; o = o->m_parent) {
        r.x += o->m_rect.x;
        r.y += o->m_rect.y;
    }
    return r;
}

void GameObject::attach(std::unique_ptr<Component> component, bool hearsContacts) {
    component->m_object = this;
    // Taken before the move empties the pointer; the component itself stays at the same address.
    Component& c = *component;
    m_components.push_back(std::move(component));
    // Only the first hearer triggers this. The count is already raised when the physics rebuilds
    // the shapes, so its filter sees the object as hearing.
    if (hearsContacts && m_contactHearers++ == 0) startsHearingContacts(*this);
    m_scene->registerComponent(c);
}

void setShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

void setShown(const std::vector<Ref<GameObject>>& list, int at, bool shown) {
    if (at >= 0 && static_cast<std::size_t>(at) < list.size()) setShown(list[static_cast<std::size_t>(at)], shown);
}

void flipShown(const Ref<GameObject>& object) {
    if (object) object->setActive(!object->activeSelf());
}

}  // namespace eng
