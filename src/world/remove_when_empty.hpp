#pragma once
// Housekeeping for templates that bring several pieces at once (a group of crystals): the group's
// own object leaves once every piece under it has been collected or removed, so empty groups do
// not pile up in a long run.
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

class RemoveWhenEmpty : public eng::Component {
public:
    void update() override {
        if (gameObject().children().empty()) scene().destroy(gameObject());
    }
};
