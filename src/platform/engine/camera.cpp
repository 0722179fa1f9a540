/*
 * Maps viewport points to world space from the camera's position and view size alone; rotation
 * plays no part.
 */
#include "platform/engine/camera.hpp"

#include "platform/engine/game_object.hpp"

namespace eng {

Vec3 Camera::viewportToWorld(Vec2 viewport, float depth) const {
    const Vec3 c = gameObject().position();
    // At the default size of 5, viewport y = 1 gives (1 - 0.5) * 2 * 5, so 5 units above the
    // camera.
    return {c.x + (viewport.x - 0.5f) * 2 * halfWidth(), c.y + (viewport.y - 0.5f) * 2 * orthographicSize, c.z + depth};
}

}  // namespace eng
