#pragma once
// Our own mixer: the voices the engine's audio model has started, summed into stereo frames.
// It keeps no clock of its own for the game: a voice plays until the model stops it (a clip that
// runs out before the model's stop plays silence), so what is playing always agrees with the model.
// A voice never starts or ends on a step: a pause, a stop or the global pause lets what was playing
// fade out over a few milliseconds (a tail, played from a copy, so the voice itself holds its place
// at once), and a resumed voice fades in over as long. A new voice starts as its clip does.
// The sum never passes full scale: a gain follows its peak, down at once where the sum would pass
// 1 and back up slowly once it is quieter, so many sounds at once lose level, never their shape.
// Not thread-safe by itself; the audio device guards it.
#include <array>
#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/engine/audio.hpp"

namespace sdl {

class Mixer {
public:
    explicit Mixer(int sampleRate);

    void play(eng::VoiceId voice, const eng::ClipPtr& clip, float fromSeconds, float volume, bool loop);
    void stop(eng::VoiceId voice);
    void pause(eng::VoiceId voice);
    void resume(eng::VoiceId voice);
    void setVolume(eng::VoiceId voice, float volume);
    void setGlobalPause(bool paused);

    // Fills interleaved stereo frames (left, right); the voices move on by as many frames.
    void mix(std::span<float> stereo);

    struct VoiceState {
        bool exists = false;  // started and not stopped
        bool paused = false;
        double seconds = 0;   // how far into its clip
    };
    VoiceState voice(eng::VoiceId voice) const;
    bool globalPause() const { return m_globalPause; }
    std::size_t voiceCount() const { return m_voices.size(); }
    int sampleRate() const { return m_rate; }
    // How long a pause, a stop or a resume takes to fade, in device frames.
    std::size_t fadeFrames() const { return m_fadeFrames; }
    // The gain the sum is played at now: 1 unless a loud moment pulled it down.
    float limiterGain() const { return 1 / m_peak; }

private:
    struct Voice {
        eng::ClipPtr clip;
        double position = 0;  // in frames of the clip
        float volume = 1;
        bool loop = false;
        bool paused = false;
        std::size_t fadeIn = 0;  // device frames left of a resume's fade-in
    };
    // What a voice sounded like as it went quiet, fading out from where it was.
    struct Tail {
        Voice voice;
        std::size_t left = 0;  // device frames left of the fade-out
    };
    // Adds `frames` of the voice, its level ramping by its fade from `gainAt(i)`.
    template <class Gain>
    void render(Voice& v, float* stereo, std::size_t frames, Gain gainAt);
    void fadeOut(const Voice& v);
    void limit(std::span<float> stereo);

    int m_rate;
    bool m_globalPause = false;
    std::size_t m_fadeFrames;
    float m_peak = 1;      // the sum's level above full scale, followed: at once up, slowly down
    std::size_t m_peakHold = 0;       // frames left before the followed level may come down
    std::size_t m_peakHoldFrames;
    float m_peakFall = 1;  // what the followed level keeps of itself each frame
    std::unordered_map<eng::VoiceId, Voice> m_voices;
    std::array<Tail, 32> m_tails{};  // room kept ahead: past it a voice stops at once
    std::size_t m_tailCount = 0;
    std::vector<float> m_scratch;
};

}  // namespace sdl
