#pragma once
// Steers a rocket: while no enemy exists it keeps to the craft, following it; once an enemy exists
// it flies straight at that enemy and destroys it on arrival. If the target goes by other means,
// the next frame searches again.
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

class AlertInMob;
class TapController;
class MusicHelper;
class AchivHelper;

namespace store {
class PrefsStore;
}

class RocketAim : public eng::Component {
public:
    explicit RocketAim(store::PrefsStore& prefs) : m_prefs(prefs) {}

    eng::MaybeRef<AlertInMob> _AlertInMob;  // the target: empty while no enemy exists
    eng::Ref<TapController> _TapController;
    eng::Ref<MusicHelper> _MusicHelper;
    eng::Ref<AchivHelper> _AchivHelper;
    float RocketSpeed = 6;  // world units per second

    void start() override;
    void update() override;

    static constexpr float kHitDistance = 0.1f;

private:
    store::PrefsStore& m_prefs;
};

// Adds one enemy kill to the achievement counter and writes it at once.
void countEnemyKill(AchivHelper& achiv, store::PrefsStore& prefs);
