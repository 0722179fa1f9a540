#pragma once
// Makes an enemy drift left while it swings between `distance` below and `distance` above the
// height it was created at, starting downward. It flips on the frame a limit is passed, so it
// overshoots each limit by up to one step; the climb is scaled by the game speed, the fall is not.
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

class InvHelper;
class GameHelper;

class MoveUpDown : public eng::Component {
public:
    eng::Ref<InvHelper> _InvHelper;
    eng::Ref<GameHelper> _GameHelper;
    eng::Vec3 startPosition;
    float SpeedX = -0.03f;   // world units per frame of a 60 Hz screen
    float distance = 4.5f;
    float SpeedValue = 1;    // world units per second
    float direction = 0;     // 0 going down, 1 going up; anything else holds still

    void start() override;
    void update() override;

    static constexpr float kReferenceFrameRate = 60;
};
