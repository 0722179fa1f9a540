#pragma once
// Our own mixer: the voices the engine's audio model has started, summed into stereo frames.
// It keeps no clock of its own for the game: a voice plays until the model stops it (a clip that
// runs out before the model's stop plays silence), so what is playing always agrees with the model.
// Not thread-safe by itself; the audio device guards it.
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
    void setGlobalPause(bool paused) { m_globalPause = paused; }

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

private:
    struct Voice {
        eng::ClipPtr clip;
        double position = 0;  // in frames of the clip
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };
    void render(Voice& v, float* stereo, std::size_t frames);

    int m_rate;
    bool m_globalPause = false;
    std::unordered_map<eng::VoiceId, Voice> m_voices;
    std::vector<float> m_scratch;
};

}  // namespace sdl
