#pragma once
// Music and sound: endless random tracks of the chosen playlist, the bonus level's music and its
// flag, and one source per sound effect, most of which are not restarted while still sounding.
#include <vector>

#include "platform/engine/audio.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/store/prefs_store.hpp"

class InvHelper;
class Parallaxer;

class MusicHelper : public eng::Component {
public:
    explicit MusicHelper(store::PrefsStore& prefs) : m_prefs(prefs) {}

    eng::Ref<InvHelper> _invHelper;
    eng::MaybeRef<Parallaxer> _Parallaxer;  // the run has one, the menu none
    eng::Ref<eng::AudioSource> MusicAudioSource;
    std::vector<eng::ClipPtr> musicClips;
    std::vector<eng::ClipPtr> musicBonus;
    // The effects' sources: the run sets them all, the menu plays no effect and leaves them empty.
    eng::MaybeRef<eng::AudioSource> Effect_Die;
    std::vector<eng::ClipPtr> Clip_Die;
    eng::MaybeRef<eng::AudioSource> Effect_Crystal;
    std::vector<eng::ClipPtr> Clip_Crystal;
    eng::MaybeRef<eng::AudioSource> Effect_Start;
    std::vector<eng::ClipPtr> Clip_Start;
    eng::MaybeRef<eng::AudioSource> Effect_Overload;
    std::vector<eng::ClipPtr> Clip_Overload;
    eng::MaybeRef<eng::AudioSource> Effect_Damage;
    std::vector<eng::ClipPtr> Clip_Damage;
    eng::MaybeRef<eng::AudioSource> Effect_Kelt;
    std::vector<eng::ClipPtr> Clip_Kelt;
    eng::MaybeRef<eng::AudioSource> Effect_Portal, Effect_BonusPortal, Effect_Rocket;
    float MusicAcive = 0;
    std::vector<eng::ClipPtr> TopMusic;
    bool Bonus_Level = false;

    void start() override;
    void update() override;

    void LoadMusic();
    void PlayMusic(int index);
    void PlayMusic_Bonus(int index);
    void PauseMusic();
    void PlayMusic();
    // The effects still sounding hold where they are, and go on from there at ResumeEffects.
    void PauseEffects();
    void ResumeEffects();
    void Music_Bonus_True();
    void Music_Bonus_False();
    void EffectDie();
    void EffectCrystal();
    void EffectKelt();
    void EffectStart();
    void EffectOverload();
    void EffectDamage();
    void EffectRocket();

private:
    // A random track of the current playlist, as at start (the same one may come again).
    void playRandomTrack();
    void playEffect(eng::MaybeRef<eng::AudioSource>& source, const std::vector<eng::ClipPtr>& clips,
                    bool restartWhilePlaying);
    store::PrefsStore& m_prefs;
    std::vector<eng::Ref<eng::AudioSource>> m_heldEffects;
};
