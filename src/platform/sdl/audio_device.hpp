#pragma once
// The desktop's sound: every voice of the engine's audio model plays through one SDL audio device
// and our own mixer. The model decides what plays; the device mirrors it. SDL calls the mixer on
// its own audio thread, so every change from the main thread takes the mixer's lock.
#include <memory>
#include <mutex>
#include <string>

#include "platform/engine/audio.hpp"
#include "platform/sdl/mixer.hpp"

namespace sdl {

class AudioDevice final : public eng::AudioBackend {
public:
    // Opens the default output device (SDL_AUDIODRIVER picks the driver); null with the reason
    // when there is none, and the game goes on silent.
    static std::unique_ptr<AudioDevice> open(std::string& error);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice() override;

    void play(eng::VoiceId voice, const eng::ClipPtr& clip, float fromSeconds, float volume, bool loop) override;
    void stop(eng::VoiceId voice) override;
    void pause(eng::VoiceId voice) override;
    void resume(eng::VoiceId voice) override;
    void setVolume(eng::VoiceId voice, float volume) override;
    void setGlobalPause(bool paused) override;

    // What the device is doing (tests compare it with the model).
    Mixer::VoiceState voice(eng::VoiceId voice) const;
    bool globalPause() const;
    std::size_t voiceCount() const;
    int sampleRate() const;
    // How many frames the device has pulled since it opened.
    std::uint64_t framesMixed() const;

private:
    struct Impl;
    explicit AudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m;
};

}  // namespace sdl
