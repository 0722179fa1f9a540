#pragma once
// Spins a portal about its own z axis; the spin is not scaled by the game speed.
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

class InvHelper;

class PortalRotation : public eng::Component {
public:
    eng::Ref<InvHelper> _InvHelper;
    float SpeedZ = -30;  // degrees per second

    void start() override;
    void update() override;
};
