#pragma once
// A hook for animations and controls: shakes the view through the camera rig's animator.
#include "platform/engine/animator.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

class ScreenShake : public eng::Component {
public:
    eng::Ref<eng::Animator> ShakeCamera;

    void Shake() {
        ShakeCamera->setTrigger("Shake");
    }
};
