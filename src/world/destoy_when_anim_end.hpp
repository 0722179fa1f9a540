#pragma once
// Bound to the end of an animation on its own object (a hit effect): removes that object.
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

class DestoyWhenAnimEnd : public eng::Component {
public:
    void Destroy() { scene().destroy(gameObject()); }
};
