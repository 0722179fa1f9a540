#pragma once
// The rocket's contact: when its trigger shape touches an enemy, the enemy and the rocket are
// destroyed, the camera shakes and the kill is counted.
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

class TapController;
class MusicHelper;
class AchivHelper;

namespace store {
class PrefsStore;
}

class Rocket : public eng::Component {
public:
    explicit Rocket(store::PrefsStore& prefs) : m_prefs(prefs) {}

    eng::Ref<TapController> _TapController;
    eng::Ref<MusicHelper> _MusicHelper;
    eng::Ref<AchivHelper> _AchivHelper;

    void start() override;
    void onTriggerEnter(const eng::Contact& other) override;

private:
    store::PrefsStore& m_prefs;
};
