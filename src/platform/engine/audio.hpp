#pragma once
// The audio model: clips, sources and a global pause. Play positions advance on the main thread by
// unscaled frame time, so is-playing is exact in headless runs; a backend (the silent one, or the
// desktop's device) only mirrors what the model decides.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/component.hpp"

namespace eng {

// Where a clip's samples come from: a buffer, or a generator that renders a stretch on demand
// (long music is streamed, so it never sits whole in memory).
class ClipSamples {
public:
    virtual ~ClipSamples() = default;
    // Fills `out` with mono samples in -1…1 from frame `start`; past the end it writes silence.
    virtual void render(std::size_t start, std::span<float> out) const = 0;
};

class PcmSamples final : public ClipSamples {
public:
    explicit PcmSamples(std::vector<float> samples) : m_samples(std::move(samples)) {}
    void render(std::size_t start, std::span<float> out) const override;
    const std::vector<float>& samples() const { return m_samples; }

private:
    std::vector<float> m_samples;
};

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::size_t frames = 0;
    std::shared_ptr<const ClipSamples> samples;
    float length() const { return sampleRate > 0 ? static_cast<float>(frames) / static_cast<float>(sampleRate) : 0; }
};
using ClipPtr = std::shared_ptr<const AudioClip>;

ClipPtr makePcmClip(std::string name, std::vector<float> samples, int sampleRate = 44100);

using VoiceId = std::uint32_t;

// What a device does with the model's decisions. The silent backend does nothing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(VoiceId voice, const ClipPtr& clip, float fromSeconds, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void setGlobalPause(bool paused) = 0;
};

class SilentAudioBackend final : public AudioBackend {
public:
    void play(VoiceId, const ClipPtr&, float, float, bool) override {}
    void stop(VoiceId) override {}
    void pause(VoiceId) override {}
    void resume(VoiceId) override {}
    void setVolume(VoiceId, float) override {}
    void setGlobalPause(bool) override {}
};

class AudioSource;

class AudioSystem {
public:
    AudioSystem();
    // Null means silent; the backend outlives the system. Sources already playing or paused move
    // to the new backend at their positions.
    void setBackend(AudioBackend* backend);
    AudioBackend& backend() { return *m_backend; }

    // The global pause: every source holds where it is, and is-playing stays as it was.
    void setPaused(bool paused);
    bool paused() const { return m_paused; }

    // Advances every playing source by real seconds; sources that reach their clip's end stop.
    void update(float realSeconds);

private:
    friend class AudioSource;
    VoiceId attach(AudioSource* source);
    void detach(AudioSource* source);

    SilentAudioBackend m_silent;
    AudioBackend* m_backend;
    std::vector<AudioSource*> m_sources;
    VoiceId m_nextVoice = 1;
    bool m_paused = false;
};

class AudioSource : public Component {
public:
    ClipPtr clip;
    float volume = 1;
    bool loop = false;

    ~AudioSource() override;
    void awake() override;
    void onDestroy() override;

    void play();     // from the start of the clip
    void stop();
    void pause();    // is-playing reads false until unPause
    void unPause();  // resumes where it paused
    bool isPlaying() const { return m_state == State::Playing; }
    bool isPaused() const { return m_state == State::Paused; }
    float playTime() const { return static_cast<float>(m_position); }
    void setVolume(float v);

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };
    AudioSystem* m_system = nullptr;
    VoiceId m_voice = 0;
    State m_state = State::Stopped;
    double m_position = 0;  // a double, so a sum of frame times reaches the clip's end on time
};

}  // namespace eng
