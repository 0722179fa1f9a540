#pragma once
// Our small synthesizer: band-limited oscillators, white noise, ADSR envelopes, a resonant
// state-variable filter and a patch that ties them into one voice. A voice is a plain value that
// renders forward from its note-on; rendering in two calls gives exactly the samples of one call,
// so a streamed track may stop a voice at a block's end and resume it at the next.
#include <cstdint>
#include <span>

namespace content::synth {

constexpr float kRate = 44100;

enum class Wave { Sine, Saw, Square, Triangle, Noise };
enum class FilterMode { LowPass, BandPass, HighPass };
enum class Glide { Exponential, Linear };  // how the pitch moves from its start offset to its end offset

float midiToHz(float note);

// White noise, −1…1, as a pure function of a seed and a sample index.
float noise(std::uint32_t seed, std::uint64_t index);

// The correction that removes most aliasing from a saw or square jump at phase 0.
float polyBlep(float t, float dt);

// Attack, decay, sustain, release; times in seconds.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.2f;
    // The level at `t` seconds after note-on for a note held `gate` seconds (0…1).
    float level(float t, float gate) const;
    float length(float gate) const { return gate + release; }
};

// A state-variable filter (topology-preserving form): stable while its cutoff moves every sample.
struct Svf {
    float ic1 = 0, ic2 = 0;  // the two integrators
    float g = 0, k = 1;      // the coefficients of the cutoff and damping last set
    void set(float cutoffHz, float resonance);  // resonance 0 (none) … 0.95 (ringing)
    float process(float x, FilterMode mode);
};

struct Patch {
    Wave wave = Wave::Saw;
    Wave wave2 = Wave::Saw;
    float mix2 = 0;          // level of the second oscillator
    float detune2 = 0;       // its offset in semitones (fractions detune, 12 is an octave)
    float sub = 0;           // a sine an octave below
    float noise = 0;         // white noise mixed in
    float pulseWidth = 0.5f; // for the square
    Adsr amp;
    FilterMode filter = FilterMode::LowPass;
    float cutoff = 12000;    // Hz
    float envCutoff = 0;     // Hz added at the filter envelope's peak
    float keyTrack = 0;      // 1 moves the cutoff with the note's pitch
    float resonance = 0.1f;
    Adsr filterEnv{0.005f, 0.2f, 0.0f, 0.2f};
    float vibratoDepth = 0;  // semitones
    float vibratoRate = 5;   // Hz
    float vibratoDelay = 0.25f;
    float pitchStart = 0;    // semitones off the note at note-on…
    float pitchEnd = 0;      // …moving to this offset
    float pitchTime = 0.05f; // seconds (a time constant, or the whole glide when linear)
    Glide glide = Glide::Exponential;
    float drive = 0;         // soft saturation after the filter, 0 = clean
    float gain = 0.3f;
};

// One sounding note. Render in order; the voice remembers where it stopped.
class Voice {
public:
    Voice() = default;
    Voice(const Patch& patch, float note, float gateSeconds, float velocity, std::uint32_t seed);

    std::int64_t lengthFrames() const { return m_length; }
    std::int64_t position() const { return m_n; }
    bool finished() const { return m_n >= m_length; }
    // The next out.size() samples, added to `out` times `level`.
    void render(std::span<float> out, float level = 1);
    // Advances by `frames` samples without writing anywhere (same state as rendering them).
    void skip(std::int64_t frames);

private:
    float next();

    const Patch* m_patch = nullptr;
    float m_note = 60;
    float m_gate = 0;
    float m_velocity = 1;
    std::uint32_t m_seed = 0;
    std::int64_t m_length = 0;
    std::int64_t m_n = 0;
    double m_phase1 = 0, m_phase2 = 0, m_phaseSub = 0;
    float m_dt1 = 0, m_dt2 = 0;  // phase steps, refreshed at the control rate
    Svf m_filter;
};

// Renders a whole note into `out` from its first sample (a convenience for one-shot effects).
void addNote(std::span<float> out, std::int64_t startFrame, const Patch& patch, float note, float gateSeconds,
             float velocity = 1, std::uint32_t seed = 1);

float softClip(float x);  // identity below 0.7, then a smooth knee that never reaches 1

}  // namespace content::synth
