#pragma once
// Removes its object once it has fallen far below the camera or passed behind it. It keeps
// watching while the game is paused.
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

namespace eng {
class Camera;
}

class RemoveBelowScreen : public eng::Component {
public:
    static constexpr float OffScreenY = 7;  // world units below the camera
    static constexpr float OffScreenX = 4;  // world units left of the camera

    void start() override;
    void update() override;

private:
    eng::Ref<eng::GameObject> m_camera;
};
