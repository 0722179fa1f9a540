// The mixer sums the voices the model started; a voice plays until the model stops it.
#include "platform/sdl/mixer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A clip whose sample i is i / 1000, so where a voice reads is visible in what it mixes.
eng::ClipPtr ramp(std::size_t frames, int rate = 44100) {
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / 1000.0f;
    return eng::makePcmClip("ramp", std::move(s), rate);
}

std::vector<float> mix(sdl::Mixer& m, std::size_t frames) {
    std::vector<float> out(frames * 2, 9.0f);
    m.mix(out);
    return out;
}

TEST(Mixer, PlaysFromTheAskedPositionAtItsVolume) {
    sdl::Mixer m(44100);
    m.play(1, ramp(1000), 100.0f / 44100, 0.5f, false);  // from sample 100
    const auto out = mix(m, 4);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(out[2 * i], (100 + i) / 1000.0f * 0.5f, 1e-5f) << i;
        EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "both channels";
    }
}

TEST(Mixer, PausesHoldTheirPlaceAndTheGlobalPauseHoldsAll) {
    sdl::Mixer m(44100);
    const std::size_t fade = m.fadeFrames();
    m.play(1, ramp(4000), 0, 1, false);
    mix(m, 10);
    m.pause(1);
    mix(m, fade);  // the pause's fade-out
    EXPECT_EQ(mix(m, 10), std::vector<float>(20, 0.0f));
    EXPECT_NEAR(m.voice(1).seconds, 10.0 / 44100, 1e-9) << "held where it paused, the fade played from a copy";
    m.resume(1);
    const auto back = mix(m, fade + 1);
    EXPECT_NEAR(back[2 * fade], (10 + fade) / 1000.0f, 1e-5f) << "on from sample 10, at full level after the fade";
    m.setGlobalPause(true);
    mix(m, fade);
    EXPECT_EQ(mix(m, 10), std::vector<float>(20, 0.0f));
    m.setGlobalPause(false);
    EXPECT_NEAR(mix(m, fade + 1)[2 * fade], (11 + 2 * fade) / 1000.0f, 1e-5f);
}

// Every way a voice goes quiet or comes back ramps over the fade instead of stepping: on a steady
// clip, the level moves by no more than one fade step from one frame to the next.
TEST(Mixer, NothingStartsOrEndsOnAStepButANewClip) {
    const auto steady = eng::makePcmClip("steady", std::vector<float>(20000, 0.5f));
    const struct {
        const char* name;
        void (*change)(sdl::Mixer&);
        float levelAfter;  // once the fade is over
        float onset;       // the step a new clip makes of its own
    } cases[] = {
        {"pause", [](sdl::Mixer& m) { m.pause(1); }, 0.0f, 0},
        {"stop", [](sdl::Mixer& m) { m.stop(1); }, 0.0f, 0},
        {"global pause", [](sdl::Mixer& m) { m.setGlobalPause(true); }, 0.0f, 0},
        {"resume", [](sdl::Mixer& m) { m.resume(1); }, 0.5f, 0},
        {"global resume", [](sdl::Mixer& m) { m.setGlobalPause(false); }, 0.5f, 0},
        {"started again",
         [](sdl::Mixer& m) { m.play(1, eng::makePcmClip("quiet", std::vector<float>(20000, 0.1f)), 0, 1, false); }, 0.1f,
         0.1f},
    };
    for (const auto& c : cases) {
        sdl::Mixer m(44100);
        const std::size_t fade = m.fadeFrames();
        m.play(1, steady, 0, 1, false);
        if (c.name == std::string("resume")) m.pause(1);
        if (c.name == std::string("global resume")) m.setGlobalPause(true);
        mix(m, fade + 10);  // any earlier fade is over
        float last = mix(m, 1)[0];
        c.change(m);
        float worst = 0;
        for (const float s : mix(m, fade)) {
            worst = std::max(worst, std::abs(s - last));
            last = s;
        }
        EXPECT_LE(worst, 0.5f / static_cast<float>(fade) * 1.01f + c.onset) << c.name;
        EXPECT_NEAR(mix(m, 1)[0], c.levelAfter, 1e-6f) << c.name;
    }
    sdl::Mixer m(44100);
    m.play(1, steady, 0, 1, false);
    EXPECT_EQ(mix(m, 1)[0], 0.5f) << "a new voice starts as its clip does";
}

TEST(Mixer, AClipThatRunsOutPlaysSilenceUntilStopped) {
    sdl::Mixer m(44100);
    m.play(1, ramp(8), 0, 1, false);
    const auto out = mix(m, 12);
    EXPECT_NEAR(out[2 * 7], 0.007f, 1e-6f);
    EXPECT_EQ(out[2 * 8], 0.0f);
    EXPECT_EQ(out[2 * 11], 0.0f);
    EXPECT_TRUE(m.voice(1).exists) << "the model, not the device, decides when it stops";
    m.stop(1);
    EXPECT_FALSE(m.voice(1).exists);
}

TEST(Mixer, ALoopWrapsToItsStart) {
    sdl::Mixer m(44100);
    m.play(1, ramp(5), 0, 1, true);
    const auto out = mix(m, 12);
    for (std::size_t i = 0; i < 12; ++i) EXPECT_NEAR(out[2 * i], static_cast<float>(i % 5) / 1000.0f, 1e-6f) << i;
}

TEST(Mixer, AClipAtAnotherRateIsSteppedToTheDevice) {
    sdl::Mixer m(44100);
    m.play(1, ramp(1000, 22050), 0, 1, false);  // half the rate: two device frames per sample
    const auto out = mix(m, 6);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(out[2 * i], static_cast<float>(i) * 0.5f / 1000.0f, 1e-6f) << i;
    EXPECT_NEAR(m.voice(1).seconds, 3.0 / 22050, 1e-9);
}

TEST(Mixer, VoicesAddUpAndTheSumIsClamped) {
    sdl::Mixer m(44100);
    const auto loud = eng::makePcmClip("loud", std::vector<float>(64, 0.8f));
    m.play(1, loud, 0, 1, false);
    m.play(2, loud, 0, 0.25f, false);
    EXPECT_NEAR(mix(m, 1)[0], 1.0f, 1e-6f);  // 0.8 + 0.2
    m.setVolume(2, 1);
    EXPECT_EQ(mix(m, 1)[0], 1.0f);  // 1.6, clamped
    m.play(3, nullptr, 0, 1, false);
    EXPECT_FALSE(m.voice(3).exists) << "nothing to play is no voice";
}

// A loud sum is brought within full scale by a gain that follows its peak: no sample passes 1, the
// wave keeps its shape (no run of frames held at 1), the output never steps further between two
// frames than the voices' own sum does (a click), the quiet mixes are left as they are, and the
// level comes back once the loud moment is over.
TEST(Mixer, ALoudSumIsLimitedWithoutClipsOrClicks) {
    constexpr int kRate = 44100;
    constexpr std::size_t kBlock = 512;  // the device asks for blocks; the gain carries across them
    auto sine = [](float hz, float level, std::size_t frames) {
        std::vector<float> s(frames);
        for (std::size_t i = 0; i < frames; ++i) s[i] = level * std::sin(6.2831853f * hz * static_cast<float>(i) / kRate);
        return s;
    };
    struct Voice {
        float hz, level, startSeconds;
    };
    const struct {
        const char* name;
        std::vector<Voice> voices;
        bool untouched;  // the sum never passes 1: it plays exactly as summed
    } cases[] = {
        {"one quiet voice", {{440, 0.6f, 0}}, true},
        {"two voices just under full scale", {{220, 0.5f, 0}, {220, 0.49f, 0}}, true},
        {"one loud voice", {{440, 1.8f, 0}}, false},
        {"a loud bass", {{55, 1.3f, 0}}, false},
        {"twenty effects at once", [] {
             std::vector<Voice> v;
             for (int i = 0; i < 20; ++i) v.push_back({300 + 37.0f * static_cast<float>(i), 0.4f, 0});
             return v;
         }(),
         false},
        {"effects piling up on music", [] {
             std::vector<Voice> v{{110, 0.7f, 0}};
             for (int i = 0; i < 12; ++i) v.push_back({500 + 91.0f * static_cast<float>(i), 0.5f, 0.01f * static_cast<float>(i)});
             return v;
         }(),
         false},
    };
    for (const auto& c : cases) {
        sdl::Mixer m(kRate);
        const std::size_t total = kRate / 2;  // half a second of the loud moment
        std::vector<std::vector<float>> waves;
        std::vector<eng::ClipPtr> clips;
        for (const Voice& v : c.voices) {
            waves.push_back(sine(v.hz, v.level, total));
            clips.push_back(eng::makePcmClip("sine", waves.back(), kRate));
        }
        std::vector<float> out, sum(total, 0.0f);
        std::vector<float> block(kBlock * 2);
        for (std::size_t at = 0; at < total; at += kBlock) {
            for (std::size_t k = 0; k < c.voices.size(); ++k) {
                const auto start = static_cast<std::size_t>(c.voices[k].startSeconds * kRate);
                if (start >= at && start < at + kBlock) m.play(static_cast<eng::VoiceId>(k + 1), clips[k], 0, 1, false);
            }
            m.mix(block);
            for (std::size_t i = 0; i < kBlock; ++i) out.push_back(block[2 * i]);
        }
        for (std::size_t k = 0; k < c.voices.size(); ++k) {
            const std::size_t start = static_cast<std::size_t>(c.voices[k].startSeconds * kRate) / kBlock * kBlock;
            for (std::size_t i = start; i < total; ++i) sum[i] += waves[k][i - start];
        }
        float worst = 0, sumStep = 0, outStep = 0;
        std::size_t flat = 0;  // frames held at full scale: a clipped wave's flattened tops
        for (std::size_t i = 0; i < total; ++i) {
            worst = std::max(worst, std::abs(out[i]));
            flat += std::abs(out[i]) >= 0.999f ? 1 : 0;
            if (i > 0) {
                sumStep = std::max(sumStep, std::abs(sum[i] - sum[i - 1]));
                outStep = std::max(outStep, std::abs(out[i] - out[i - 1]));
            }
            if (c.untouched) {
                ASSERT_NEAR(out[i], sum[i], 1e-5f) << c.name << " at " << i;
            }
        }
        EXPECT_LE(worst, 1.0f) << c.name;
        EXPECT_LE(outStep, sumStep * 1.001f + 1e-4f) << c.name << ": a click";
        EXPECT_LT(flat, total / 20) << c.name << ": clipped";
        if (!c.untouched) {
            EXPECT_GT(worst, 0.95f) << c.name << ": limited, not muted";
        }
        // Once it is over the level comes back: a quiet voice after a second plays at its own level.
        for (std::size_t k = 0; k < c.voices.size(); ++k) m.stop(static_cast<eng::VoiceId>(k + 1));
        std::vector<float> rest(kRate * 2, 0.0f);
        m.mix(rest);
        m.play(99, eng::makePcmClip("steady", std::vector<float>(64, 0.5f)), 0, 1, false);
        EXPECT_NEAR(mix(m, 1)[0], 0.5f, 1e-3f) << c.name << ": the gain came back";
    }
}

}  // namespace
