// The synthesizer: envelopes, pitch, filters, noise, the soft clipper, and the property that
// streaming rests on: a voice rendered in pieces gives exactly the samples of one render.
#include "content/synth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace content::synth {
namespace {

// Renders notes to sample buffers and checks measurable properties of them: level over time, zero
// crossings, power and mean, rather than stored waveforms. Most voice tests go through renderNote,
// which starts from silence, so frames past a note's end can be tested for exact zero. The test of
// rendering in pieces drives Voice objects directly, because there the position each one carries
// between calls is what matters. Envelope, filter, noise and clipper are also tested alone,
// without a voice.
std::vector<float> renderNote(const Patch& p, float note, float gate, std::size_t frames) {
    std::vector<float> out(frames, 0.0f);
    addNote(out, 0, p, note, gate);
    return out;
}

// Covers the half-open range from..to, which must be non-empty and lie inside v; an empty one
// would divide zero by zero.
float rms(const std::vector<float>& v, std::size_t from, std::size_t to) {
    double s = 0;
    for (std::size_t i = from; i < to; ++i) s += static_cast<double>(v[i]) * v[i];
    return static_cast<float>(std::sqrt(s / static_cast<double>(to - from)));
}

TEST(Adsr, ShapeOfANote) {
    // Attack 0.1 s, decay 0.2 s, sustain 0.5, release 0.4 s. At 0.2 s the decay is half done: 1 -
    // 0.5 * 0.5 = 0.75. A gate of 1 s plus the release gives the length of 1.4 s.
    const Adsr e{0.1f, 0.2f, 0.5f, 0.4f};
    EXPECT_FLOAT_EQ(e.level(0, 1), 0);
    EXPECT_FLOAT_EQ(e.level(0.05f, 1), 0.5f);
    EXPECT_FLOAT_EQ(e.level(0.1f, 1), 1);
    EXPECT_FLOAT_EQ(e.level(0.2f, 1), 0.75f);
    EXPECT_FLOAT_EQ(e.level(0.6f, 1), 0.5f);
    EXPECT_NEAR(e.level(1.0001f, 1), 0.5f, 1e-3f) << "release starts from where the note was";
    EXPECT_NEAR(e.level(1.4f, 1), 0, 1e-6f);
    EXPECT_FLOAT_EQ(e.level(2, 1), 0);
    EXPECT_NEAR(e.level(0.05001f, 0.05f), 0.5f, 1e-3f) << "a note released during its attack releases from there";
    EXPECT_FLOAT_EQ(e.length(1), 1.4f);
}

TEST(Voice, PlaysItsPitch) {
    struct Row { Wave wave; float note; float hz; };
    for (Row r : {Row{Wave::Sine, 69, 440}, {Wave::Square, 57, 220}, {Wave::Triangle, 64, 329.63f}}) {
        Patch p;
        p.wave = r.wave;
        // Full sustain and a gate longer than the one-second buffer keep the level steady while
        // crossings are counted.
        p.amp = {0.001f, 0.01f, 1.0f, 0.01f};
        const auto out = renderNote(p, r.note, 1.2f, static_cast<std::size_t>(kRate));
        int crossings = 0;
        // Each cycle changes sign twice, so 440 Hz gives about 880 crossings a second. Counting
        // starts after the attack and decay.
        for (std::size_t i = 4411; i + 1 < out.size(); ++i) crossings += (out[i] < 0) != (out[i + 1] < 0);
        const float seconds = (out.size() - 4412) / kRate;
        EXPECT_NEAR(crossings / 2.0f / seconds, r.hz, r.hz * 0.01f) << "wave " << static_cast<int>(r.wave);
    }
    EXPECT_NEAR(midiToHz(69), 440, 1e-3f);
    EXPECT_NEAR(midiToHz(81), 880, 1e-3f);
}

TEST(Filter, LowPassAndHighPass) {
    auto through = [](FilterMode mode, float cutoff, float hz) {
        Svf f;
        f.set(cutoff, 0);
        double in = 0, out = 0;
        for (int i = 0; i < 20000; ++i) {
            const float x = std::sin(6.2831853f * hz * i / kRate);
            const float y = f.process(x, mode);
            // The filter keeps state between samples, so its settling time is left out of both
            // sums.
            if (i > 5000) {
                in += x * x;
                out += y * y;
            }
        }
        // The sums are powers, hence 10 and not 20: -20 dB is a hundredth of the input's power.
        return 10 * std::log10(out / in);  // decibels
    };
    EXPECT_GT(through(FilterMode::LowPass, 500, 100), -1.5);
    EXPECT_LT(through(FilterMode::LowPass, 500, 5000), -20);
    EXPECT_LT(through(FilterMode::HighPass, 5000, 200), -20);
    EXPECT_GT(through(FilterMode::HighPass, 5000, 15000), -1.5);
}

TEST(Voice, RenderedInPiecesEqualsOneRender) {
    Patch p;
    p.wave = Wave::Saw;
    p.mix2 = 0.5f;
    p.detune2 = 0.1f;
    p.noise = 0.2f;
    p.cutoff = 600;
    p.envCutoff = 3000;
    p.vibratoDepth = 0.3f;
    p.vibratoDelay = 0.01f;
    p.pitchStart = 5;
    Voice whole(p, 60, 0.2f, 0.9f, 3);
    std::vector<float> a(static_cast<std::size_t>(whole.lengthFrames()), 0.0f);
    whole.render(a);
    EXPECT_TRUE(whole.finished());

    Voice pieces(p, 60, 0.2f, 0.9f, 3);
    std::vector<float> b(a.size(), 0.0f);
    std::size_t at = 0;
    // Uneven sizes put the joins at frames 1, 16, 33, 1032 and 5128; the voice must last at least
    // that long for subspan to be valid.
    for (std::size_t n : {1u, 15u, 17u, 999u, 4096u}) {
        pieces.render(std::span<float>(b).subspan(at, n));
        at += n;
    }
    Voice skipped = pieces;  // a copy goes on from the same place
    pieces.render(std::span<float>(b).subspan(at));
    // Equality is exact, with no tolerance: a rounding difference at a join fails too.
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "sample " << i;

    Voice jumper(p, 60, 0.2f, 0.9f, 3);
    // Skipping must leave the same state as rendering those 5128 frames, so the tail is compared
    // with both the copy's and the whole render's.
    jumper.skip(static_cast<std::int64_t>(at));
    std::vector<float> c(a.size() - at, 0.0f), d(a.size() - at, 0.0f);
    jumper.render(c);
    skipped.render(d);
    EXPECT_EQ(c, d);
    for (std::size_t i = 0; i < c.size(); ++i) ASSERT_EQ(c[i], a[at + i]);
}

TEST(Voice, NarrowPulseStaysCentred) {
    Patch p;
    p.wave = Wave::Square;
    // A plain pulse between -1 and 1 with a quarter duty would average 0.25 - 0.75 = -0.5, so a
    // mean near zero needs that offset removed.
    p.pulseWidth = 0.25f;
    p.amp = {0.001f, 0.01f, 1.0f, 0.01f};
    const auto out = renderNote(p, 57, 1.0f, static_cast<std::size_t>(kRate));
    double mean = 0;
    for (std::size_t i = 2000; i < 40000; ++i) mean += out[i];
    EXPECT_NEAR(mean / 38000, 0, 0.002);
}

TEST(Voice, EndsAfterItsRelease) {
    Patch p;
    p.amp = {0.01f, 0.05f, 0.5f, 0.3f};
    Voice v(p, 60, 0.5f, 1, 1);
    EXPECT_EQ(v.lengthFrames(), static_cast<std::int64_t>(std::ceil(0.8f * kRate)));
    const auto out = renderNote(p, 60, 0.5f, static_cast<std::size_t>(kRate));
    EXPECT_GT(rms(out, 1000, 20000), 0.05f);
    // At 44100 frames a second the 0.8 s note ends at frame 35280, before this window.
    EXPECT_EQ(rms(out, 36000, 44100), 0.0f);
}

TEST(Noise, DeterministicAndCentred) {
    double sum = 0;
    for (std::uint64_t i = 0; i < 20000; ++i) {
        const float v = noise(9, i);
        ASSERT_GE(v, -1);
        ASSERT_LE(v, 1);
        EXPECT_EQ(v, noise(9, i));
        sum += v;
    }
    EXPECT_NEAR(sum / 20000, 0, 0.02);
    EXPECT_NE(noise(1, 5), noise(2, 5));
}

TEST(SoftClip, NeverReachesFullScale) {
    EXPECT_FLOAT_EQ(softClip(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(softClip(-0.69f), -0.69f);
    float prev = 0;
    // The sweep grows by a tenth each step. Equal neighbours are allowed, since floats may round
    // to the same value near the limit, but 1 itself is not.
    for (float x = 0.7f; x < 40; x *= 1.1f) {
        const float y = softClip(x);
        EXPECT_LT(y, 1);
        EXPECT_GE(y, prev);
        EXPECT_FLOAT_EQ(softClip(-x), -y);
        prev = y;
    }
}

}  // namespace
}  // namespace content::synth
