#include "platform/engine/physics.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/check.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/physics_geometry.hpp"
#include "platform/engine/scene.hpp"

// How the engine's bodies map onto Box2D 2.4:
//  - Every Rigidbody2D is one b2Body of its type; shapes with no body above them share one
//    kinematic b2Body per object, moved to the object's transform before each step.
//  - Box2D 2.4 pairs two shapes only when one of their bodies is dynamic, so a kinematic rocket
//    would never meet a kinematic enemy, nor a kinematic obstacle a static border. Trigger shapes
//    of kinematic and static bodies therefore live on a twin: a dynamic body without gravity or
//    velocity that is put where its body is before every step. A twin holds triggers only, so it
//    never pushes or is pushed; a filter keeps a twin from meeting its own body.
//  - Sleeping is off: a resting body still meets a trigger that code moves onto it.
//  - Contact begins are counted per pair of shapes (a polygon may be several fixtures), collected
//    in BeginContact during b2World::Step and handed out after it returns.

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// Box2D times every step and every island in it with the wall clock, for a profile the game never
// reads; those clock reads cost more than the step itself. The program's own definitions take the
// place of the shared library's (the dynamic linker prefers the program's), so the timer reads no
// clock. The web build compiles Box2D itself and keeps its timer.
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }
#endif

namespace eng {

namespace {

constexpr std::uint32_t kNone = 0xffffffffu;
// A run has about 60 bodies and shapes at its most crowded.
constexpr std::uint32_t kBodiesAhead = 128;
constexpr std::uint32_t kShapesAhead = 128;
constexpr std::size_t kListRoom = 4;  // shapes on a body, pieces of a shape
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

struct Pose {
    Vec2 position;
    float degrees = 0;
    friend bool operator==(const Pose&, const Pose&) = default;
};

Pose poseOf(const GameObject& o) {
    const Vec3 p = o.position();
    return {{p.x, p.y}, o.rotation()};
}

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
Vec2 scaled(Vec2 v, Vec2 s) { return {v.x * s.x, v.y * s.y}; }

b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Dynamic: return b2_dynamicBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
    }
    return b2_staticBody;
}

// Rotation of `n` relative to its ancestor `b`: the sum of the local rotations in between.
float relativeDegrees(const GameObject& n, const GameObject& b) {
    float sum = 0;
    for (const GameObject* o = &n; o != &b; o = o->parent()) sum += o->localRotation();
    return sum;
}

// A point in `n`'s own coordinates, expressed in the frame of its ancestor-or-self `b`'s body
// (b's position and rotation, unscaled). It follows the hierarchy down from b rather than going
// through world coordinates, so a child shape's geometry does not jitter as its body moves.
Vec2 inBodyFrame(const GameObject& n, const GameObject& b, Vec2 q) {
    if (&n == &b) return scaled(q, b.lossyScale());
    return inBodyFrame(*n.parent(), b, n.localPosition().xy()) + rotated(scaled(q, n.lossyScale()), relativeDegrees(n, b));
}

// One convex piece of a shape in its body's frame: a circle, or a polygon of 3 to 8 points.
struct Piece {
    bool circle = false;
    Vec2 centre;
    float radius = 0;
    int count = 0;
    std::array<Vec2, geometry2d::kMaxPolygonPoints> points{};
    friend bool operator==(const Piece&, const Piece&) = default;
};

// Everything a box's or a circle's pieces are computed from (a polygon is always recomputed).
struct ShapeInputs {
    std::uint32_t body = 0;
    bool trigger = false, onTwin = false;
    Vec2 offset, size;
    float radius = 0;
    Vec2 scale, at;
    float degrees = 0;
    friend bool operator==(const ShapeInputs&, const ShapeInputs&) = default;
};

bool sameKinds(const std::vector<Piece>& a, const std::vector<Piece>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].circle != b[i].circle) return false;
    return true;
}

std::string nameOf(const Component& c) { return "'" + c.gameObject().name() + "'"; }

}  // namespace

// The slots in use, in slot order: the step walks these rather than every slot made ahead.
class InUse {
public:
    void reserve(std::size_t n) { m_sorted.reserve(n); }
    void add(std::uint32_t i) { m_sorted.insert(std::lower_bound(m_sorted.begin(), m_sorted.end(), i), i); }
    void remove(std::uint32_t i) {
        const auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), i);
        if (it != m_sorted.end() && *it == i) m_sorted.erase(it);
    }
    // The first slot in use from `i` on, or kNone: a walk by it sees slots taken or let go on
    // the way as a walk over every slot would.
    std::uint32_t from(std::uint32_t i) const {
        const auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), i);
        return it == m_sorted.end() ? kNone : *it;
    }
    // The first slot in use after `i`, as from(i + 1). A walk asks it with the slot it was last
    // given, which is still where it was unless the list changed before it: then it is searched.
    std::uint32_t after(std::uint32_t i) {
        if (m_at >= m_sorted.size() || m_sorted[m_at] != i) {
            m_at = static_cast<std::size_t>(std::lower_bound(m_sorted.begin(), m_sorted.end(), i + 1) - m_sorted.begin());
        } else {
            ++m_at;
        }
        return m_at < m_sorted.size() ? m_sorted[m_at] : kNone;
    }
    std::size_t size() const { return m_sorted.size(); }
    const std::vector<std::uint32_t>& all() const { return m_sorted; }

private:
    std::vector<std::uint32_t> m_sorted;
    std::size_t m_at = 0;  // where after() found the slot it gave last
};

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
    struct ShapeId {
        std::uint32_t index = kNone;
        std::uint32_t generation = 0;
    };
    struct Began {
        ShapeId a, b;  // as Box2D named them
    };

    struct BodySlot {
        std::uint32_t generation = 0;
        bool used = false;
        Rigidbody2D* component = nullptr;  // null: the kinematic body of a body-less shape
        GameObject* object = nullptr;
        b2Body* body = nullptr;
        b2Body* twin = nullptr;  // holds the triggers of a kinematic or static body
        std::vector<std::uint32_t> shapes;
        // What the b2Body was last given.
        BodyType type = BodyType::Kinematic;
        float mass = 1, gravityScale = 0, drag = 0;
        bool freeze = false;
        Pose synced;         // the object's pose the body was last put at or last wrote
        std::uint64_t syncedAt = 0;  // the object's transform tick when `synced` was its pose
        b2Vec2 before;       // the body's pose just before the step
        float beforeAngle = 0;
    };

    struct ShapeSlot {
        std::uint32_t generation = 0;
        bool used = false;
        Collider2D* component = nullptr;
        std::uint32_t body = kNone;
        bool onTwin = false;
        bool trigger = false;
        std::vector<b2Fixture*> fixtures;
        std::vector<Piece> built;  // what the fixtures hold
        // The body found for the shape, while the scene's structure stays as it was then.
        std::uint32_t resolved = kNone;
        std::uint64_t resolvedAt = ~std::uint64_t{0};
        // What the built pieces were made from; the same again means nothing to rebuild.
        ShapeInputs inputs;
        bool inputsKept = false;
        // The inputs read from the transforms (scale, and the place on a body above), as of a
        // transform tick, on the body they were read for.
        Vec2 scale, at;
        float degrees = 0;
        std::uint64_t placeAt = 0;
        std::uint32_t placeBody = kNone, placeGeneration = 0;
        // Whether those equal the ones in `inputs`, as compared since either was last written.
        bool placeSame = false, placeCompared = false;
        // A polygon's outline, split once per change into convex pieces of its own coordinates.
        std::vector<Vec2> outline;
        std::vector<std::vector<Vec2>> parts;
    };

    struct Query final : b2QueryCallback {
        std::vector<b2Fixture*>* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            found->push_back(f);
            return true;
        }
    };

    Scene* scene = nullptr;  // the world's own scene
    b2World world{toB2(kDefaultGravity)};
    std::vector<BodySlot> bodies;
    std::vector<std::uint32_t> freeBodies;
    InUse bodiesInUse;
    std::vector<ShapeSlot> shapes;
    std::vector<std::uint32_t> freeShapes;
    InUse shapesInUse;
    std::vector<PointEffector2D*> effectors;
    // Fixtures touching per pair of shapes, sorted by pair: a flat list keeps its room, so a
    // contact beginning in a warm frame takes nothing from the heap.
    std::vector<std::pair<std::array<std::uint32_t, 4>, int>> touching;
    std::vector<Began> began;
    bool dispatching = false;
    // Scratch space reused every step, so a warm step allocates nothing.
    std::vector<Piece> scratch;
    std::vector<b2Fixture*> found;
    std::vector<std::uint32_t> targets;
    bool roomMade = false;
    std::vector<std::pair<std::uint64_t, float>> pullNext;

    Impl() {
        world.SetAllowSleeping(false);
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }

    // Slots for this many bodies and shapes, with room in their lists, are made with the world's
    // first body or shape (a scene without physics makes none): a run with more of them alive
    // than ever before still takes no room in a frame. The free lists hand out the lowest slot
    // first, as growing the list would.
    void makeRoomAhead() {
        if (roomMade) return;
        roomMade = true;
        bodies.resize(kBodiesAhead);
        shapes.resize(kShapesAhead);
        freeBodies.reserve(kBodiesAhead);
        freeShapes.reserve(kShapesAhead);
        bodiesInUse.reserve(kBodiesAhead);
        shapesInUse.reserve(kShapesAhead);
        for (std::uint32_t i = kBodiesAhead; i-- > 0;) {
            bodies[i].shapes.reserve(kListRoom);
            freeBodies.push_back(i);
        }
        for (std::uint32_t i = kShapesAhead; i-- > 0;) {
            shapes[i].fixtures.reserve(kListRoom);
            shapes[i].built.reserve(kListRoom);
            freeShapes.push_back(i);
        }
        touching.reserve(kShapesAhead);
        pullNext.reserve(kBodiesAhead);
        found.reserve(kShapesAhead);
        targets.reserve(kBodiesAhead);
        began.reserve(kListRoom * kListRoom);
    }

    ~Impl() override {
        // Objects that outlive the scene (kept across a load) let go of this world here.
        for (BodySlot& b : bodies)
            if (b.used && b.component) b.component->m_world = nullptr;
        for (ShapeSlot& s : shapes)
            if (s.used) s.component->m_world = nullptr;
        for (PointEffector2D* e : effectors) e->m_world = nullptr;
    }

    // --- bodies -----------------------------------------------------------------------------------

    std::uint32_t allocBody() {
        makeRoomAhead();
        std::uint32_t i;
        if (!freeBodies.empty()) {
            i = freeBodies.back();
            freeBodies.pop_back();
        } else {
            bodies.emplace_back();
            i = static_cast<std::uint32_t>(bodies.size() - 1);
        }
        bodiesInUse.add(i);
        return i;
    }

    b2Body* makeB2Body(b2BodyType type, const Pose& pose, float gravityScale, float drag, bool freeze, bool enabled) {
        b2BodyDef def;
        def.type = type;
        def.position = toB2(pose.position);
        def.angle = pose.degrees * kRadiansPerDegree;
        def.gravityScale = gravityScale;
        def.linearDamping = drag;
        def.fixedRotation = freeze;
        def.enabled = enabled;
        def.allowSleep = false;
        return world.CreateBody(&def);
    }

    void checkConfig(const Rigidbody2D& rb) const {
        if (!(rb.mass > 0) || !std::isfinite(rb.mass)) fail("Rigidbody2D on " + nameOf(rb) + ": mass must be above 0, it is " + std::to_string(rb.mass));
        if (!(rb.linearDrag >= 0)) fail("Rigidbody2D on " + nameOf(rb) + ": linearDrag must not be negative");
        if (!std::isfinite(rb.gravityScale)) fail("Rigidbody2D on " + nameOf(rb) + ": gravityScale must be a number");
    }

    std::uint32_t ensureBody(Rigidbody2D& rb) {
        if (rb.m_world == this) return rb.m_slot;
        checkConfig(rb);
        const std::uint32_t i = allocBody();
        BodySlot& b = bodies[i];
        b.used = true;
        b.component = &rb;
        b.object = &rb.gameObject();
        b.type = rb.bodyType;
        b.mass = rb.mass;
        b.gravityScale = rb.gravityScale;
        b.drag = rb.linearDrag;
        b.freeze = rb.freezeRotation;
        b.synced = poseOf(*b.object);
        noteSynced(b);
        b.body = makeB2Body(toB2(b.type), b.synced, b.gravityScale, b.drag, b.freeze, wantEnabled(b));
        b.body->SetLinearVelocity(toB2(rb.m_velocity));
        rb.m_world = this;
        rb.m_slot = i;
        applyMass(b);
        return i;
    }

    std::uint32_t implicitBody(GameObject& o) {
        for (std::uint32_t i : bodiesInUse.all())
            if (!bodies[i].component && bodies[i].object == &o) return i;
        const std::uint32_t i = allocBody();
        BodySlot& b = bodies[i];
        b.used = true;
        b.object = &o;
        b.type = BodyType::Kinematic;
        b.synced = poseOf(o);
        noteSynced(b);
        b.body = makeB2Body(b2_kinematicBody, b.synced, 0, 0, true, true);
        return i;
    }

    bool wantEnabled(const BodySlot& b) const {
        return !b.component || (b.component->simulated() && b.component->isActiveAndEnabled());
    }

    void applyEnabled(std::uint32_t i) {
        BodySlot& b = bodies[i];
        const bool on = wantEnabled(b);
        // A body-less object's own body that holds no shape (its triggers are on the twin) never
        // moves and touches nothing: out of the world it costs the step nothing.
        const bool bodyOn = on && (b.component || b.body->GetFixtureList());
        if (b.body->IsEnabled() != bodyOn) b.body->SetEnabled(bodyOn);
        if (b.twin && b.twin->IsEnabled() != on) b.twin->SetEnabled(on);
    }

    b2Body* ensureTwin(BodySlot& b) {
        if (!b.twin) {
            b.twin = makeB2Body(b2_dynamicBody, b.synced, 0, 0, true, wantEnabled(b));
            b.twin->SetTransform(b.body->GetPosition(), b.body->GetAngle());
        }
        return b.twin;
    }

    // The body's own mass, with the centre and spread its solid shapes give.
    void applyMass(BodySlot& b) {
        if (b.type != BodyType::Dynamic) return;
        b.body->ResetMassData();
        b2MassData md;
        b.body->GetMassData(&md);
        md.I = md.mass > 0 ? md.I * (b.mass / md.mass) : 0;
        md.mass = b.mass;
        b.body->SetMassData(&md);
    }

    // Brings the b2Body in line with the component's fields.
    void applyConfig(std::uint32_t i) {
        BodySlot& b = bodies[i];
        if (!b.component) return;
        const Rigidbody2D& rb = *b.component;
        checkConfig(rb);
        if (rb.bodyType != b.type) {
            b.type = rb.bodyType;
            b.body->SetType(toB2(b.type));
            // Triggers move between the body and its twin: build the shapes anew.
            const auto attached = b.shapes;
            for (std::uint32_t s : attached) destroyFixtures(shapes[s]);
            for (std::uint32_t s : attached) syncShape(s);
            applyMass(bodies[i]);
        }
        BodySlot& bb = bodies[i];
        if (rb.gravityScale != bb.gravityScale) bb.body->SetGravityScale(bb.gravityScale = rb.gravityScale);
        if (rb.linearDrag != bb.drag) bb.body->SetLinearDamping(bb.drag = rb.linearDrag);
        if (rb.freezeRotation != bb.freeze) bb.body->SetFixedRotation(bb.freeze = rb.freezeRotation);
        if (rb.mass != bb.mass) {
            bb.mass = rb.mass;
            applyMass(bb);
        }
    }

    // `synced` is the object's pose now: it stays so until the object or one above it is moved.
    // A pose that is not a number never equals itself, so it is put again at every step.
    static void noteSynced(BodySlot& b) { b.syncedAt = b.synced == b.synced ? b.object->transformTick() : 0; }

    // Puts the body (and its twin) where its object is, if code has moved the object.
    void syncPose(std::uint32_t i) {
        BodySlot& b = bodies[i];
        if (!b.object->transformChangedSince(b.syncedAt)) return;
        const Pose now = poseOf(*b.object);
        if (now != b.synced) {
            b.synced = now;
            b.body->SetTransform(toB2(now.position), now.degrees * kRadiansPerDegree);
        }
        noteSynced(b);
    }

    void syncTwin(BodySlot& b) {
        if (!b.twin) return;
        if (b.twin->GetPosition() != b.body->GetPosition() || b.twin->GetAngle() != b.body->GetAngle())
            b.twin->SetTransform(b.body->GetPosition(), b.body->GetAngle());
        b.twin->SetLinearVelocity({0, 0});
        b.twin->SetAngularVelocity(0);
    }

    void releaseBody(std::uint32_t i) {
        BodySlot& b = bodies[i];
        // Destroying the b2Body takes its fixtures with it; the shapes find a body again later.
        for (std::uint32_t s : b.shapes) {
            destroyFixtures(shapes[s]);
            shapes[s].body = kNone;
        }
        b.shapes.clear();
        if (b.twin) world.DestroyBody(b.twin);
        world.DestroyBody(b.body);
        if (b.component) b.component->m_world = nullptr;
        const std::uint32_t generation = b.generation + 1;
        auto room = std::move(b.shapes);  // the next body in this slot reuses the list's room
        b = BodySlot{};
        b.shapes = std::move(room);
        b.generation = generation;  // ids held for the old body read as stale from now on
        freeBodies.push_back(i);
        bodiesInUse.remove(i);
    }

    // --- shapes -----------------------------------------------------------------------------------

    void attachShape(Collider2D& c) {
        if (c.m_world == this) return;
        makeRoomAhead();
        std::uint32_t i;
        if (!freeShapes.empty()) {
            i = freeShapes.back();
            freeShapes.pop_back();
        } else {
            shapes.emplace_back();
            i = static_cast<std::uint32_t>(shapes.size() - 1);
        }
        shapesInUse.add(i);
        ShapeSlot& s = shapes[i];
        s.used = true;
        s.component = &c;
        c.m_world = this;
        c.m_slot = i;
        syncShape(i);
    }

    void detachShape(std::uint32_t i) {
        ShapeSlot& s = shapes[i];
        leaveBody(i);
        s.component->m_world = nullptr;
        const std::uint32_t generation = s.generation + 1;
        // The next shape in this slot reuses the lists' room.
        auto fixtures = std::move(s.fixtures);
        auto built = std::move(s.built);
        auto outline = std::move(s.outline);
        auto parts = std::move(s.parts);
        s = ShapeSlot{};
        fixtures.clear(), built.clear(), outline.clear(), parts.clear();
        s.fixtures = std::move(fixtures), s.built = std::move(built), s.outline = std::move(outline), s.parts = std::move(parts);
        s.generation = generation;
        freeShapes.push_back(i);
        shapesInUse.remove(i);
    }

    void destroyFixtures(ShapeSlot& s) {
        s.inputsKept = false;
        for (b2Fixture* f : s.fixtures) f->GetBody()->DestroyFixture(f);
        s.fixtures.clear();
        s.built.clear();
    }

    // Takes the shape off its body; a body-less object's own body goes with its last shape.
    void leaveBody(std::uint32_t i) {
        ShapeSlot& s = shapes[i];
        destroyFixtures(s);
        if (s.body == kNone) return;
        const std::uint32_t bi = s.body;
        s.body = kNone;
        BodySlot& b = bodies[bi];
        std::erase(b.shapes, i);
        if (!b.component && b.shapes.empty()) {
            releaseBody(bi);
        } else {
            applyMass(b);
        }
    }

    // The body a shape belongs to: the nearest Rigidbody2D at or above its object, else its own.
    std::uint32_t resolveBody(std::uint32_t shape) {
        Collider2D& c = *shapes[shape].component;
        for (GameObject* o = &c.gameObject(); o; o = o->parent())
            if (auto* rb = o->get<Rigidbody2D>()) return ensureBody(*rb);
        const std::uint32_t now = shapes[shape].body;
        if (now != kNone && !bodies[now].component && bodies[now].object == &c.gameObject()) return now;
        return implicitBody(c.gameObject());
    }

    // The shape's pieces in the frame of the body whose object is `b`, written to `out`.
    void computePieces(ShapeSlot& s, const GameObject& b, std::vector<Piece>& out) {
        const Collider2D& c = *s.component;
        const GameObject& o = c.gameObject();
        std::size_t n = 0;
        auto polygon = [&](const Vec2* local, int count) {
            std::array<Vec2, geometry2d::kMaxPolygonPoints> pts{};
            for (int k = 0; k < count; ++k) pts[k] = inBodyFrame(o, b, local[k] + c.offset);
            Piece p;
            p.count = geometry2d::convexHull(pts.data(), count, p.points.data());
            if (p.count == 0) return;  // scaled or sized to nothing
            if (out.size() <= n) out.resize(n + 1);
            out[n++] = p;
        };
        switch (c.m_kind) {
            case Collider2D::Kind::Box: {
                const Vec2 size = static_cast<const BoxCollider2D&>(c).size;
                if (!(size.x >= 0 && size.y >= 0)) fail("BoxCollider2D on " + nameOf(c) + ": size must not be negative");
                const Vec2 h = size * 0.5f;
                const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
                polygon(corners, 4);
                break;
            }
            case Collider2D::Kind::Circle: {
                const float r = static_cast<const CircleCollider2D&>(c).radius;
                if (!(r >= 0)) fail("CircleCollider2D on " + nameOf(c) + ": radius must not be negative");
                const Vec2 ls = o.lossyScale();
                const float radius = r * std::max(std::fabs(ls.x), std::fabs(ls.y));
                if (radius <= 0) break;
                Piece p;
                p.circle = true;
                p.centre = inBodyFrame(o, b, c.offset);
                p.radius = radius;
                if (out.size() <= n) out.resize(n + 1);
                out[n++] = p;
                break;
            }
            case Collider2D::Kind::Polygon: {
                const auto& points = static_cast<const PolygonCollider2D&>(c).points;
                if (points != s.outline) {
                    s.outline = points;
                    s.parts.clear();
                    if (!points.empty()) {
                        const std::string error = geometry2d::convexPieces(points, s.parts);
                        if (!error.empty()) fail("PolygonCollider2D on " + nameOf(c) + ": " + error);
                    }
                }
                for (const auto& part : s.parts) polygon(part.data(), static_cast<int>(part.size()));
                break;
            }
        }
        out.resize(n);
    }

    // Reads the shape's scale and its place on the body in slot `body` from the transforms,
    // unless they are as they were when last read: on its body's own object only the scale
    // counts, so a shape that only moves with its body reads nothing.
    void placeOnBody(ShapeSlot& s, const GameObject& o, std::uint32_t body) {
        const BodySlot& b = bodies[body];
        const bool own = &o == b.object;
        if (s.placeBody == body && s.placeGeneration == b.generation &&
            !(own ? o.rotationOrScaleChangedSince(s.placeAt) : o.transformChangedSince(s.placeAt)))
            return;
        s.placeAt = o.transformTick();
        s.placeBody = body, s.placeGeneration = b.generation;
        s.placeCompared = false;
        s.scale = o.lossyScale();
        s.at = own ? Vec2{} : inBodyFrame(o, *b.object, {0, 0});
        s.degrees = own ? 0 : relativeDegrees(o, *b.object);
    }

    // Brings a shape's fixtures in line with its component, its object and its body.
    void syncShape(std::uint32_t i) {
        Collider2D& c = *shapes[i].component;
        if (!c.isActiveAndEnabled()) {  // destroyed this frame: out of the world before its removal
            leaveBody(i);
            return;
        }
        const std::uint64_t version = scene->structureVersion();
        std::uint32_t want = shapes[i].resolved;
        if (shapes[i].resolvedAt != version || want == kNone || !bodies[want].used) {
            want = resolveBody(i);  // may add a body slot
            shapes[i].resolved = want;
            shapes[i].resolvedAt = version;
        }
        if (shapes[i].body != want) {
            leaveBody(i);
            shapes[i].body = want;
            bodies[want].shapes.push_back(i);
        }
        ShapeSlot& s = shapes[i];
        BodySlot& b = bodies[want];
        const bool onTwin = c.isTrigger && b.type != BodyType::Dynamic;
        // A box or a circle whose sizes and place on its body are as they were needs nothing.
        ShapeInputs in;
        const bool plain = c.m_kind != Collider2D::Kind::Polygon;
        if (plain) {
            const bool box = c.m_kind == Collider2D::Kind::Box;
            const Vec2 size = box ? static_cast<const BoxCollider2D&>(c).size : Vec2{};
            const float radius = box ? 0.0f : static_cast<const CircleCollider2D&>(c).radius;
            placeOnBody(s, c.gameObject(), want);
            // Field by field, as ShapeInputs compares, before anything is copied; the place read
            // from the transforms is compared again only once it or the inputs have been written.
            const ShapeInputs& k = s.inputs;
            if (s.inputsKept && k.body == want && k.trigger == c.isTrigger && k.onTwin == onTwin && k.offset == c.offset &&
                k.size == size && k.radius == radius) {
                if (!s.placeCompared) {
                    s.placeSame = k.scale == s.scale && k.at == s.at && k.degrees == s.degrees;
                    s.placeCompared = true;
                }
                if (s.placeSame) return;
            }
            in.body = want;
            in.trigger = c.isTrigger;
            in.onTwin = onTwin;
            in.offset = c.offset;
            in.size = size, in.radius = radius;
            in.scale = s.scale, in.at = s.at, in.degrees = s.degrees;
        }
        computePieces(s, *b.object, scratch);
        const bool fits = s.trigger == c.isTrigger && s.onTwin == onTwin && sameKinds(s.built, scratch) && !s.fixtures.empty();
        if (fits) {
            if (scratch == s.built) {
                s.inputs = in, s.inputsKept = plain, s.placeCompared = false;
                return;
            }
            // Same pieces, new sizes or places: change them in place, so what touches keeps touching.
            for (std::size_t k = 0; k < scratch.size(); ++k) {
                b2Shape* shape = s.fixtures[k]->GetShape();
                const Piece& p = scratch[k];
                if (p.circle) {
                    auto* circle = static_cast<b2CircleShape*>(shape);
                    circle->m_p = toB2(p.centre);
                    circle->m_radius = p.radius;
                } else {
                    std::array<b2Vec2, geometry2d::kMaxPolygonPoints> v;
                    for (int k2 = 0; k2 < p.count; ++k2) v[k2] = toB2(p.points[k2]);
                    static_cast<b2PolygonShape*>(shape)->Set(v.data(), p.count);
                }
            }
            s.built = scratch;
            b2Body* holder = s.fixtures.front()->GetBody();
            holder->SetTransform(holder->GetPosition(), holder->GetAngle());  // refreshes the bounds
            applyMass(b);
            s.inputs = in, s.inputsKept = plain, s.placeCompared = false;
            return;
        }
        destroyFixtures(s);
        s.trigger = c.isTrigger;
        s.onTwin = onTwin;
        if (scratch.empty()) return;
        b2Body* holder = onTwin ? ensureTwin(b) : b.body;
        // A body-less object's own body is out of the world while it holds no shape: it comes back
        // before the first one, so the shapes join the world one by one, as on any other body.
        if (!b.component && !holder->IsEnabled()) holder->SetEnabled(true);
        for (const Piece& p : scratch) {
            b2CircleShape circle;
            b2PolygonShape poly;
            b2FixtureDef fd;
            if (p.circle) {
                circle.m_p = toB2(p.centre);
                circle.m_radius = p.radius;
                fd.shape = &circle;
            } else {
                std::array<b2Vec2, geometry2d::kMaxPolygonPoints> v;
                for (int k = 0; k < p.count; ++k) v[k] = toB2(p.points[k]);
                poly.Set(v.data(), p.count);
                fd.shape = &poly;
            }
            fd.isSensor = c.isTrigger;
            fd.density = c.isTrigger ? 0.0f : 1.0f;
            fd.userData.pointer = static_cast<std::uintptr_t>(i) + 1;
            s.fixtures.push_back(holder->CreateFixture(&fd));
        }
        s.built = scratch;
        applyMass(b);
        s.inputs = in, s.inputsKept = plain, s.placeCompared = false;
    }

    // --- the step ---------------------------------------------------------------------------------

    void syncAll() {
        // A body's config may rebuild its shapes, which may take or let go of body slots.
        for (std::uint32_t i = bodiesInUse.from(0); i != kNone; i = bodiesInUse.after(i)) {
            applyConfig(i);
            applyEnabled(i);
            syncPose(i);
        }
        for (std::uint32_t i = shapesInUse.from(0); i != kNone; i = shapesInUse.after(i)) syncShape(i);
        // A shape that hears, held by a static body, is followed only through the bodies it meets.
        bool staticHears = false;
        for (std::uint32_t i : shapesInUse.all()) {
            const ShapeSlot& sh = shapes[i];
            if (!sh.onTwin && !sh.fixtures.empty() && bodies[sh.body].type == BodyType::Static &&
                sh.component->gameObject().hearsContacts())
                staticHears = true;
        }
        for (std::uint32_t i : bodiesInUse.all()) {
            BodySlot& b = bodies[i];
            syncTwin(b);
            if (b.twin) settleTwin(b, staticHears);
        }
    }

    // A twin never moves in a step, so the step need not solve it; asleep, it is still met by
    // the awake bodies around it. It stays awake while a trigger it holds hears, or a static
    // body holds a shape that hears, so that every pair someone hears has an awake side.
    void settleTwin(BodySlot& b, bool staticHears) {
        bool awake = staticHears;
        for (std::size_t k = 0; k < b.shapes.size() && !awake; ++k) {
            const ShapeSlot& sh = shapes[b.shapes[k]];
            awake = sh.onTwin && sh.component->gameObject().hearsContacts();
        }
        if (b.twin->IsAwake() != awake) b.twin->SetAwake(awake);
    }

    // The object now hears contacts: its shapes in this world start again, so the pairs left
    // alone until now are found at the next step.
    void rebuildShapesOf(GameObject& o) {
        for (const auto& c : o.components()) {
            auto* collider = componentAs<Collider2D>(c.get());
            if (!collider || collider->m_world != this) continue;
            destroyFixtures(shapes[collider->m_slot]);
            syncShape(collider->m_slot);
        }
    }

    static float previousSpeed(const std::vector<std::pair<std::uint64_t, float>>& pull, std::uint64_t key) {
        for (const auto& [k, v] : pull)
            if (k == key) return v;
        return 0;
    }

    static bool affects(const PointEffector2D& e, const std::string& tag) {
        if (e.affectedTags.empty()) return true;
        return std::find(e.affectedTags.begin(), e.affectedTags.end(), tag) != e.affectedTags.end();
    }

    void applyEffector(PointEffector2D& e, float dt) {
        pullNext.clear();
        auto* circle = e.isActiveAndEnabled() ? e.gameObject().get<CircleCollider2D>() : nullptr;
        if (!circle || circle->m_world != this || shapes[circle->m_slot].fixtures.empty() ||
            !shapes[circle->m_slot].fixtures.front()->GetBody()->IsEnabled()) {
            e.m_pull.clear();
            return;
        }
        const ShapeSlot& own = shapes[circle->m_slot];
        b2Fixture* reach = own.fixtures.front();
        const b2Transform& xf = reach->GetBody()->GetTransform();
        const b2Vec2 c = b2Mul(xf, static_cast<const b2CircleShape*>(reach->GetShape())->m_p);
        const Vec2 centre = fromB2(c);

        b2AABB box;
        reach->GetShape()->ComputeAABB(&box, xf, 0);
        found.clear();
        Query query;
        query.found = &found;
        world.QueryAABB(&query, box);
        targets.clear();
        for (b2Fixture* f : found) {
            const ShapeSlot& t = shapes[f->GetUserData().pointer - 1];
            if (t.body == own.body || t.body == kNone) continue;
            if (bodies[t.body].type == BodyType::Static) continue;
            if (!affects(e, t.component->gameObject().tag())) continue;
            if (!b2TestOverlap(reach->GetShape(), 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) continue;
            targets.push_back(t.body);
        }
        std::sort(targets.begin(), targets.end());
        targets.erase(std::unique(targets.begin(), targets.end()), targets.end());

        for (std::uint32_t ti : targets) {
            BodySlot& t = bodies[ti];
            const Vec2 pos = fromB2(t.body->GetPosition());
            const Vec2 d = pos - centre;
            const float dist = d.length();
            if (dist <= 0) continue;
            const Vec2 out = d * (1 / dist);
            if (t.type == BodyType::Dynamic) {
                t.body->ApplyForceToCenter(toB2(out * e.forceMagnitude), true);
                continue;
            }
            // Moved by code, so moved here: as a free body of its mass would be, along the line.
            const std::uint64_t key = (static_cast<std::uint64_t>(t.generation) << 32) | ti;
            const float mass = t.component ? t.component->mass : 1.0f;
            float speed = previousSpeed(e.m_pull, key) + e.forceMagnitude / mass * dt;
            float move = speed * dt;
            if (move < 0 && -move >= dist) {  // it arrives: it stops on the centre
                move = -dist;
                speed = 0;
            }
            pullNext.emplace_back(key, speed);
            const Vec3 p = t.object->position();
            t.object->setPosition({p.x + out.x * move, p.y + out.y * move, p.z});
            syncPose(ti);
            syncTwin(t);
        }
        e.m_pull = pullNext;  // copied, not swapped: both lists keep their room
    }

    void writeBack() {
        for (std::uint32_t i : bodiesInUse.all()) {
            BodySlot& b = bodies[i];
            if (!b.component || b.type == BodyType::Static || !b.body->IsEnabled()) continue;
            const b2Vec2 p = b.body->GetPosition();
            const float angle = b.body->GetAngle();
            if (p == b.before && angle == b.beforeAngle) continue;
            const Vec3 at = b.object->position();
            b.object->setPosition({p.x, p.y, at.z});
            if (!b.freeze && angle != b.beforeAngle) b.object->setRotation(angle / kRadiansPerDegree);
            b.synced = poseOf(*b.object);
            noteSynced(b);
        }
    }

    // --- contacts ---------------------------------------------------------------------------------

    ShapeId idOf(b2Fixture* f) const {
        const auto i = static_cast<std::uint32_t>(f->GetUserData().pointer - 1);
        return {i, shapes[i].generation};
    }

    static std::array<std::uint32_t, 4> keyOf(ShapeId a, ShapeId b) {
        if (b.index < a.index) std::swap(a, b);
        return {a.index, a.generation, b.index, b.generation};
    }

    void BeginContact(b2Contact* contact) override {
        const ShapeId a = idOf(contact->GetFixtureA()), b = idOf(contact->GetFixtureB());
        const auto key = keyOf(a, b);
        auto it = std::lower_bound(touching.begin(), touching.end(), key, [](const auto& e, const auto& k) { return e.first < k; });
        if (it == touching.end() || it->first != key) it = touching.insert(it, {key, 0});
        if (++it->second != 1) return;  // another piece of the same shape already touches
        if (shapes[a.index].trigger || shapes[b.index].trigger) began.push_back({a, b});
    }

    void EndContact(b2Contact* contact) override {
        const auto key = keyOf(idOf(contact->GetFixtureA()), idOf(contact->GetFixtureB()));
        const auto it = std::lower_bound(touching.begin(), touching.end(), key, [](const auto& e, const auto& k) { return e.first < k; });
        if (it != touching.end() && it->first == key && --it->second <= 0) touching.erase(it);
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const ShapeSlot& sa = shapes[a->GetUserData().pointer - 1];
        const ShapeSlot& sb = shapes[b->GetUserData().pointer - 1];
        // A twin never meets its own body.
        if (sa.body == sb.body) return false;
        // A trigger pair that neither side hears tells nobody anything: it is not followed.
        if ((sa.trigger || sb.trigger) && !sa.component->gameObject().hearsContacts() &&
            !sb.component->gameObject().hearsContacts())
            return false;
        return b2ContactFilter::ShouldCollide(a, b);
    }

    // A shape still in play: not destroyed, hidden, disabled or out of the simulation.
    bool live(ShapeId id) const {
        if (id.index >= shapes.size()) return false;
        const ShapeSlot& s = shapes[id.index];
        if (!s.used || s.generation != id.generation || s.fixtures.empty()) return false;
        return s.component->isActiveAndEnabled() && s.fixtures.front()->GetBody()->IsEnabled();
    }

    void deliver(ShapeId to, ShapeId about) {
        if (!live(to) || !live(about)) return;
        GameObject& receiver = shapes[to.index].component->gameObject();
        for (std::size_t k = 0; k < receiver.components().size(); ++k) {
            if (!live(to) || !live(about)) return;  // an earlier call removed, hid or stopped one side
            Component& target = *receiver.components()[k];
            if (!target.started() || !target.isActiveAndEnabled()) continue;
            GameObject& other = shapes[about.index].component->gameObject();
            const Contact contact{other.tag(), other.position(), other};
            target.onTriggerEnter(contact);
        }
    }

    void dispatch() {
        dispatching = true;
        // Nothing adds to the list meanwhile: begins are only found inside b2World::Step.
        for (std::size_t k = 0; k < began.size(); ++k) {
            const Began b = began[k];
            deliver(b.a, b.b);
            deliver(b.b, b.a);
        }
        began.clear();
        dispatching = false;
    }

    void step(float seconds) {
        if (dispatching) fail("PhysicsWorld::step called from a contact callback; the world steps once per fixed step");
        syncAll();
        for (std::size_t k = 0; k < effectors.size(); ++k) applyEffector(*effectors[k], seconds);
        for (std::uint32_t i : bodiesInUse.all()) {
            BodySlot& b = bodies[i];
            b.before = b.body->GetPosition();
            b.beforeAngle = b.body->GetAngle();
        }
        world.Step(seconds, kVelocityIterations, kPositionIterations);
        writeBack();
        dispatch();
    }
};

// --- PhysicsWorld ---------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : m_scene(scene), m_impl(std::make_unique<Impl>()) { m_impl->scene = &scene; }
PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const { return fromB2(m_impl->world.GetGravity()); }
void PhysicsWorld::setGravity(Vec2 g) { m_impl->world.SetGravity(toB2(g)); }

void PhysicsWorld::step(float seconds) {
    (void)m_scene;
    m_impl->step(seconds);
}

std::size_t PhysicsWorld::bodyCount() const {
    return static_cast<std::size_t>(std::count_if(m_impl->bodies.begin(), m_impl->bodies.end(),
                                                  [](const Impl::BodySlot& b) { return b.used; }));
}

std::size_t PhysicsWorld::contactCount() const { return static_cast<std::size_t>(m_impl->world.GetContactCount()); }

void startsHearingContacts(GameObject& object) {
    for (const auto& c : object.components())
        if (auto* collider = componentAs<Collider2D>(c.get()); collider && collider->m_world) {
            collider->m_world->rebuildShapesOf(object);
            return;
        }
}

// --- Rigidbody2D ----------------------------------------------------------------------------------

Rigidbody2D::~Rigidbody2D() {
    if (m_world) m_world->releaseBody(m_slot);
}

void Rigidbody2D::awake() { scene().physics().impl().ensureBody(*this); }

void Rigidbody2D::onEnable() {
    PhysicsWorld::Impl& w = scene().physics().impl();
    w.applyEnabled(w.ensureBody(*this));
}

void Rigidbody2D::onDisable() {
    if (m_world) m_world->applyEnabled(m_slot);
}

void Rigidbody2D::onDestroy() {
    if (m_world) m_world->releaseBody(m_slot);
}

Vec2 Rigidbody2D::velocity() const {
    if (!m_world) return m_velocity;
    return fromB2(m_world->bodies[m_slot].body->GetLinearVelocity());
}

void Rigidbody2D::setVelocity(Vec2 v) {
    m_velocity = v;
    if (!m_world) return;
    m_world->applyConfig(m_slot);
    m_world->bodies[m_slot].body->SetLinearVelocity(toB2(v));
}

void Rigidbody2D::addForce(Vec2 force) {
    if (!m_world) return;
    m_world->applyConfig(m_slot);
    b2Body* body = m_world->bodies[m_slot].body;
    if (body->GetType() == b2_dynamicBody && body->IsEnabled()) body->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody2D::setSimulated(bool on) {
    m_simulated = on;
    if (m_world) m_world->applyEnabled(m_slot);
}

// --- Collider2D -----------------------------------------------------------------------------------

Collider2D::~Collider2D() {
    if (m_world) m_world->detachShape(m_slot);
}

void Collider2D::onEnable() { scene().physics().impl().attachShape(*this); }

void Collider2D::onDisable() {
    if (m_world) m_world->detachShape(m_slot);
}

// --- PointEffector2D ------------------------------------------------------------------------------

void PointEffector2D::onEnable() {
    PhysicsWorld::Impl& w = scene().physics().impl();
    if (m_world == &w) return;
    m_world = &w;
    w.effectors.push_back(this);
}

void PointEffector2D::onDisable() {
    if (!m_world) return;
    std::erase(m_world->effectors, this);
    m_world = nullptr;
    m_pull.clear();
}

PointEffector2D::~PointEffector2D() {
    if (m_world) std::erase(m_world->effectors, this);
}

}  // namespace eng
