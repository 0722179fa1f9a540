#include "platform/engine/physics_demo.hpp"

#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/physics.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"

namespace eng {

namespace {

// Logs the tag of every shape its object's trigger begins to touch.
class ContactLogger : public Component {
public:
    void onTriggerEnter(const Contact& contact) override { log("contact: " + contact.tag); }
};

// Moves its object back and forth along x between -reach and +reach, on scaled time.
class Shuttle : public Component {
public:
    Shuttle(float reach, float speed) : m_reach(reach), m_speed(speed) {}
    void update() override {
        Vec3 p = gameObject().position();
        p.x += m_direction * m_speed * time().delta();
        if (p.x >= m_reach || p.x <= -m_reach) {
            p.x = p.x > 0 ? m_reach : -m_reach;
            m_direction = -m_direction;
        }
        gameObject().setPosition(p);
    }

private:
    float m_reach;
    float m_speed;
    float m_direction = 1;
};

constexpr float kFloorTop = -2;
constexpr float kBallRadius = 0.25f;

}  // namespace

void buildPhysicsDemo(Scene& s) {
    auto& floor = s.create("Floor");
    floor.setTag("Floor");
    floor.setPosition({0, kFloorTop - 0.25f, 0});
    floor.add<Rigidbody2D>().bodyType = BodyType::Static;
    floor.add<BoxCollider2D>(Vec2{12, 0.5f});

    auto& ball = s.create("Ball");
    ball.setTag("Ball");
    ball.setPosition({0, 0, 0});
    ball.add<Rigidbody2D>().freezeRotation = true;
    ball.add<CircleCollider2D>(kBallRadius);
    ball.add<ContactLogger>();

    // A trigger band just above the floor: it passes over the resting ball, never the floor.
    // Four units a second between -4 and 4: over the ball at 1 s, 3 s, 5 s ...
    auto& gate = s.create("Gate");
    gate.setTag("Gate");
    gate.setPosition({-4, kFloorTop + 0.5f, 0});
    gate.add<BoxCollider2D>(Vec2{1, 0.6f}).isTrigger = true;
    gate.add<Shuttle>(4.0f, 4.0f);
}

}  // namespace eng
