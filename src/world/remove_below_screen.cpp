#include "world/remove_below_screen.hpp"

#include "platform/engine/scene.hpp"

void RemoveBelowScreen::start() { m_camera = scene().findWithTag("MainCamera"); }

void RemoveBelowScreen::update() {
    if (!m_camera) m_camera = scene().findWithTag("MainCamera");
    const eng::Vec3 c = m_camera ? m_camera->position() : eng::Vec3{};
    const eng::Vec3 p = gameObject().position();
    // Both tests run; a second destroy of the same object is harmless.
    if (p.y < c.y - OffScreenY) scene().destroy(gameObject());
    if (p.x < c.x - OffScreenX) scene().destroy(gameObject());
}
