#pragma once
// An orthographic camera. The main camera is the one whose object is tagged "MainCamera".
#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace eng {

class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height, in world units
    float aspect = 16.0f / 9.0f; // width / height of the view
    Color background{0, 0, 0, 1};

    // Maps a viewport point ((0,0) bottom-left, (1,1) top-right) at `depth` in front of the
    // camera to world space.
    Vec3 viewportToWorld(Vec2 viewport, float depth) const;
    float halfWidth() const { return orthographicSize * aspect; }
};

}  // namespace eng
