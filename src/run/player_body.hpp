#pragma once
// The craft's contact handler: what every touch means. Deadly obstacles end the run at once,
// enemies cost a life (and end the run when none is left), crystals pay gems, the portal changes
// the world (and closes the bonus level), the bonus portal opens the bonus level. It keeps no
// state of its own.
#include "platform/engine/animator.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene.hpp"

class InvHelper;
class AchivHelper;
class Parallaxer;
class GameHelper;
class TapController;
class MusicHelper;

namespace store {
class PrefsStore;
}

class PlayerBody : public eng::Component {
public:
    explicit PlayerBody(store::PrefsStore& prefs) : m_prefs(prefs) {}

    eng::Ref<InvHelper> _invHelper;
    eng::Ref<AchivHelper> _AchivHelper;
    eng::Ref<Parallaxer> _Parallaxer;
    eng::Ref<GameHelper> _GameHelper;
    eng::Ref<TapController> _TapController;
    eng::Ref<MusicHelper> _MusicHelper;
    eng::Ref<eng::Animator> anim;
    const eng::Template* LifeTextObj = nullptr;
    const eng::Template* GoldTextObj = nullptr;
    eng::Ref<eng::GameObject> LifeText_SpawnPos;
    eng::Ref<eng::GameObject> GoldText_SpawnPos;

    void start() override;
    void onTriggerEnter(const eng::Contact& other) override;

    void LifeTextSpawn(float LifeDamageText);
    void GoldTextSpawn(float GoldText);

    // The gem text appears a little ahead of and above its spawn point, at a random x offset.
    static constexpr float kGoldTextMinDX = 0.3f, kGoldTextMaxDX = 0.6f, kGoldTextDY = 0.2f;
    // With the default portal period of 50 s the way out of the bonus level comes 20 s in.
    static constexpr float kBonusEntryTimerPortal = 30;

private:
    void deathSequence();
    void onDeadZone();
    void onMob(const eng::Contact& other);
    void onCrystal(eng::GameObject& crystal, bool big);
    void onPortal(eng::GameObject& portal);
    void onBonusPortal(eng::GameObject& portal);

    store::PrefsStore& m_prefs;
};
