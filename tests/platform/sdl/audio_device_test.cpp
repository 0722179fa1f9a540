// The device mirrors the audio model: frame by frame, what plays on it is what the model says is
// playing, exactly as with the silent backend. SDL's "dummy" driver stands in for a sound card.
#include "platform/sdl/audio_device.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<sdl::AudioDevice> dummyDevice() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto d = sdl::AudioDevice::open(error);
    EXPECT_TRUE(d) << error;
    return d;
}

// One engine with a scene of two sources: a short effect and a looping track.
struct Player {
    eng::Engine engine;
    eng::AudioSource* effect = nullptr;
    eng::AudioSource* music = nullptr;
    explicit Player(eng::AudioBackend* backend) {
        engine.audio().setBackend(backend);
        engine.scenes().add("sound", [](eng::Scene& s) {
            s.create("Effect").add<eng::AudioSource>();
            s.create("Music").add<eng::AudioSource>().loop = true;
        });
        engine.scenes().load(0);
        effect = engine.scene().findByName("Effect")->get<eng::AudioSource>();
        music = engine.scene().findByName("Music")->get<eng::AudioSource>();
        effect->clip = eng::makePcmClip("blip", std::vector<float>(static_cast<std::size_t>(0.25 * 44100), 0.3f));
        music->clip = eng::makePcmClip("track", std::vector<float>(44100, 0.1f));
    }
    ~Player() { engine.audio().setBackend(nullptr); }
};

TEST(AudioDevice, IsPlayingAgreesWithTheSilentBackendFrameByFrame) {
    auto device = dummyDevice();
    ASSERT_TRUE(device);
    Player silent(nullptr);
    Player loud(device.get());

    // The same script of calls on both, at the same frames.
    auto act = [](Player& p, int frame) {
        switch (frame) {
            case 1: p.effect->play(); p.music->play(); break;
            case 5: p.music->pause(); break;
            case 9: p.music->unPause(); break;
            case 12: p.engine.audio().setPaused(true); break;
            case 20: p.engine.audio().setPaused(false); break;
            case 40: p.effect->play(); break;  // a replay starts it over
            case 45: p.effect->stop(); break;
            case 50: p.effect->play(); break;
            default: break;
        }
    };
    for (int frame = 0; frame < 120; ++frame) {
        act(silent, frame);
        act(loud, frame);
        silent.engine.frame(kFrame);
        loud.engine.frame(kFrame);
        for (auto [a, b] : {std::pair{silent.effect, loud.effect}, std::pair{silent.music, loud.music}}) {
            ASSERT_EQ(a->isPlaying(), b->isPlaying()) << a->gameObject().name() << " at frame " << frame;
            ASSERT_EQ(a->isPaused(), b->isPaused()) << a->gameObject().name() << " at frame " << frame;
        }
        // What the device holds: a voice for every source that plays or is paused, paused as the
        // model says. Voices are numbered as the sources woke: the effect 1, the music 2.
        for (auto [id, s] : {std::pair{eng::VoiceId{1}, loud.effect}, std::pair{eng::VoiceId{2}, loud.music}}) {
            const sdl::Mixer::VoiceState v = device->voice(id);
            ASSERT_EQ(v.exists, s->isPlaying() || s->isPaused()) << s->gameObject().name() << " at frame " << frame;
            ASSERT_EQ(v.paused, s->isPaused()) << s->gameObject().name() << " at frame " << frame;
        }
        ASSERT_EQ(device->globalPause(), loud.engine.audio().paused()) << "at frame " << frame;
    }
    // The effect (0.25 s) ran out by itself in the model and was stopped on the device with it.
    EXPECT_FALSE(loud.effect->isPlaying());
    EXPECT_TRUE(loud.music->isPlaying());
}

TEST(AudioDevice, TheDevicePullsSamplesOnItsOwnThread) {
    auto device = dummyDevice();
    ASSERT_TRUE(device);
    Player p(device.get());
    p.music->play();
    p.engine.frame(kFrame);
    // The dummy driver calls back in real time; within two seconds it has surely asked for some.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (device->framesMixed() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(device->framesMixed(), 0u);
    EXPECT_EQ(device->voiceCount(), 1u);
}

}  // namespace
