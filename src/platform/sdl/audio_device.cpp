#include "platform/sdl/audio_device.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <span>

#include "platform/sdl/quiet_stderr.hpp"

namespace sdl {

namespace {
constexpr int kRate = 44100;
constexpr Uint16 kBufferFrames = 1024;  // about 23 ms: short enough for effects to feel instant

}  // namespace

struct AudioDevice::Impl {
    SDL_AudioDeviceID device = 0;
    mutable std::mutex lock;
    Mixer mixer{kRate};
    std::uint64_t frames = 0;

    // On SDL's audio thread.
    static void callback(void* self, Uint8* stream, int bytes) {
        auto* impl = static_cast<Impl*>(self);
        const std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
        const std::lock_guard guard(impl->lock);
        impl->mixer.mix(out);
        impl->frames += out.size() / 2;
    }
};

AudioDevice::AudioDevice(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}

std::unique_ptr<AudioDevice> AudioDevice::open(std::string& error) {
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &Impl::callback;
    want.userdata = impl.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, the mixer stays simple.
    impl->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (impl->device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(impl->device, 0);
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(impl)));
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(m->device);  // waits for the callback to finish
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::play(eng::VoiceId voice, const eng::ClipPtr& clip, float fromSeconds, float volume, bool loop) {
    // A clip made on first use (an effect, a track's notes) is made here, on the main thread,
    // and not in the audio callback, where it would hold up every other voice.
    if (clip && clip->samples && clip->frames > 0) {
        std::array<float, 64> warm{};
        clip->samples->render(static_cast<std::size_t>(std::max(0.0f, fromSeconds) * static_cast<float>(clip->sampleRate)), warm);
    }
    const std::lock_guard guard(m->lock);
    m->mixer.play(voice, clip, fromSeconds, volume, loop);
}

void AudioDevice::stop(eng::VoiceId voice) {
    const std::lock_guard guard(m->lock);
    m->mixer.stop(voice);
}

void AudioDevice::pause(eng::VoiceId voice) {
    const std::lock_guard guard(m->lock);
    m->mixer.pause(voice);
}

void AudioDevice::resume(eng::VoiceId voice) {
    const std::lock_guard guard(m->lock);
    m->mixer.resume(voice);
}

void AudioDevice::setVolume(eng::VoiceId voice, float volume) {
    const std::lock_guard guard(m->lock);
    m->mixer.setVolume(voice, volume);
}

void AudioDevice::setGlobalPause(bool paused) {
    const std::lock_guard guard(m->lock);
    m->mixer.setGlobalPause(paused);
}

Mixer::VoiceState AudioDevice::voice(eng::VoiceId voice) const {
    const std::lock_guard guard(m->lock);
    return m->mixer.voice(voice);
}

bool AudioDevice::globalPause() const {
    const std::lock_guard guard(m->lock);
    return m->mixer.globalPause();
}

std::size_t AudioDevice::voiceCount() const {
    const std::lock_guard guard(m->lock);
    return m->mixer.voiceCount();
}

int AudioDevice::sampleRate() const { return kRate; }

std::uint64_t AudioDevice::framesMixed() const {
    const std::lock_guard guard(m->lock);
    return m->frames;
}

}  // namespace sdl
