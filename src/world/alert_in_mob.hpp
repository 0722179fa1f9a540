#pragma once
// On every enemy: hides the scroller's alert marker on the first frame the enemy shows in the
// view. There is one marker, so whichever enemy enters first hides it.
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

class GameHelper;
class Parallaxer;

class AlertInMob : public eng::Component {
public:
    eng::Ref<GameHelper> _GameManager1;
    eng::Ref<Parallaxer> _Parallaxer;
    bool Alert_Bool = true;  // the enemy has not yet hidden the marker
    // How far the enemy's drawing reaches ahead of its centre (world units): the marker hides on
    // the first frame any part of the enemy is inside the view.
    float Reach = 0;

    void awake() override;
    void update() override;

    // Hides the marker; the enemy does it once, the homing rocket when it destroys the enemy.
    void AlertFalse();
};
