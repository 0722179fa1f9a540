#pragma once
// 2D physics for one scene: bodies, shapes, trigger contacts and the point attractor, behind the
// engine's own small types. One world unit is one metre; one step is Time::kFixedStep of scaled time.
//
// What a step does, in this order:
//   1. Objects to bodies. A body goes wherever code has put its object since the last step
//      (setPosition, translate, setLocalPosition, on it or on a parent), keeping its velocity.
//      Changed fields (body type, mass, drag, shape sizes, offsets, scales) take effect here.
//   2. Point attractors push or pull what lies inside their circles.
//   3. The simulation advances.
//   4. Bodies to objects: every object whose body moved in the step follows it (position, and
//      rotation unless frozen). Kinematic and static bodies only move where code puts them,
//      unless given a velocity.
//   5. Contacts that began in the step are handed out, in the order they were found.
//
// Contacts: whenever a trigger shape begins to touch another shape (trigger or solid), every
// started, enabled component on the object of each of the two shapes gets onTriggerEnter with the
// other shape. This holds for every pairing of body types, kinematic-with-kinematic too. A pair
// that keeps touching is not reported again. A contact is skipped when either side has been
// destroyed, hidden, disabled or taken out of the simulation earlier in the same hand-out.
// Two solid shapes touching push each other but report nothing.
//
// A pair of shapes at least one of which is a trigger is followed only while the object of one
// of them has a component that hears contacts (one whose class overrides onTriggerEnter): the
// rest could tell nobody anything. An object's first such component added while its shapes are
// already in the world puts them in anew, as if just shown: at the next step they report
// whatever they touch then.
//
// Shapes belong to the body of the nearest object above them (or their own) that carries a
// Rigidbody2D. A shape with no body above it gets a kinematic body of its own that follows its
// object's transform: scenery, obstacles and pickups need no body component.
//
// An object kept across a scene load leaves its bodies and shapes in the old world; they join the
// new scene's world the next time they are enabled (hide and show the object).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace eng {

class GameObject;
class Scene;

struct Contact {
    const std::string& tag;  // the other shape's own object tag (a child part keeps its own)
    Vec3 position;           // world position of the other shape's object
    GameObject& object;      // the object that carries the other shape
};

class PhysicsWorld {
public:
    static constexpr Vec2 kDefaultGravity{0, -9.81f};
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // Advances the world by one fixed step, then hands the contacts that began to both objects.
    // Must not be called from inside a contact callback.
    void step(float seconds);

    // Bodies in the world, including the kinematic ones that body-less shapes get (tests, overlays).
    std::size_t bodyCount() const;
    // Pairs of shapes whose bounds overlap after the last step and that are followed (see above):
    // the contacts the step works on.
    std::size_t contactCount() const;

    struct Impl;  // the simulation itself; only physics.cpp sees inside
    Impl& impl() { return *m_impl; }

private:
    Scene& m_scene;
    std::unique_ptr<Impl> m_impl;
};

// Called once an object has its first component that hears contacts (GameObject::add does).
void startsHearingContacts(GameObject& object);

enum class BodyType {
    Dynamic,    // moved by gravity, forces and solid contacts
    Kinematic,  // moved by code (or by its own velocity); nothing pushes it
    Static,     // moved by code only; nothing pushes it, velocity is ignored
};

// A body for its object and the shapes below it. Fields are read before every step, so a change
// takes effect at the next one. The body exists from the component's awake to its onDestroy; while
// the object is hidden or the component disabled the body is out of the world.
class Rigidbody2D : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1;              // kilograms, must be above 0; the shapes only place its centre
    float gravityScale = 1;      // multiplies the world's gravity
    float linearDrag = 0;        // per step: velocity *= 1 / (1 + dt * linearDrag)
    bool freezeRotation = false; // contacts never turn it; code may still set the object's rotation

    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    Vec2 velocity() const;
    // Takes effect at once and survives code moving the object.
    void setVelocity(Vec2 v);
    // A force in newtons acting over the next step only: that step changes the velocity by
    // force * dt / mass (on top of gravity). Ignored by kinematic and static bodies and while
    // the simulation is off.
    void addForce(Vec2 force);

    // With the simulation off the body neither moves nor touches anything, and what it touched
    // is forgotten: switched on again, it reports only what it then touches.
    bool simulated() const { return m_simulated; }
    void setSimulated(bool on);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend struct PhysicsWorld::Impl;
    PhysicsWorld::Impl* m_world = nullptr;
    std::uint32_t m_slot = 0;
    bool m_simulated = true;
    Vec2 m_velocity;  // kept while there is no body yet
};

// A shape. Fields are read before every step; shapes scale with their object's lossyScale, and
// a shape scaled to nothing touches nothing. Several shapes may share an object.
class Collider2D : public Component {
public:
    bool isTrigger = false;  // touches without pushing, and reports what it begins to touch
    Vec2 offset;             // in the object's own (unscaled) coordinates

    ~Collider2D() override;

    void onEnable() override;
    void onDisable() override;

protected:
    enum class Kind { Box, Circle, Polygon };
    explicit Collider2D(Kind kind) : m_kind(kind) {}

private:
    friend struct PhysicsWorld::Impl;
    friend void startsHearingContacts(GameObject& object);
    Kind m_kind;
    PhysicsWorld::Impl* m_world = nullptr;
    std::uint32_t m_slot = 0;
};

class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 boxSize = {1, 1}) : Collider2D(Kind::Box), size(boxSize) {}
    Vec2 size;  // full width and height, not negative
};

class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float r = 0.5f) : Collider2D(Kind::Circle), radius(r) {}
    float radius;  // not negative; scaled by the larger of the object's two scales
    void setRadius(float r) { radius = r; }
};

// An outline of at least 3 points that does not cross itself, convex or not, in either winding.
// An empty outline is no shape yet.
class PolygonCollider2D : public Collider2D {
public:
    explicit PolygonCollider2D(std::vector<Vec2> outline = {}) : Collider2D(Kind::Polygon), points(std::move(outline)) {}
    std::vector<Vec2> points;
};

// The magnet: a point attractor at the centre of the CircleCollider2D on its own object, acting
// every step on the bodies whose shapes overlap that circle and whose shape objects carry one of
// `affectedTags` (empty: every tag). The force has the same size anywhere inside the circle and
// points away from the centre for a positive forceMagnitude, toward it for a negative one.
//  - A dynamic body gets it as a force over the step (its velocity changes by force * dt / mass).
//  - A kinematic body (crystals and other pieces moved by code) is moved as if it were free: its
//    speed along the line to the centre starts at 0 when it enters and grows by
//    |forceMagnitude| / mass * dt each step (mass 1 for a body-less shape); the object moves by
//    speed * dt along that line each step, never past the centre. Leaving the circle resets it.
//  - Static bodies and the attractor's own body are left alone.
class PointEffector2D : public Component {
public:
    float forceMagnitude = 0;  // newtons, signed: negative pulls toward the centre
    std::vector<std::string> affectedTags;

    void onEnable() override;
    void onDisable() override;
    ~PointEffector2D() override;

private:
    friend struct PhysicsWorld::Impl;
    PhysicsWorld::Impl* m_world = nullptr;
    // Kinematic body id -> speed along the line, with room made ahead for more bodies than fit
    // in its reach at once, so a crowd pulled in a warm frame takes no room from the heap.
    static constexpr std::size_t kPullRoom = 64;
    std::vector<std::pair<std::uint64_t, float>> m_pull = [] {
        std::vector<std::pair<std::uint64_t, float>> room;
        room.reserve(kPullRoom);
        return room;
    }();
};

}  // namespace eng
