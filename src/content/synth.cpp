/*
 * Turns a patch and a note into audio samples. Voice::next builds one sample from the oscillators,
 * sub sine and noise, then passes it through the filter, the saturation and the amplitude
 * envelope. It reads the position m_n but does not move it: render and skip advance it after each
 * call, and that keeps split rendering continuous. Phases and filter state carry over from sample
 * to sample, while envelopes and noise are computed from the position alone. A voice keeps a
 * pointer to its patch, so the patch must outlive it.
 */
#include "content/synth.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/check.hpp"

namespace content::synth {
namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr int kControlEvery = 16;  // the filter's cutoff is recomputed every this many samples
}  // namespace

// Note 69 gives 440 Hz and 81 gives 880. Fractions are valid, which glides and vibrato rely on.
float midiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float noise(std::uint32_t seed, std::uint64_t index) {
    std::uint64_t z = index * 0x9E3779B97F4A7C15ull + (static_cast<std::uint64_t>(seed) << 32 | 0x5851F42Du);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly; dividing by 2^53 gives 0 to 1, which is then stretched
    // to −1 to 1.
    return static_cast<float>(static_cast<double>(z >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0);
}

// Nonzero only within one step `dt` of the wrap. It tends to 1 just before the wrap and is −1 at
// phase 0, so a saw subtracting it passes through 0 there instead of jumping from 1 to −1.
float polyBlep(float t, float dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

float Adsr::level(float t, float gate) const {
    auto held = [&](float u) {
        if (u < attack) return attack > 0 ? u / attack : 1.0f;
        u -= attack;
        if (u < decay) return 1 - (1 - sustain) * (decay > 0 ? u / decay : 1.0f);
        return sustain;
    };
    if (t < 0) return 0;
    if (t < gate) return held(t);
    // The release starts from the level actually reached: with an attack of 0.1 and a gate of 0.05
    // it falls from 0.5, without a jump. The fade is squared, so halfway through the release a
    // quarter is left.
    const float atRelease = held(gate);
    const float r = t - gate;
    if (r >= release) return 0;
    return atRelease * (1 - r / release) * (1 - r / release);
}

void Svf::set(float cutoffHz, float resonance) {
    // Envelope and key tracking can push the cutoff below zero or past half the sample rate, where
    // the tangent below blows up.
    cutoffHz = std::clamp(cutoffHz, 20.0f, kRate * 0.45f);
    g = std::tan(static_cast<float>(kTwoPi * 0.5) * cutoffHz / kRate);
    // Damping runs from 2 at no resonance down to 0.06 at the 0.97 limit, so it stays above zero.
    k = 2 - 2 * std::clamp(resonance, 0.0f, 0.97f);
}

float Svf::process(float x, FilterMode mode) {
    const float a1 = 1 / (1 + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = x - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    // Both integrators are updated whatever the mode, after v1 and v2 have been computed from
    // their old values.
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (mode) {
    case FilterMode::LowPass: return v2;
    case FilterMode::BandPass: return v1;
    case FilterMode::HighPass: return x - k * v1 - v2;
    }
    return v2;
}

Voice::Voice(const Patch& patch, float note, float gateSeconds, float velocity, std::uint32_t seed)
    : m_patch(&patch), m_note(note), m_gate(gateSeconds), m_velocity(velocity), m_seed(seed),
      m_length(static_cast<std::int64_t>(std::ceil(patch.amp.length(gateSeconds) * kRate))) {}

namespace {
float oscillator(Wave w, double phase, float dt, float width, std::uint32_t seed, std::int64_t n) {
    const float t = static_cast<float>(phase);
    switch (w) {
    case Wave::Sine: return std::sin(static_cast<float>(kTwoPi) * t);
    case Wave::Saw: return 2 * t - 1 - polyBlep(t, dt);
    case Wave::Square: {
        float v = t < width ? 1.0f : -1.0f;
        v += polyBlep(t, dt);
        // Phase measured from the falling edge at `width`, wrapped into range: phase 0.2 with
        // width 0.5 gives 0.7.
        float t2 = t - width;
        if (t2 < 0) t2 += 1;
        v -= polyBlep(t2, dt);
        return v - (2 * width - 1);  // a narrow pulse would otherwise carry a DC offset
    }
    case Wave::Triangle: return 1 - 4 * std::fabs(t - 0.5f);
    case Wave::Noise: return noise(seed, static_cast<std::uint64_t>(n));
    }
    return 0;
}
}  // namespace

float Voice::next() {
    const Patch& p = *m_patch;
    const float t = static_cast<float>(m_n) / kRate;
    // pitch and cutoff move at the control rate: steps of a third of a millisecond are not heard
    if (m_n % kControlEvery == 0) {
        float offset = p.pitchStart;
        if (p.pitchStart != p.pitchEnd) {
            if (p.glide == Glide::Exponential)
                offset = p.pitchEnd + (p.pitchStart - p.pitchEnd) * std::exp(-t / std::max(p.pitchTime, 1e-4f));
            else
                offset = p.pitchStart + (p.pitchEnd - p.pitchStart) * std::min(1.0f, t / std::max(p.pitchTime, 1e-4f));
        }
        if (p.vibratoDepth > 0 && t > p.vibratoDelay) {
            // Vibrato swells in over 0.3 seconds once its delay has passed, which avoids a sudden
            // pitch jump.
            const float fade = std::min(1.0f, (t - p.vibratoDelay) / 0.3f);
            offset += p.vibratoDepth * fade * std::sin(static_cast<float>(kTwoPi) * p.vibratoRate * t);
        }
        m_dt1 = midiToHz(m_note + offset) / kRate;
        m_dt2 = m_dt1 * std::pow(2.0f, p.detune2 / 12.0f);
        float cutoff = p.cutoff + p.envCutoff * p.filterEnv.level(t, m_gate);
        // Note 60 is the pivot: with keyTrack 1, note 72 doubles the cutoff.
        if (p.keyTrack != 0) cutoff *= std::pow(2.0f, p.keyTrack * (m_note - 60) / 12.0f);
        m_filter.set(cutoff, p.resonance);
    }
    float s = oscillator(p.wave, m_phase1, m_dt1, p.pulseWidth, m_seed, m_n);
    if (p.mix2 > 0) s += p.mix2 * oscillator(p.wave2, m_phase2, m_dt2, p.pulseWidth, m_seed + 7, m_n);
    if (p.sub > 0) s += p.sub * std::sin(static_cast<float>(kTwoPi * m_phaseSub));
    if (p.noise > 0) s += p.noise * noise(m_seed + 13, static_cast<std::uint64_t>(m_n));
    m_phase1 += m_dt1;
    m_phase1 -= std::floor(m_phase1);
    m_phase2 += m_dt2;
    m_phase2 -= std::floor(m_phase2);
    // The sub needs a phase of its own: halving the wrapped m_phase1 would jump at every wrap.
    m_phaseSub += m_dt1 * 0.5;
    m_phaseSub -= std::floor(m_phaseSub);
    s = m_filter.process(s, p.filter);
    if (p.drive > 0) s = std::tanh(s * (1 + p.drive)) / (1 + p.drive * 0.5f);
    return s * p.amp.level(t, m_gate) * p.gain * m_velocity;
}

void Voice::render(std::span<float> out, float level) {
    ENG_CHECK(m_patch, "synth: a voice needs a patch");
    for (float& o : out) {
        if (m_n >= m_length) return;
        o += next() * level;
        ++m_n;
    }
}

// Runs the full synthesis, because the phases and the filter depend on every earlier sample; the
// cost grows with the frames skipped.
void Voice::skip(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames && m_n < m_length; ++i) {
        next();
        ++m_n;
    }
}

void addNote(std::span<float> out, std::int64_t startFrame, const Patch& patch, float note, float gateSeconds, float velocity,
             std::uint32_t seed) {
    if (startFrame >= static_cast<std::int64_t>(out.size())) return;
    Voice v(patch, note, gateSeconds, velocity, seed);
    // A note that began before the buffer: a start of −100 skips 100 samples, and sample 100 lands
    // on out[0].
    if (startFrame < 0) {
        v.skip(-startFrame);
        startFrame = 0;
    }
    v.render(out.subspan(static_cast<std::size_t>(startFrame)));
}

// An input of 1 gives about 0.928. The factor 0.999 holds the limit at 0.9997.
float softClip(float x) {
    constexpr float knee = 0.7f;
    const float a = std::fabs(x);
    if (a <= knee) return x;
    const float y = knee + (1 - knee) * std::tanh((a - knee) / (1 - knee)) * 0.999f;
    return x < 0 ? -y : y;
}

}  // namespace content::synth
