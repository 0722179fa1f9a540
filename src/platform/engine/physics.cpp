#include "platform/engine/physics.hpp"

namespace eng {

// The Box2D world and its bodies live here; until bodies exist a step has nothing to move.
struct PhysicsWorld::Impl {};

PhysicsWorld::PhysicsWorld(Scene& scene) : m_scene(scene), m_impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float) { (void)m_scene; }

}  // namespace eng
