// The animator: triggers jump to states, clip ends call once, cut-scene clips run while frozen.
#include "platform/engine/animator.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine_harness.hpp"

namespace {

using engtest::Rig;

// Fills in what every clip in these tests needs. Looping, the next state, sampling, events and
// unscaled time keep their defaults unless a test sets them on the result before handing it to the
// animator.
eng::AnimationClip clip(std::string state, float length, std::function<void()> onEnd) {
    eng::AnimationClip c;
    c.state = std::move(state);
    c.length = length;
    c.onEnd = std::move(onEnd);
    return c;
}

// A camera-rig animator: a looping idle clip and a half-second shake that returns to it.
struct ShakeRig {
    int shakeEnds = 0, idleLaps = 0;
    std::vector<float> samples;
    // Must be declared before the rig, as must the counters and samples. Members are initialised
    // in order, and the rig's builder runs during its own initialisation: with the rig first, this
    // null would overwrite the pointer the builder had just stored. The reverse order at
    // destruction also keeps the counters alive until the rig is gone.
    eng::Animator* anim = nullptr;
    // The callbacks hold the address of this struct, so it must stay where it was made and not be
    // copied or moved.
    Rig rig{[this](eng::Scene& s) {
        anim = &s.create("CameraRig").add<eng::Animator>();
        eng::AnimationClip idle = clip("Idle", 1, [this] { ++idleLaps; });
        idle.loop = true;
        // Added before the shake, which makes it the default state.
        anim->addState(std::move(idle));
        eng::AnimationClip shake = clip("Shake", 0.5f, [this] { ++shakeEnds; });
        shake.next = "Idle";
        // The sample function receives the clip's progress from 0 to 1, not seconds: 0.25 s into
        // the half-second shake gives 0.5.
        shake.sample = [this](eng::GameObject&, float t) { samples.push_back(t); };
        anim->addState(std::move(shake));
        anim->addTrigger("Shake", "Shake");
    }};
};

TEST(Animator, ATriggerJumpsToTheStartOfItsState) {
    ShakeRig r;
    EXPECT_EQ(r.anim->currentState(), "Idle");  // the first state is the default
    // Lets the idle clip run first, so that a time of 0 after the trigger can only come from the
    // jump.
    r.rig.frames(10);
    r.anim->setTrigger("Shake");
    EXPECT_EQ(r.anim->currentState(), "Shake");
    EXPECT_EQ(r.anim->stateTime(), 0.0f);
    // No frame has passed since the trigger, so setting it must pose the object at once. The
    // assertion also guards the read below, as back() on an empty vector is undefined.
    ASSERT_FALSE(r.samples.empty());
    EXPECT_EQ(r.samples.back(), 0.0f);

    r.rig.frames(15);
    EXPECT_NEAR(r.anim->stateTime(), 0.25f, 1e-4f);
    EXPECT_NEAR(r.samples.back(), 0.5f, 1e-3f);
    r.anim->setTrigger("Shake");  // again: from the beginning
    EXPECT_EQ(r.anim->stateTime(), 0.0f);
    // An unknown trigger leaves the state alone but is still counted, as the count of 1 below
    // shows.
    r.anim->setTrigger("NoSuchTrigger");
    EXPECT_EQ(r.anim->currentState(), "Shake");
    EXPECT_EQ(r.anim->triggerCount("Shake"), 2);
    EXPECT_EQ(r.anim->triggerCount("NoSuchTrigger"), 1);
    EXPECT_EQ(r.anim->triggerCount("Never"), 0);
}

TEST(Animator, TheEndOfAClipCallsOnceAndMovesOn) {
    ShakeRig r;
    r.rig.frames(1);
    r.anim->setTrigger("Shake");
    // 29 frames are about 0.483 s, just short of the shake's half second, so the next frame must
    // be the one that ends it.
    r.rig.frames(29);
    EXPECT_EQ(r.shakeEnds, 0);
    EXPECT_EQ(r.anim->currentState(), "Shake");
    r.rig.frames(1);  // half a second
    EXPECT_EQ(r.shakeEnds, 1);
    EXPECT_EQ(r.anim->currentState(), "Idle");
    EXPECT_EQ(r.samples.back(), 1.0f) << "the clip's last pose is its end";
    // Two seconds of a one-second idle clip that started over when the shake ended: two laps.
    r.rig.frames(120);
    EXPECT_EQ(r.shakeEnds, 1);
    EXPECT_EQ(r.idleLaps, 2) << "a looping clip ends once per lap";
}

TEST(Animator, AClipWithNowhereToGoHoldsItsEndAndCallsOnce) {
    int ends = 0;
    eng::Animator* anim = nullptr;
    Rig rig([&](eng::Scene& s) {
        anim = &s.create("BigText").add<eng::Animator>();
        anim->addState(clip("Pop", 0.5f, [&] { ++ends; }));
    });
    rig.frames(29);
    EXPECT_EQ(ends, 0);
    rig.frames(1);
    EXPECT_EQ(ends, 1);
    // Far past the end, to show that the callback is not repeated while the last pose is held. The
    // time stays at the clip's length and does not run on.
    rig.frames(200);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(anim->currentState(), "Pop");
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.5f);
    anim->gameObject().hide();  // shown again, it starts over from its default state
    anim->gameObject().show();
    EXPECT_EQ(anim->stateTime(), 0.0f);
    rig.frames(30);
    // The restart also makes the end callback ready to fire again.
    EXPECT_EQ(ends, 2);
}

TEST(Animator, AnUnscaledClipPlaysWhileTheGameIsFrozen) {
    int cutEnds = 0, gameEnds = 0;
    eng::Animator *cut = nullptr, *game = nullptr;
    Rig rig([&](eng::Scene& s) {
        cut = &s.create("SuperCut").add<eng::Animator>();
        eng::AnimationClip cutClip = clip("Cut", 1, [&] { ++cutEnds; });
        cutClip.unscaledTime = true;
        cut->addState(std::move(cutClip));
        game = &s.create("Crystal").add<eng::Animator>();
        game->addState(clip("Spin", 1, [&] { ++gameEnds; }));
    });
    // A scale of 0 stops game time only. Both clips last one second, so any difference between
    // them comes from the unscaled flag.
    rig.time().setTimeScale(0);
    rig.frames(30);
    EXPECT_NEAR(cut->stateTime(), 0.5f, 1e-4f);
    EXPECT_EQ(game->stateTime(), 0.0f);
    rig.frames(30);
    EXPECT_EQ(cutEnds, 1);
    EXPECT_EQ(gameEnds, 0);
    rig.time().setTimeScale(1);
    // The crystal has not moved so far, so it needs its full 60 frames from here.
    rig.frames(60);
    EXPECT_EQ(gameEnds, 1);
}

}  // namespace

namespace {

TEST(Animator, EventsFireInClipOrderOncePerPlay) {
    std::vector<std::string> fired;
    eng::Animator* anim = nullptr;
    Rig rig([&](eng::Scene& s) {
        anim = &s.create("Training_Panel").add<eng::Animator>();
        eng::AnimationClip intro = clip("Intro", 5, [&] { fired.push_back("end"); });
        // Event times are seconds from the start of the clip, and the one at 0 must fire too,
        // although no time has to pass to reach it.
        intro.events = {{0.0f, [&] { fired.push_back("begin"); }},
                        {0.6f, [&] { fired.push_back("on"); }},
                        {2.0f, [&] { fired.push_back("off"); }}};
        anim->addState(std::move(intro));
    });
    // 35 frames are about 0.583 s, before the event at 0.6; two more make about 0.617 s, after it.
    rig.frames(35);
    EXPECT_EQ(fired, std::vector<std::string>{"begin"});
    rig.frames(2);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(fired, (std::vector<std::string>{"begin", "on"}));
    rig.frames(400);
    EXPECT_EQ(fired, (std::vector<std::string>{"begin", "on", "off", "end"}));
    anim->play("Intro");
    // About 2.17 s into the second play: past the event at 2.0, but short of the end at 5, so no
    // second "end" is expected.
    rig.frames(130);
    EXPECT_EQ(fired, (std::vector<std::string>{"begin", "on", "off", "end", "begin", "on", "off"}));
}

}  // namespace

namespace {

// A state played before its clip is added plays once the clip is there; clips added after the
// current one (their room moves as the list grows) leave it playing.
TEST(Animator, AStateWhoseClipIsAddedLaterPlaysFromThen) {
    eng::Animator* anim = nullptr;
    int waveEnds = 0;
    Rig rig([&](eng::Scene& s) { anim = &s.create("Flag").add<eng::Animator>(); });
    anim->play("Wave");
    rig.frames(5);
    EXPECT_EQ(anim->stateTime(), 0.0f) << "no clip yet: nothing plays";
    anim->addState(clip("Wave", 0.5f, [&] { ++waveEnds; }));
    rig.frames(6);
    EXPECT_NEAR(anim->stateTime(), 0.1f, 1e-4f);
    // Enough clips to make a growing list move its elements, which would leave a stored pointer to
    // the current clip dangling.
    for (int i = 0; i < 20; ++i) anim->addState(clip("Other" + std::to_string(i), 1, [] {}));
    // With the 6 frames above, this passes the 30 that the clip needs. It then holds its end, so
    // one call is expected.
    rig.frames(30);
    EXPECT_EQ(waveEnds, 1);
    EXPECT_EQ(anim->currentState(), "Wave");
}

}  // namespace
