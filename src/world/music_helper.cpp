#include "world/music_helper.hpp"


#include "platform/engine/check.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "progress/inv_helper.hpp"
#include "progress/prefs_keys.hpp"
#include "world/parallaxer.hpp"

namespace {
// The two playlists, by the stored choice; any other value starts no track at all.
constexpr float kRegularMusic = 0;
constexpr float kTopMusic = 1;

const eng::ClipPtr& pick(const std::vector<eng::ClipPtr>& list, int index) {
    ENG_CHECK(index >= 0 && static_cast<std::size_t>(index) < list.size(),
              "MusicHelper: the scene's list has no track of that number");
    return list[static_cast<std::size_t>(index)];
}
}  // namespace

void MusicHelper::start() {
    _invHelper = scene().find<InvHelper>();
    _Parallaxer = scene().find<Parallaxer>();
    LoadMusic();
}

void MusicHelper::update() {
    // Tracks are chained here: the music source does not loop, so a finished track leaves it idle.
    if (MusicAudioSource->isPlaying() || !_invHelper->AudioBool) return;
    playRandomTrack();
}

void MusicHelper::LoadMusic() {
    MusicAcive = m_prefs.getFloat(keys::MusicAcive, MusicAcive);
    playRandomTrack();
}

void MusicHelper::playRandomTrack() {
    // A scene without tracks stays silent rather than pick from an empty list.
    if (MusicAcive == kRegularMusic && !musicClips.empty())
        PlayMusic(random().intRange(0, static_cast<int>(musicClips.size())));
    if (MusicAcive == kTopMusic && !TopMusic.empty()) PlayMusic(random().intRange(0, static_cast<int>(TopMusic.size())));
}

void MusicHelper::PlayMusic(int index) {
    if (MusicAcive == kRegularMusic) {
        MusicAudioSource->clip = pick(musicClips, index);
        MusicAudioSource->play();
    }
    if (MusicAcive == kTopMusic) {
        MusicAudioSource->clip = pick(TopMusic, index);
        MusicAudioSource->play();
    }
}

void MusicHelper::PlayMusic_Bonus(int index) {
    MusicAudioSource->clip = pick(musicBonus, index);
    MusicAudioSource->play();
}

void MusicHelper::PauseMusic() {
    _invHelper->AudioBool = false;
    MusicAudioSource->pause();
}

void MusicHelper::PlayMusic() {
    _invHelper->AudioBool = true;
    // A paused track resumes where it stopped.
    MusicAudioSource->unPause();
}

void MusicHelper::Music_Bonus_True() {
    if (!musicBonus.empty()) PlayMusic_Bonus(random().intRange(0, static_cast<int>(musicBonus.size())));
    Bonus_Level = true;
    if (_Parallaxer) _Parallaxer->Shifter = false;
}

void MusicHelper::Music_Bonus_False() {
    if (!Bonus_Level) return;
    playRandomTrack();
    Bonus_Level = false;
    if (_Parallaxer) _Parallaxer->Shifter = true;
}

// --- effects -------------------------------------------------------------------------------------

void MusicHelper::playEffect(eng::MaybeRef<eng::AudioSource>& source, const std::vector<eng::ClipPtr>& clips,
                             bool restartWhilePlaying) {
    if (!source) return;
    if (source->isPlaying() && !restartWhilePlaying) return;
    if (!clips.empty()) source->clip = clips[static_cast<std::size_t>(random().intRange(0, static_cast<int>(clips.size())))];
    source->play();
}

// Only a death cuts its own sound short; every other effect lets a sounding clip finish.
void MusicHelper::EffectDie() { playEffect(Effect_Die, Clip_Die, true); }
void MusicHelper::EffectCrystal() { playEffect(Effect_Crystal, Clip_Crystal, false); }
void MusicHelper::EffectKelt() { playEffect(Effect_Kelt, Clip_Kelt, false); }
void MusicHelper::EffectStart() { playEffect(Effect_Start, Clip_Start, false); }
void MusicHelper::EffectOverload() { playEffect(Effect_Overload, Clip_Overload, false); }
void MusicHelper::EffectDamage() { playEffect(Effect_Damage, Clip_Damage, false); }

void MusicHelper::PauseEffects() {
    for (eng::MaybeRef<eng::AudioSource>* e : {&Effect_Die, &Effect_Crystal, &Effect_Start, &Effect_Overload, &Effect_Damage,
                                               &Effect_Kelt, &Effect_Portal, &Effect_BonusPortal, &Effect_Rocket})
        if (*e && (*e)->isPlaying()) {
            (*e)->pause();
            m_heldEffects.emplace_back((*e).get());
        }
}

void MusicHelper::ResumeEffects() {
    for (const auto& e : m_heldEffects)
        if (e && e->isPaused()) e->unPause();
    m_heldEffects.clear();
}

void MusicHelper::EffectRocket() {
    // The rocket has one clip of its own, set on its source.
    if (!Effect_Rocket || Effect_Rocket->isPlaying()) return;
    Effect_Rocket->play();
}
