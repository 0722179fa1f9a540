// The audio model: play positions advance by unscaled frame time, pauses hold them, and the
// backend only mirrors what the model decides.
#include "platform/engine/audio.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_harness.hpp"

namespace {

using engtest::kFrame;
using engtest::Rig;

// Makes a clip of a constant sample value, long enough for the given time. Adding 0.5 before the
// cast rounds to the nearest sample; a product just under a whole number would otherwise lose one,
// and the clip would be too short for the exact frame counts below.
eng::ClipPtr clipOf(float seconds, int rate = 44100) {
    return eng::makePcmClip("tone", std::vector<float>(static_cast<std::size_t>(seconds * rate + 0.5f), 0.25f), rate);
}

// Writes what the model asks of the device.
struct RecordingBackend : eng::AudioBackend {
    std::vector<std::string> calls;
    // Records the clip's name, the start position and the loop flag. The voice and the volume are
    // left out, so the log cannot tell two voices apart. Positions appear with the six decimals of
    // std::to_string, as in "0.000000".
    void play(eng::VoiceId, const eng::ClipPtr& clip, float from, float, bool loop) override {
        calls.push_back("play " + clip->name + " " + std::to_string(from) + (loop ? " loop" : ""));
    }
    void stop(eng::VoiceId) override { calls.push_back("stop"); }
    void pause(eng::VoiceId) override { calls.push_back("pause"); }
    void resume(eng::VoiceId) override { calls.push_back("resume"); }
    // Not expected in any of the logs below, so a volume call made where none is listed would fail
    // the comparison.
    void setVolume(eng::VoiceId, float) override { calls.push_back("volume"); }
    void setGlobalPause(bool paused) override { calls.push_back(paused ? "global pause" : "global resume"); }
};

struct AudioRig : Rig {
    // The base class builds and loads the scene before this body runs, so the source can be found
    // here. One frame then passes, so each test starts from a scene that is already running.
    AudioRig() : Rig([](eng::Scene& s) { s.create("Sound").add<eng::AudioSource>(); }) {
        source = scene().find<eng::AudioSource>();
        frames(1);
    }
    eng::AudioSource* source;
};

TEST(Audio, IsPlayingEndsExactlyWhenTheClipHasPlayed) {
    const struct {
        float seconds;
        // The clip's length at 60 frames a second, for example 0.25 s in 15 frames. The last row
        // repeats the half second with game time stopped and must take the same 30 frames.
        int frames;
        float timeScale;
    } cases[] = {{0.1f, 6, 1}, {0.25f, 15, 1}, {0.5f, 30, 1}, {1.0f, 60, 1}, {2.0f, 120, 1}, {0.5f, 30, 0}};
    for (const auto& c : cases) {
        AudioRig rig;
        rig.time().setTimeScale(c.timeScale);  // sounds run on unscaled time
        rig.source->clip = clipOf(c.seconds);
        rig.source->play();
        // One frame short of the end. Adding 1/60 many times in float gathers rounding error, and
        // the two checks together leave no room for it to move the end by a frame, even after 120
        // additions.
        rig.frames(c.frames - 1);
        EXPECT_TRUE(rig.source->isPlaying()) << c.seconds << " s stopped early, time scale " << c.timeScale;
        rig.frames(1);
        EXPECT_FALSE(rig.source->isPlaying()) << c.seconds << " s played on, time scale " << c.timeScale;
        // A clip that has ended goes back to the start and does not keep its last position.
        EXPECT_EQ(rig.source->playTime(), 0.0f);
    }
}

TEST(Audio, PauseAndUnpauseKeepThePosition) {
    AudioRig rig;
    rig.source->clip = clipOf(1.0f);
    rig.source->play();
    rig.frames(20);
    rig.source->pause();
    EXPECT_FALSE(rig.source->isPlaying());
    EXPECT_TRUE(rig.source->isPaused());
    const float at = rig.source->playTime();
    EXPECT_NEAR(at, 20 * kFrame, 1e-4f);
    // Longer than the whole clip, so a pause that let time run on would be noticed.
    rig.frames(90);
    EXPECT_EQ(rig.source->playTime(), at);
    rig.source->unPause();
    EXPECT_TRUE(rig.source->isPlaying());
    // 20 + 39 = 59 frames of play; the 90 paused frames do not count.
    rig.frames(39);
    EXPECT_TRUE(rig.source->isPlaying());
    rig.frames(1);  // 60 frames of play in all
    EXPECT_FALSE(rig.source->isPlaying());

    // The clip ended by itself, so lifting a pause must not start it again.
    rig.source->unPause();  // nothing to resume
    EXPECT_FALSE(rig.source->isPlaying());
    rig.source->play();
    rig.frames(10);
    rig.source->stop();
    EXPECT_FALSE(rig.source->isPlaying());
    EXPECT_EQ(rig.source->playTime(), 0.0f);
    rig.source->play();  // from the start again
    // 59 frames are one short of the end. Had the 10 frames before the stop been kept, the clip
    // would be over by now.
    rig.frames(59);
    EXPECT_TRUE(rig.source->isPlaying());
}

TEST(Audio, TheGlobalPauseHoldsEverySource) {
    AudioRig rig;
    rig.source->clip = clipOf(1.0f);
    rig.source->play();
    rig.frames(30);
    const float at = rig.source->playTime();
    // Unlike a source's own pause, which makes is-playing false, this holds the position and
    // leaves that answer true.
    rig.engine.audio().setPaused(true);
    rig.frames(200);
    EXPECT_TRUE(rig.source->isPlaying()) << "is-playing stays as it was during the global pause";
    EXPECT_EQ(rig.source->playTime(), at);
    rig.engine.audio().setPaused(false);
    // 30 frames before the pause and 29 after make 59, so the 200 in between were not counted.
    rig.frames(29);
    EXPECT_TRUE(rig.source->isPlaying());
    rig.frames(1);
    EXPECT_FALSE(rig.source->isPlaying());
}

TEST(Audio, ALoopingClipPlaysOn) {
    AudioRig rig;
    rig.source->clip = clipOf(0.5f);
    rig.source->loop = true;
    rig.source->play();
    // A lap is 30 frames, so 130 make four laps and 10 frames of the fifth.
    rig.frames(130);
    EXPECT_TRUE(rig.source->isPlaying());
    EXPECT_NEAR(rig.source->playTime(), 10 * kFrame, 1e-3f);
}

TEST(Audio, TheBackendMirrorsTheModel) {
    // Declared outside the block so that it outlives the rig, whose audio model holds a plain
    // pointer to it.
    RecordingBackend device;
    {
        AudioRig rig;
        // A new backend is first told the global pause state, which is why the expected log opens
        // with "global resume".
        rig.engine.audio().setBackend(&device);
        rig.source->clip = clipOf(0.5f);
        rig.source->play();
        rig.source->pause();
        rig.source->unPause();
        rig.engine.audio().setPaused(true);
        rig.engine.audio().setPaused(false);
        // The full length of the clip. The pauses above had no frames between them, so they took
        // nothing from it, and the natural end reaches the device as "stop".
        rig.frames(30);
        EXPECT_EQ(device.calls, (std::vector<std::string>{"global resume", "play tone 0.000000", "pause", "resume",
                                                          "global pause", "global resume", "stop"}));
        device.calls.clear();
        rig.source->play();
        rig.scene().destroy(rig.source->gameObject());
        // Gives the removal a frame to take effect before the log is read.
        rig.frames(1);
        EXPECT_EQ(device.calls, (std::vector<std::string>{"play tone 0.000000", "stop"}))
            << "a removed source lets go of its voice";
        rig.engine.audio().setBackend(nullptr);
    }
}

TEST(Audio, ABackendSetLaterTakesOverWhatPlaysFromWhereItIs) {
    // Both are declared before the rig and are therefore destroyed after it.
    RecordingBackend first, device;
    AudioRig rig;
    rig.engine.audio().setBackend(&first);
    rig.source->clip = clipOf(2.0f);
    // Looping, so that the log also shows whether the flag is handed to the new backend.
    rig.source->loop = true;
    rig.source->play();
    rig.frames(30);
    first.calls.clear();
    rig.engine.audio().setBackend(&device);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"stop"})) << "the old backend lets go of the voice";
    // The position is formatted by the same function as in the log, so both sides round alike.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"global resume", "play tone " + std::to_string(rig.source->playTime()) + " loop"}));
    // Rules out a match at position 0: about half a second has been played.
    EXPECT_GT(rig.source->playTime(), 0.4f);

    // A paused source moves paused, under the global pause if there is one; a stopped one stays behind.
    rig.source->pause();
    rig.engine.audio().setPaused(true);
    device.calls.clear();
    first.calls.clear();
    rig.engine.audio().setBackend(&first);
    EXPECT_EQ(device.calls, (std::vector<std::string>{"stop"}));
    // The order matters. The global state comes first, then the voice is started at its position,
    // and only then paused, because the backend has no call that starts a voice paused.
    EXPECT_EQ(first.calls, (std::vector<std::string>{"global pause", "play tone " + std::to_string(rig.source->playTime()) + " loop",
                                                     "pause"}));
    rig.source->stop();
    first.calls.clear();
    device.calls.clear();
    rig.engine.audio().setBackend(&device);
    EXPECT_EQ(first.calls, (std::vector<std::string>{}));
    // A stopped source has no voice to hand over, so the new backend hears only of the global
    // pause, which is still on.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"global pause"}));
    rig.engine.audio().setBackend(nullptr);
}

TEST(Audio, ASourceOnAHiddenObjectAdvancesOnceAFrameAndLeavesCleanly) {
    eng::Engine engine;
    engine.scenes().add("menu", [](eng::Scene& s) {
        eng::GameObject& o = s.create("MenuMusic");
        o.add<eng::AudioSource>();
        // Hidden while the scene is being built, so the source is played before its object has
        // ever been active.
        o.hide();
    });
    engine.scenes().add("run", [](eng::Scene&) {});
    engine.scenes().load(0);
    engine.frame(kFrame);
    eng::GameObject& o = *engine.scene().findByName("MenuMusic");
    auto* source = o.get<eng::AudioSource>();
    source->clip = clipOf(2.0f);
    source->play();
    for (int i = 0; i < 10; ++i) engine.frame(kFrame);
    // Being hidden does not hold the position: ten frames count in full.
    EXPECT_NEAR(source->playTime(), 10 * kFrame, 1e-4f);
    o.show();  // it wakes now; it must not be counted twice
    for (int i = 0; i < 10; ++i) engine.frame(kFrame);
    // 20 frames in all. If the source were registered again on waking, the last ten would count
    // double and give 30.
    EXPECT_NEAR(source->playTime(), 20 * kFrame, 1e-4f);

    o.hide();
    engine.scenes().load(1);  // the hidden, playing source goes with its scene
    // Frames after the change of scene would reach the removed source if the audio model still
    // listed it.
    for (int i = 0; i < 10; ++i) engine.frame(kFrame);
    EXPECT_EQ(engine.scene().name(), "run");
}

TEST(Audio, ASourcePlayedBeforeItsObjectIsEverShownLeavesCleanly) {
    eng::Engine engine;
    engine.scenes().add("menu", [](eng::Scene& s) {
        eng::GameObject& o = s.create("Hidden");
        o.add<eng::AudioSource>().clip = clipOf(2.0f);
        o.hide();
    });
    engine.scenes().add("run", [](eng::Scene&) {});
    engine.scenes().load(0);
    // Played before the first frame and never shown, unlike the source in the test above. Its
    // removal from the audio model therefore cannot depend on the object having been active.
    engine.scene().findByName("Hidden")->get<eng::AudioSource>()->play();
    engine.frame(kFrame);
    engine.scenes().load(1);
    for (int i = 0; i < 10; ++i) engine.frame(kFrame);  // the audio model must not reach the freed source
    EXPECT_EQ(engine.scene().name(), "run");
}

}  // namespace
