// The sound effects: short recipes on our synthesizer, each finished with a little room and
// brought to one peak level so they sit together in the mix.
#include "content/sound_effects.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/synth.hpp"
#include "platform/engine/check.hpp"

namespace content::fx {
namespace {

using synth::FilterMode;
using synth::Glide;
using synth::Patch;
using synth::Wave;

// About 1 dB below full scale: 20·log10(0.89) ≈ -1.0.
constexpr float kPeak = 0.89f;

// A buffer being written: notes at times in seconds, then echo, room and level.
class Take {
public:
    // The length is fixed here. Echo and room write into the same frames, so a tail that runs past
    // the end is cut, and a recipe's declared seconds must leave space for it.
    explicit Take(std::size_t frames) : m_buf(frames, 0.0f) {}
    void add(const Patch& p, float at, float note, float gate, float velocity = 1) {
        // The time is truncated to a whole frame. Each note takes the next seed, so two equal
        // noise notes in one take get different seeds, and reordering the add calls changes which
        // seed a note gets.
        synth::addNote(m_buf, static_cast<std::int64_t>(at * synth::kRate), p, note, gate, velocity, m_seed++);
    }
    void echo(float delay, float feedback, int repeats) {
        const auto d = static_cast<std::size_t>(delay * synth::kRate);
        // Repeats are read from this untouched copy. Reading from m_buf would feed earlier repeats
        // back in and make the levels pile up.
        std::vector<float> dry = m_buf;
        float g = 1;
        for (int k = 1; k <= repeats; ++k) {
            // Repeat k lands k delays later at feedback to the power k: with 0.3 and two repeats
            // the gains are 0.3 and 0.09. A repeat that would start past the end adds nothing.
            g *= feedback;
            for (std::size_t i = d * static_cast<std::size_t>(k); i < m_buf.size(); ++i) m_buf[i] += g * dry[i - d * static_cast<std::size_t>(k)];
        }
    }
    // A short diffuse tail: a handful of fading taps with alternating signs.
    void room(float amount) {
        // Copied at the time of the call, so room after echo also spreads the echoes; the taps do
        // not feed one another.
        std::vector<float> dry = m_buf;
        static constexpr std::array<float, 10> kTimes{0.013f, 0.021f, 0.034f, 0.047f, 0.062f, 0.081f, 0.104f, 0.135f, 0.171f, 0.22f};
        for (std::size_t k = 0; k < kTimes.size(); ++k) {
            const auto d = static_cast<std::size_t>(kTimes[k] * synth::kRate);
            // With amount 0.5 the first tap, at 13 ms, has gain of about +0.43 and the last, at
            // 220 ms, about -0.04.
            const float g = amount * std::exp(-kTimes[k] / 0.09f) * (k % 2 ? -1.0f : 1.0f);
            for (std::size_t i = d; i < m_buf.size(); ++i) m_buf[i] += g * dry[i - d];
        }
    }
    // Levels the take to the common peak and fades its last few milliseconds to silence.
    std::vector<float> finish() {
        // Measured after all notes and effects are in, because each of them can raise the peak.
        // The patches' gains therefore set the balance inside one take, not the loudness of the
        // finished clip.
        float peak = 0;
        for (float v : m_buf) peak = std::max(peak, std::fabs(v));
        // A silent take gets factor 0 and stays silent instead of dividing by zero.
        const float k = peak > 0 ? kPeak / peak : 0;
        // A take shorter than 8 ms is faded over its whole length.
        const std::size_t fade = std::min<std::size_t>(m_buf.size(), static_cast<std::size_t>(0.008f * synth::kRate));
        for (std::size_t i = 0; i < m_buf.size(); ++i) {
            float v = m_buf[i] * k;
            const std::size_t left = m_buf.size() - i;
            // The factor runs from (fade - 1) / fade down to exactly 0 on the last sample, where
            // left is 1, so the clip does not end on a step that would click.
            if (left <= fade) v *= static_cast<float>(left - 1) / static_cast<float>(fade);
            m_buf[i] = v;
        }
        // A member is not moved out implicitly, so without std::move the whole buffer would be
        // copied. The take has given up its buffer after this, which makes finish the last call of
        // a recipe.
        return std::move(m_buf);
    }

private:
    std::vector<float> m_buf;
    // Starts at 1 in every take, so a recipe passes the same seeds each time it runs.
    std::uint32_t m_seed = 1;
};

// The four times and levels go into the envelope as attack, decay, sustain, release; fields not
// set here keep Patch's defaults, and recipes adjust the returned copy.
Patch tone(Wave w, float attack, float decay, float sustain, float release, float gain = 0.5f) {
    Patch p;
    p.wave = w;
    p.amp = {attack, decay, sustain, release};
    p.gain = gain;
    return p;
}

// Zero sustain makes the burst die away by its decay, with a release half as long. Recipes that
// need a slow swell replace amp afterwards, which discards both.
Patch noiseBurst(FilterMode mode, float cutoff, float decay, float gain = 0.5f) {
    Patch p = tone(Wave::Noise, 0.001f, decay, 0.0f, decay * 0.5f, gain);
    p.filter = mode;
    p.cutoff = cutoff;
    return p;
}

// The pitch starts 24 above the note and settles within 50 ms, which gives the thump its hit; the
// decay sets how long the body rings.
Patch boom(float decay, float gain = 0.9f) {
    Patch p = tone(Wave::Sine, 0.001f, decay, 0.0f, 0.05f, gain);
    p.pitchStart = 24;
    p.pitchTime = 0.05f;
    p.drive = 0.6f;
    return p;
}

// A second, quieter sine sits far above the first, and the odd 0.03 in its detune keeps the pair
// from being an exact 24 apart.
Patch chime() {
    Patch p = tone(Wave::Sine, 0.001f, 0.35f, 0.0f, 0.25f, 0.4f);
    p.wave2 = Wave::Sine;
    p.mix2 = 0.3f;
    p.detune2 = 24.03f;
    return p;
}

}  // namespace

// Stores the recipe without running it, so creating a clip allocates no samples.
LazyPcm::LazyPcm(std::size_t frames, std::function<std::vector<float>(std::size_t)> make)
    : m_frames(frames), m_make(std::move(make)) {}

// The first caller renders the whole effect on its own thread; others arriving meanwhile wait in
// call_once and then read the finished vector. If the recipe throws, the flag stays unset and the
// next call tries again. The members are mutable because this happens behind a const interface.
const std::vector<float>& LazyPcm::samples() const {
    std::call_once(m_once, [this] {
        m_samples = m_make(m_frames);
        ENG_CHECK(m_samples.size() == m_frames, "sound: an effect must render exactly its declared length");
        // Holds the vector to the declared length, cutting or zero-filling it if the recipe
        // returned another size.
        m_samples.resize(m_frames);
        // Set last, so once rendered() returns true the samples are complete.
        m_done = true;
    });
    return m_samples;
}

// Fills all of out, with silence past the end: for a 100-frame clip, start 90 and room for 20
// gives 10 samples and 10 zeros. Even a short first request renders the full effect.
void LazyPcm::render(std::size_t start, std::span<float> out) const {
    const auto& s = samples();
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = start + i < s.size() ? s[start + i] : 0.0f;
}

// Rounds to the nearest frame, so a product that falls just below a whole number does not lose
// one. At 44100 frames a second, 1.3 s gives 57330.
std::size_t framesFor(float seconds) { return static_cast<std::size_t>(std::lround(seconds * synth::kRate)); }

// The frame count is worked out once and given to both the clip and LazyPcm, which passes it to
// the recipe. A recipe that sizes its Take with that number meets the length check in samples().
eng::ClipPtr makeEffect(EffectPlan plan) {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = plan.name;
    clip->sampleRate = static_cast<int>(synth::kRate);
    clip->frames = framesFor(plan.seconds);
    clip->samples = std::make_shared<LazyPcm>(clip->frames, std::move(plan.render));
    return clip;
}

// The craft powers down with a falling whine, a burst and a deep boom.
EffectPlan dieA() {
    return {"DieA", 1.5f, [](std::size_t n) {
        Take t(n);
        Patch whine = tone(Wave::Saw, 0.002f, 1.0f, 0.4f, 0.3f, 0.35f);
        whine.mix2 = 0.6f;
        whine.wave2 = Wave::Square;
        whine.detune2 = -12;
        whine.pitchStart = 0;
        // The slide lasts 1.0 s and the filter envelope decays over 0.9 s, so the whine darkens as
        // it drops.
        whine.pitchEnd = -30;
        whine.pitchTime = 1.0f;
        whine.glide = Glide::Linear;
        whine.cutoff = 600;
        whine.envCutoff = 3000;
        whine.filterEnv = {0.001f, 0.9f, 0.0f, 0.2f};
        t.add(whine, 0, 76, 0.9f);
        t.add(noiseBurst(FilterMode::LowPass, 1800, 0.7f, 0.8f), 0.05f, 60, 0.1f);
        t.add(boom(0.9f), 0.05f, 31, 0.1f);
        t.room(0.5f);
        return t.finish();
    }};
}

// A glitchy tumble of falling notes into a crash.
EffectPlan dieB() {
    return {"DieB", 1.3f, [](std::size_t n) {
        Take t(n);
        Patch bit = tone(Wave::Square, 0.001f, 0.05f, 0.6f, 0.02f, 0.3f);
        bit.pulseWidth = 0.25f;
        static constexpr std::array<int, 12> fall{84, 80, 83, 77, 79, 74, 76, 70, 72, 67, 65, 60};
        // Notes start 45 ms apart with a 35 ms gate, leaving a short gap between them. The twelfth
        // starts at 0.495 s with velocity 0.56, just before the crash at 0.55 s.
        for (std::size_t i = 0; i < fall.size(); ++i) t.add(bit, 0.045f * i, static_cast<float>(fall[i]), 0.035f, 1 - 0.04f * i);
        t.add(noiseBurst(FilterMode::LowPass, 2500, 0.6f, 0.7f), 0.55f, 60, 0.1f);
        t.add(boom(0.6f), 0.55f, 33, 0.1f);
        t.room(0.5f);
        return t.finish();
    }};
}

namespace {
EffectPlan sparkle(const char* name, std::initializer_list<int> notes, float gap) {
    // The recipe runs long after this call, when the array behind the initializer_list is gone, so
    // the notes are copied into a vector that the lambda owns.
    std::vector<int> ns(notes);
    return {name, 0.7f, [ns, gap](std::size_t n) {
        Take t(n);
        // Each note is 0.1 softer than the one before: four notes get 1, 0.9, 0.8 and 0.7. The
        // eleventh would reach zero, so lists must stay shorter than that.
        for (std::size_t i = 0; i < ns.size(); ++i) t.add(chime(), gap * i, static_cast<float>(ns[i]), 0.05f, 1 - 0.1f * i);
        Patch air = noiseBurst(FilterMode::HighPass, 9000, 0.2f, 0.08f);
        t.add(air, 0, 60, 0.1f);
        t.echo(0.09f, 0.3f, 2);
        t.room(0.3f);
        return t.finish();
    }};
}
}  // namespace

// The variants differ in notes and spacing; their last notes start at 0.11, 0.135 and 0.07 s.
EffectPlan crystalA() { return sparkle("CrystalA", {88, 92, 95}, 0.055f); }
EffectPlan crystalB() { return sparkle("CrystalB", {84, 88, 91, 96}, 0.045f); }
EffectPlan crystalC() { return sparkle("CrystalC", {93, 100}, 0.07f); }

// A rising sweep that lands on a bright chord: off we go.
EffectPlan start() {
    return {"Start", 1.2f, [](std::size_t n) {
        Take t(n);
        Patch sweep = tone(Wave::Saw, 0.01f, 0.4f, 0.8f, 0.05f, 0.25f);
        sweep.pitchStart = -12;
        sweep.pitchEnd = 0;
        sweep.pitchTime = 0.4f;
        sweep.glide = Glide::Linear;
        sweep.cutoff = 400;
        sweep.envCutoff = 4000;
        sweep.filterEnv = {0.4f, 0.1f, 0.5f, 0.1f};
        // Pitch slide, filter attack and gate all last 0.4 s. The slide ends at offset 0 on note
        // 69, the lowest note of the chord that enters at 0.42 s.
        t.add(sweep, 0, 69, 0.4f);
        Patch stab = tone(Wave::Square, 0.003f, 0.5f, 0.2f, 0.3f, 0.2f);
        stab.wave2 = Wave::Saw;
        stab.mix2 = 0.6f;
        stab.detune2 = 0.1f;
        stab.cutoff = 1500;
        stab.envCutoff = 3500;
        for (int note : {69, 73, 76, 81}) t.add(stab, 0.42f, static_cast<float>(note), 0.25f);
        t.add(boom(0.3f, 0.6f), 0.42f, 40, 0.1f);
        t.echo(0.16f, 0.3f, 2);
        t.room(0.4f);
        return t.finish();
    }};
}

namespace {
EffectPlan alarm(const char* name, float high, float low, int beeps) {
    // Captured by value, since the parameters no longer exist when the clip is rendered.
    return {name, 1.3f, [=](std::size_t n) {
        Take t(n);
        Patch beep = tone(Wave::Square, 0.002f, 0.05f, 0.8f, 0.02f, 0.3f);
        beep.cutoff = 3000;
        // Even beeps are high and odd ones low, so the alarm starts high; 0.1 s of each 0.14 s
        // step is sounding.
        for (int i = 0; i < beeps; ++i) t.add(beep, 0.14f * i, i % 2 ? low : high, 0.1f);
        // the engine coughs: bursts of filtered noise, then a pop
        const float after = 0.14f * beeps;
        Patch cough = noiseBurst(FilterMode::BandPass, 700, 0.07f, 0.6f);
        // Everything here counts from the end of the beeps: four beeps put the coughs at 0.56 to
        // 0.83 s and the pop at 0.96 s, three put them 0.14 s earlier. More beeps need a longer
        // clip.
        for (int i = 0; i < 4; ++i) t.add(cough, after + 0.09f * i, 60, 0.02f, 1 - 0.15f * i);
        t.add(boom(0.35f, 0.7f), after + 0.4f, 38, 0.1f);
        t.add(noiseBurst(FilterMode::LowPass, 1500, 0.35f, 0.5f), after + 0.4f, 60, 0.05f);
        t.room(0.4f);
        return t.finish();
    }};
}
}  // namespace

EffectPlan overloadA() { return alarm("OverloadA", 81, 76, 4); }
EffectPlan overloadB() { return alarm("OverloadB", 84, 78, 3); }

// A punchy knock: a snap of noise over a falling square and a thump.
EffectPlan damageA() {
    return {"DamageA", 0.5f, [](std::size_t n) {
        Take t(n);
        Patch zap = tone(Wave::Square, 0.001f, 0.2f, 0.0f, 0.05f, 0.4f);
        zap.pitchStart = 14;
        zap.pitchEnd = -10;
        zap.pitchTime = 0.07f;
        zap.cutoff = 2500;
        // All three layers start at frame 0, so they fuse into one hit.
        t.add(zap, 0, 62, 0.15f);
        t.add(noiseBurst(FilterMode::BandPass, 1600, 0.12f, 0.8f), 0, 60, 0.02f);
        t.add(boom(0.25f, 0.7f), 0, 36, 0.05f);
        t.room(0.35f);
        return t.finish();
    }};
}

// A metal clang: inharmonic partials ringing out.
EffectPlan damageB() {
    return {"DamageB", 0.6f, [](std::size_t n) {
        Take t(n);
        for (auto [ratio, level] : std::array<std::pair<float, float>, 4>{{{1.0f, 1.0f}, {2.76f, 0.6f}, {5.4f, 0.35f}, {8.93f, 0.2f}}}) {
            // Higher partials die sooner: ratio 1 decays in 0.4 s, ratio 8.93 in about 0.13 s.
            Patch partial = tone(Wave::Sine, 0.001f, 0.4f / std::sqrt(ratio), 0.0f, 0.1f, 0.3f * level);
            // Turns a frequency ratio into semitones above note 64: 2.76 gives about 17.6, so note
            // 81.6, between two keys.
            t.add(partial, 0, 64 + 12 * std::log2(ratio), 0.05f);
        }
        t.add(noiseBurst(FilterMode::HighPass, 3000, 0.08f, 0.5f), 0, 60, 0.02f);
        t.add(boom(0.2f, 0.5f), 0, 40, 0.05f);
        t.room(0.4f);
        return t.finish();
    }};
}

// The cut-scene's sting: a rush of air that breaks into a heroic chord.
EffectPlan kelt() {
    return {"Kelt", 2.6f, [](std::size_t n) {
        Take t(n);
        Patch rush = noiseBurst(FilterMode::BandPass, 300, 0.2f, 0.35f);
        // Replaces the burst's instant attack with a 0.8 s swell, so the rush builds up to the
        // chord at 0.85 s, when the filter envelope also peaks.
        rush.amp = {0.8f, 0.05f, 1.0f, 0.05f};
        rush.envCutoff = 6000;
        rush.filterEnv = {0.85f, 0.1f, 1.0f, 0.1f};
        rush.resonance = 0.5f;
        t.add(rush, 0, 60, 0.8f);
        Patch brass = tone(Wave::Saw, 0.02f, 0.6f, 0.6f, 0.9f, 0.13f);
        brass.wave2 = Wave::Saw;
        brass.mix2 = 0.9f;
        brass.detune2 = 0.12f;
        brass.cutoff = 900;
        brass.envCutoff = 2600;
        brass.filterEnv = {0.05f, 0.6f, 0.3f, 0.5f};
        for (int note : {45, 57, 61, 64, 69, 73}) t.add(brass, 0.85f, static_cast<float>(note), 0.8f);
        t.add(boom(0.8f), 0.85f, 33, 0.1f);
        t.add(noiseBurst(FilterMode::HighPass, 5000, 1.2f, 0.25f), 0.85f, 60, 0.1f);
        Patch shine = chime();
        // The offsets spell a major chord above 81, giving 81, 85, 88, 93 and 97, from 0.9 to 1.18
        // s, over the ringing brass.
        for (int i = 0; i < 5; ++i) t.add(shine, 0.9f + 0.07f * i, static_cast<float>(81 + std::array<int, 5>{0, 4, 7, 12, 16}[static_cast<std::size_t>(i)]), 0.05f, 0.5f);
        t.echo(0.2f, 0.3f, 3);
        t.room(0.6f);
        return t.finish();
    }};
}

// A swirl through the portal: a rising whoosh and a warbling glide.
EffectPlan portal() {
    return {"Portal", 1.3f, [](std::size_t n) {
        Take t(n);
        Patch whoosh = noiseBurst(FilterMode::BandPass, 400, 0.5f, 0.5f);
        whoosh.amp = {0.35f, 0.5f, 0.0f, 0.3f};
        whoosh.envCutoff = 5000;
        whoosh.filterEnv = {0.5f, 0.5f, 0.0f, 0.3f};
        whoosh.resonance = 0.6f;
        t.add(whoosh, 0, 60, 0.4f);
        Patch glide = tone(Wave::Triangle, 0.05f, 0.8f, 0.3f, 0.3f, 0.3f);
        glide.pitchStart = -12;
        glide.pitchEnd = 12;
        // The slide takes 0.9 s but the gate is 0.8 s, so the pitch is still climbing when the
        // note is released.
        glide.pitchTime = 0.9f;
        glide.glide = Glide::Linear;
        glide.vibratoDepth = 1.2f;
        glide.vibratoRate = 9;
        glide.vibratoDelay = 0;
        t.add(glide, 0, 72, 0.8f);
        t.echo(0.12f, 0.35f, 3);
        t.room(0.5f);
        return t.finish();
    }};
}

// Into the bonus level: a run of bells up a bright scale, and shimmering air.
EffectPlan bonusPortal() {
    return {"BonusPortal", 1.7f, [](std::size_t n) {
        Take t(n);
        static constexpr std::array<int, 12> run{72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96, 100};
        // The bells grow from velocity 0.6 to 0.93 as they climb. The last two start at 0.6 and
        // 0.66 s, where the pad comes in beneath them.
        for (std::size_t i = 0; i < run.size(); ++i) t.add(chime(), 0.06f * i, static_cast<float>(run[i]), 0.05f, 0.6f + 0.03f * i);
        Patch air = noiseBurst(FilterMode::HighPass, 6000, 0.4f, 0.15f);
        air.amp = {0.4f, 0.6f, 0.0f, 0.3f};
        t.add(air, 0, 60, 0.6f);
        Patch pad = tone(Wave::Saw, 0.2f, 0.6f, 0.5f, 0.6f, 0.08f);
        pad.cutoff = 2500;
        for (int note : {72, 76, 79, 84}) t.add(pad, 0.6f, static_cast<float>(note), 0.5f);
        t.echo(0.15f, 0.35f, 3);
        t.room(0.5f);
        return t.finish();
    }};
}

// A launch: a click, a roar that fades, a tone that climbs away.
EffectPlan rocket() {
    return {"Rocket", 0.9f, [](std::size_t n) {
        Take t(n);
        t.add(noiseBurst(FilterMode::HighPass, 4000, 0.02f, 0.6f), 0, 60, 0.01f);
        Patch roar = noiseBurst(FilterMode::LowPass, 900, 0.7f, 0.7f);
        // Shortens the release to 0.1 s from the 0.35 s that noiseBurst derives from its decay.
        roar.amp = {0.01f, 0.7f, 0.0f, 0.1f};
        roar.envCutoff = 2500;
        roar.filterEnv = {0.01f, 0.5f, 0.0f, 0.1f};
        t.add(roar, 0.01f, 60, 0.1f);
        Patch climb = tone(Wave::Saw, 0.01f, 0.5f, 0.2f, 0.1f, 0.18f);
        climb.pitchStart = -12;
        climb.pitchEnd = 14;
        climb.pitchTime = 0.6f;
        climb.glide = Glide::Linear;
        climb.cutoff = 1800;
        t.add(climb, 0.02f, 60, 0.55f);
        t.room(0.3f);
        return t.finish();
    }};
}

// A tiny pitched blip with a tick of noise. It skips room: at 0.08 s the clip would cut off half
// of the taps.
EffectPlan click() {
    return {"Click", 0.08f, [](std::size_t n) {
        Take t(n);
        Patch blip = tone(Wave::Sine, 0.0005f, 0.035f, 0.0f, 0.01f, 0.6f);
        blip.pitchStart = 7;
        blip.pitchTime = 0.01f;
        t.add(blip, 0, 86, 0.01f);
        t.add(noiseBurst(FilterMode::HighPass, 6000, 0.008f, 0.2f), 0, 60, 0.002f);
        return t.finish();
    }};
}

// Two coin notes, the second five semitones higher and held longer. The first one's gate closes at
// 0.07 s, just before the next starts, and a soft chime an octave above doubles the second.
EffectPlan purchase() {
    return {"Purchase", 0.7f, [](std::size_t n) {
        Take t(n);
        Patch coin = tone(Wave::Square, 0.001f, 0.3f, 0.3f, 0.2f, 0.25f);
        coin.pulseWidth = 0.3f;
        coin.cutoff = 5000;
        t.add(coin, 0, 83, 0.07f);
        t.add(coin, 0.08f, 88, 0.35f);
        t.add(chime(), 0.08f, 100, 0.05f, 0.4f);
        t.room(0.3f);
        return t.finish();
    }};
}

// The lucky chest: a wooden thunk, then treasure spilling out in sparkles.
EffectPlan chest() {
    return {"Chest", 1.5f, [](std::size_t n) {
        Take t(n);
        Patch thunk = tone(Wave::Triangle, 0.001f, 0.15f, 0.0f, 0.05f, 0.7f);
        thunk.pitchStart = 5;
        thunk.pitchTime = 0.03f;
        thunk.cutoff = 900;
        t.add(thunk, 0, 45, 0.05f);
        t.add(noiseBurst(FilterMode::LowPass, 800, 0.08f, 0.4f), 0, 60, 0.02f);
        static constexpr std::array<int, 8> spill{84, 88, 91, 96, 91, 95, 98, 103};
        // The sparkles begin once the thunk has faded, at 0.18 s, and the eighth starts at 0.67 s
        // with velocity 0.45, leaving the rest of the clip to the echoes.
        for (std::size_t i = 0; i < spill.size(); ++i) t.add(chime(), 0.18f + 0.07f * i, static_cast<float>(spill[i]), 0.05f, 0.8f - 0.05f * i);
        t.echo(0.11f, 0.35f, 3);
        t.room(0.5f);
        return t.finish();
    }};
}

}  // namespace content::fx
