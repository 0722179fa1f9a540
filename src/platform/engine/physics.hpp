#pragma once
// 2D physics for one scene. What behaviours see of a contact: the other shape's tag, its world
// position and its object. Contacts are collected during a step and delivered after it.
#include <memory>
#include <string>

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
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Advances the world by one fixed step, then hands the contacts that began to both objects.
    void step(float seconds);

    struct Impl;
    Impl& impl() { return *m_impl; }

private:
    Scene& m_scene;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
