#pragma once
// Lets a UI animation play only while the run animates (StartAnimBG).
#include "platform/engine/animator.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

class GameHelper;

class RawImgAnim : public eng::Component {
public:
    eng::Ref<GameHelper> _GameHelper;
    eng::Ref<eng::Animator> Anim;

    void start() override;
    void update() override;
};
