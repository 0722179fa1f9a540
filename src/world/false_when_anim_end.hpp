#pragma once
// Bound to the end of an animation: hides the object it names.
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

class FalseWhenAnimEnd : public eng::Component {
public:
    eng::Ref<eng::GameObject> _gameObject;

    void Obj_False() {
        setShown(_gameObject, false);
    }
};
