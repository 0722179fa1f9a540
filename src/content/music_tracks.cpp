// The game's music: six tracks, each written from a recipe (key, tempo, two chord progressions,
// a drum feel, a bass line, an arpeggio and a lead sound) into one form:
//   intro 4 · verse 8 · chorus 8 · break 4 · verse 8 · chorus 8 · outro 4 bars.
// Melodies are built from two-bar motifs over the chords (chord tones on the strong beats,
// passing notes between), repeated with variation and closed with a cadence.
#include <algorithm>
#include <cmath>

#include "content/music.hpp"
#include "content/music_tracks.hpp"
#include "platform/engine/check.hpp"

namespace content::music {
namespace {

using synth::FilterMode;
using synth::Patch;
using synth::Wave;

// A seeded generator, so a recipe gives the same tune each time it is composed. All choices of a
// track come from one sequence: adding, removing or reordering a single draw changes everything
// drawn after it.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : m_s(seed * 0x2545F4914F6CDD1Dull + 1) {}
    std::uint64_t next() {
        std::uint64_t z = (m_s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Returns 0 to n - 1; n must be above 0, since it is the divisor.
    int below(int n) { return static_cast<int>((next() >> 33) % static_cast<std::uint64_t>(n)); }
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
    bool coin() { return below(2) == 0; }

private:
    std::uint64_t m_s;
};

// ---- instruments ----------------------------------------------------------------------------

Patch pad(float brightness) {
    Patch p;
    p.wave = Wave::Saw;
    p.wave2 = Wave::Saw;
    p.mix2 = 0.9f;
    // Detune is in semitones, so the two saws lie 11 cents apart and beat slowly against each
    // other. Around 220 Hz that is about 1.4 beats a second.
    p.detune2 = 0.11f;
    p.amp = {0.45f, 0.6f, 0.8f, 1.1f};
    p.cutoff = 700 + 1400 * brightness;
    p.envCutoff = 900;
    p.filterEnv = {0.8f, 1.2f, 0.4f, 1.0f};
    p.resonance = 0.15f;
    p.gain = 0.075f;
    return p;
}

Patch bass(bool round) {
    Patch p;
    p.wave = round ? Wave::Triangle : Wave::Saw;
    p.sub = 0.7f;
    p.amp = {0.003f, 0.25f, 0.65f, 0.08f};
    // The saw version starts from a lower cutoff but has a much larger envelope amount, 1300
    // against 400, so its attack is brighter than that of the round triangle.
    p.cutoff = round ? 500 : 240;
    p.envCutoff = round ? 400 : 1300;
    p.filterEnv = {0.002f, 0.16f, 0.1f, 0.1f};
    p.resonance = 0.25f;
    p.drive = 0.6f;
    p.gain = 0.24f;
    return p;
}

enum class Lead { Square, Saw, Flute, Keys };

Patch lead(Lead kind) {
    Patch p;
    // These values are defaults for every kind; a case below overrides just what differs. Flute
    // and Keys replace the amplitude envelope and the vibrato depth, and Keys leaves the cutoff as
    // Patch sets it.
    p.amp = {0.012f, 0.25f, 0.7f, 0.28f};
    p.vibratoDepth = 0.14f;
    p.vibratoRate = 5.5f;
    p.vibratoDelay = 0.22f;
    p.filterEnv = {0.01f, 0.3f, 0.3f, 0.3f};
    switch (kind) {
    case Lead::Square:
        p.wave = Wave::Square;
        p.pulseWidth = 0.36f;
        p.wave2 = Wave::Saw;
        p.mix2 = 0.45f;
        p.detune2 = 0.08f;
        p.cutoff = 1500;
        p.envCutoff = 2200;
        p.gain = 0.17f;
        break;
    case Lead::Saw:
        p.wave = Wave::Saw;
        p.wave2 = Wave::Saw;
        p.mix2 = 0.8f;
        p.detune2 = 0.14f;
        p.cutoff = 1800;
        p.envCutoff = 2500;
        p.gain = 0.15f;
        break;
    case Lead::Flute:
        p.wave = Wave::Triangle;
        p.wave2 = Wave::Sine;
        p.mix2 = 0.4f;
        // Twelve semitones puts the second wave an octave above the first.
        p.detune2 = 12;
        p.noise = 0.04f;
        p.amp = {0.05f, 0.3f, 0.8f, 0.3f};
        p.cutoff = 3200;
        p.vibratoDepth = 0.2f;
        p.gain = 0.26f;
        break;
    case Lead::Keys:
        p.wave = Wave::Sine;
        p.wave2 = Wave::Sine;
        p.mix2 = 0.3f;
        p.detune2 = 19;  // a third harmonic gives it a bell-like edge
        p.amp = {0.004f, 0.9f, 0.25f, 0.4f};
        p.vibratoDepth = 0.05f;
        p.gain = 0.27f;
        break;
    }
    return p;
}

Patch pluck() {
    Patch p;
    p.wave = Wave::Saw;
    p.amp = {0.002f, 0.22f, 0.0f, 0.12f};
    p.cutoff = 500;
    p.envCutoff = 3200;
    p.filterEnv = {0.001f, 0.14f, 0.0f, 0.1f};
    p.resonance = 0.3f;
    p.gain = 0.14f;
    return p;
}

Patch bell() {
    Patch p;
    p.wave = Wave::Sine;
    p.wave2 = Wave::Sine;
    p.mix2 = 0.35f;
    p.detune2 = 24.02f;  // two octaves up, a hair sharp: a glassy shimmer
    p.amp = {0.002f, 1.2f, 0.0f, 0.8f};
    p.gain = 0.13f;
    return p;
}

Patch kick() {
    Patch p;
    p.wave = Wave::Sine;
    p.pitchStart = 30;
    p.pitchEnd = 0;
    p.pitchTime = 0.028f;
    p.amp = {0.001f, 0.32f, 0.0f, 0.04f};
    p.drive = 0.8f;
    p.gain = 0.75f;
    return p;
}

Patch snare() {
    Patch p;
    p.wave = Wave::Triangle;
    p.noise = 1.3f;
    p.pitchStart = 7;
    p.pitchTime = 0.02f;
    p.amp = {0.001f, 0.17f, 0.0f, 0.06f};
    p.filter = FilterMode::BandPass;
    p.cutoff = 2200;
    p.resonance = 0.1f;
    p.gain = 0.9f;
    return p;
}

// One noise patch serves three instruments, told apart by decay: 0.04 for the closed hat, 0.22 for
// the open hat and 1.3 for the crash.
Patch hat(float decay) {
    Patch p;
    p.wave = Wave::Noise;
    p.amp = {0.001f, decay, 0.0f, 0.02f};
    p.filter = FilterMode::HighPass;
    p.cutoff = 7500;
    p.gain = 0.16f;
    return p;
}

Patch riser() {
    Patch p;
    p.wave = Wave::Noise;
    p.filter = FilterMode::BandPass;
    p.cutoff = 300;
    p.envCutoff = 7000;
    p.resonance = 0.5f;
    // The first stage takes 1.6 s, while section holds the note for 3.8 beats. That is about 2.04
    // s at 112 bpm but 1.52 s at 150, so the tempo decides how much of the swell is heard.
    p.amp = {1.6f, 0.1f, 1.0f, 0.15f};
    p.filterEnv = {1.8f, 0.1f, 1.0f, 0.2f};
    p.gain = 0.09f;
    return p;
}

// ---- recipes --------------------------------------------------------------------------------

enum class Drums { FourOnFloor, Backbeat, Halftime, Breakbeat };
enum class BassLine { Eighths, Octaves, Syncopated, Pulse };
enum class ArpShape { Up, UpDown, Broken };

// Degrees count from 0, so 5 is the chord on the sixth note of the scale. The flags are read by
// tones, which shapes the pad chords; the bass, arpeggio and melody use the degree alone.
struct Chord {
    int degree;
    bool seventh = false;
    bool sus = false;
};

struct Recipe {
    const char* name;
    float bpm;
    int root;
    std::array<int, 7> scale;
    std::uint64_t seed;
    std::array<Chord, 4> verse;
    std::array<Chord, 4> chorus;
    Drums drums;
    BassLine bass;
    ArpShape arp;
    Lead lead;
    float padBrightness;
    bool roundBass;
};

// Must equal the sum of the sections in Writer::write, which checks it after the outro.
constexpr int kBars = 44;
constexpr double kTail = 2.5;

// Rows are filled by position, so they must follow the field order of Recipe. The row order
// matters too, because the track lists at the end pick recipes by index.
const std::array<Recipe, 6> kRecipes{{
    {"NeonCruise", 112, 57, kMinor, 11, {{{0}, {5}, {2}, {6}}}, {{{3}, {5}, {6}, {0}}}, Drums::Backbeat, BassLine::Eighths,
     ArpShape::Up, Lead::Square, 0.6f, false},
    {"NebulaDrift", 96, 50, kDorian, 22, {{{0, true}, {3}, {0, true}, {3}}}, {{{6}, {3}, {0, true}, {4, true}}},
     Drums::Halftime, BassLine::Pulse, ArpShape::Broken, Lead::Flute, 0.35f, true},
    {"StarRunner", 128, 52, kMinor, 33, {{{0}, {6}, {5}, {6}}}, {{{0}, {5}, {2}, {6}}}, Drums::FourOnFloor,
     BassLine::Syncopated, ArpShape::UpDown, Lead::Saw, 0.7f, false},
    {"Afterburner", 140, 54, kMinor, 44, {{{0}, {5}, {6}, {4}}}, {{{5}, {6}, {0}, {2}}}, Drums::Breakbeat, BassLine::Eighths,
     ArpShape::Up, Lead::Square, 0.8f, false},
    {"MoonlitOrbit", 104, 48, kMajor, 55, {{{0, true}, {5, true}, {3, true}, {4}}}, {{{3, true}, {4}, {2, true}, {5, true}}},
     Drums::Backbeat, BassLine::Octaves, ArpShape::Broken, Lead::Keys, 0.45f, true},
    {"CrystalRush", 150, 55, kMajor, 66, {{{0}, {4}, {5}, {3}}}, {{{3}, {4}, {2}, {5}}}, Drums::FourOnFloor,
     BassLine::Octaves, ArpShape::Up, Lead::Square, 0.9f, false},
}};

// Must use the same beats, tempo and tail as the finish call in Writer::write, since the streamed
// track checks the composed length against this one. At 112 bpm, 176 beats last 94.29 s, and the
// tail makes it 96.79 s.
std::int64_t framesOf(const Recipe& r) { return Composer::framesFor(kBars * 4.0, r.bpm, kTail); }

// ---- melody ---------------------------------------------------------------------------------

struct MotifNote {
    int step;    // sixteenths into the two bars
    int length;  // sixteenths
    int offset;  // scale degrees above the bar's chord root
};
using Motif = std::vector<MotifNote>;

// Each row lists start and length in sixteenths over two bars, in ascending order, and ends at 32.
// The last row is the busiest with twelve notes; motifs that draw with below(5) can't get it.
const std::array<std::vector<std::pair<int, int>>, 6> kRhythms{{
    {{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 4}, {16, 6}, {22, 2}, {24, 8}},
    {{0, 2}, {2, 2}, {4, 4}, {10, 2}, {12, 4}, {16, 2}, {18, 2}, {20, 4}, {24, 4}, {28, 4}},
    {{0, 6}, {6, 2}, {8, 6}, {14, 2}, {16, 4}, {20, 4}, {24, 8}},
    {{2, 2}, {4, 2}, {6, 4}, {10, 2}, {12, 4}, {18, 2}, {20, 2}, {22, 2}, {24, 8}},
    {{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 2}, {14, 2}, {16, 3}, {19, 3}, {22, 2}, {24, 8}},
    {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 4}, {12, 4}, {16, 2}, {18, 2}, {20, 2}, {22, 2}, {24, 4}, {28, 4}},
}};

// Scale degrees relative to the chord root: the fifth below, root, third, fifth, octave and the
// third above that. The outer values, -3 and 9, are also the limits used to clamp passing notes.
constexpr std::array<int, 6> kChordTones{-3, 0, 2, 4, 7, 9};

int nearestChordTone(int target, Dice& d) {
    int best = kChordTones[0];
    // A coin settles ties, so target 1 becomes 0 or 2. The first pass compares -3 with itself,
    // which also counts as a tie, so every call draws at least one coin.
    for (int t : kChordTones)
        if (std::abs(t - target) < std::abs(best - target) || (std::abs(t - target) == std::abs(best - target) && d.coin())) best = t;
    return best;
}

Motif makeMotif(Dice& d, int rhythm, int start) {
    Motif m;
    int cur = start;
    for (auto [step, length] : kRhythms[static_cast<std::size_t>(rhythm)]) {
        int off;
        if (step % 4 == 0) {
            // On a beat the line aims up to two degrees away and snaps to a chord tone: from 4, a
            // draw of +2 aims at 6 and lands on 7. Off the beat it moves one degree, or two in a
            // quarter of cases.
            off = nearestChordTone(cur + d.below(5) - 2, d);
        } else {
            off = std::clamp(cur + (d.coin() ? 1 : -1) * (d.below(4) == 0 ? 2 : 1), -3, 9);
        }
        m.push_back({step, length, off});
        cur = off;
    }
    return m;
}

// The same rhythm with a new ending.
Motif varied(Motif m, Dice& d) {
    // Redraws only the last two notes. The first of them follows the kept note before it and the
    // second follows the new one, so the ending still joins on. The motif is passed by value, so
    // the caller's stays intact for the cadence.
    for (std::size_t i = m.size() >= 2 ? m.size() - 2 : 0; i < m.size(); ++i) {
        const int prev = i > 0 ? m[i - 1].offset : 0;
        m[i].offset = m[i].step % 4 == 0 ? nearestChordTone(prev + d.below(5) - 2, d) : std::clamp(prev + (d.coin() ? 1 : -1), -3, 9);
    }
    return m;
}

// The same rhythm settling home: the last note lands on the root and rings to the bar's end.
Motif cadence(Motif m) {
    if (m.empty()) return m;
    MotifNote& last = m.back();
    // Picks the root nearer to where the line already is: 9 goes to 7 and 4 goes to 0. The offset
    // is relative to the chord, and motif adds its lift later, so a chorus cadence sounds two
    // degrees above that root.
    last.offset = last.offset > 4 ? 7 : 0;
    last.length = 32 - last.step;
    return m;
}

// ---- the writer -----------------------------------------------------------------------------

class Writer {
public:
    explicit Writer(const Recipe& r) : m_r(r), m_key{r.root, r.scale}, m_c(m_song, r.bpm), m_dice(r.seed) {
        // The third echo comes 2.25 beats late. At 96 bpm that is about 1.41 s, longer than any
        // reverb tap, so the echo decides how far back the renderer must read.
        m_song.echoSeconds = static_cast<float>(0.75 * 60.0 / r.bpm);  // a dotted eighth
        m_song.echoFeedback = 0.32f;
        m_song.reverb = 1.0f;
        m_song.master = 0.85f;
        // The numbers after each patch are its level, reverb send and echo send. Bass and kick
        // send nothing, which keeps the low end dry.
        m_pad = m_c.add({pad(r.padBrightness), 1.0f, 0.35f, 0.0f});
        m_bass = m_c.add({bass(r.roundBass), 1.0f, 0.0f, 0.0f});
        m_lead = m_c.add({lead(r.lead), 1.0f, 0.3f, 0.3f});
        m_arp = m_c.add({pluck(), 1.0f, 0.3f, 0.18f});
        m_bell = m_c.add({bell(), 1.0f, 0.45f, 0.3f});
        m_kick = m_c.add({kick(), 1.0f, 0.0f, 0.0f});
        m_snare = m_c.add({snare(), 1.0f, 0.2f, 0.0f});
        m_hat = m_c.add({hat(0.04f), 0.9f, 0.05f, 0.0f});
        m_openHat = m_c.add({hat(0.22f), 0.5f, 0.1f, 0.0f});
        m_crash = m_c.add({hat(1.3f), 0.6f, 0.25f, 0.0f});
        m_riser = m_c.add({riser(), 1.0f, 0.3f, 0.0f});
    }

    Song write() {
        // two motifs for the verse, two for the chorus; the second verse and chorus vary them
        Motif verseA = makeMotif(m_dice, m_dice.below(5), 2);
        Motif verseB = makeMotif(m_dice, m_dice.below(6), 4);
        Motif chorusA = makeMotif(m_dice, m_dice.below(6), 4);
        Motif chorusB = makeMotif(m_dice, m_dice.below(5), 2);
        int bar = 0;
        section(bar, 4, false, 0, nullptr, nullptr);                       // intro
        section(bar, 8, false, 1, &verseA, &verseB);                       // verse
        section(bar, 8, true, 2, &chorusA, &chorusB);                      // chorus
        section(bar, 4, false, -1, &verseA, nullptr);                      // break: bells over the pad
        // Drawn after the break, whose motif plays verseA unchanged. The second verse and last
        // chorus take new A motifs but keep the earlier B motifs.
        Motif verseA2 = varied(verseA, m_dice), chorusA2 = varied(chorusA, m_dice);
        section(bar, 8, false, 2, &verseA2, &verseB);                      // verse again, busier
        section(bar, 8, true, 3, &chorusA2, &chorusB);                     // last chorus, doubled
        outro(bar);
        ENG_CHECK(bar == kBars, "music: a track must fill exactly its bars");
        m_c.finish(kBars * 4.0, kTail);
        // A member isn't moved on return by itself, so without std::move the whole song would be
        // copied. Afterwards the Writer is spent, so write can run once.
        return std::move(m_song);
    }

private:
    const Chord& chordAt(int bar, bool chorus) const {
        const auto& prog = chorus ? m_r.chorus : m_r.verse;
        // The progression repeats every four bars. section passes a bar counted from its own start
        // and motif passes one counted from the start of the track; they agree because every
        // section starts on a multiple of four. A section of another length would put the melody
        // over different chords from the pad.
        return prog[static_cast<std::size_t>(bar % 4)];
    }
    // Moves a pitch by octaves to lie within six semitones of `centre`.
    static float near(int pitch, int centre) {
        while (pitch < centre - 6) pitch += 12;
        while (pitch > centre + 6) pitch -= 12;
        return static_cast<float>(pitch);
    }
    std::vector<int> tones(const Chord& c) const {
        // Stacks every other scale note; sus replaces the third with the fourth. A seventh chord
        // on degree 0 gives 0, 2, 4, 6.
        std::vector<int> t{c.degree, c.degree + (c.sus ? 3 : 2), c.degree + 4};
        if (c.seventh) t.push_back(c.degree + 6);
        return t;
    }
    double beat(int bar, double sixteenth) const { return bar * 4.0 + sixteenth * 0.25; }
    // Scales velocity by 0.92 to 1, so notes are softened a little but not raised above the
    // written level.
    float human() { return 0.92f + 0.08f * m_dice.unit(); }

    void padBar(int bar, const Chord& c, float velocity) {
        // Each tone is folded on its own into the octave around the tonic's fifth, so chords
        // change inversion instead of jumping. With root 57 in minor, degree 5 gives 65, 69 and
        // 72, and 72 drops to 60.
        for (int t : tones(c)) m_c.note(m_pad, beat(bar, 0), 3.9, near(m_key.pitch(t), m_r.root + 7), velocity);
    }

    void bassBar(int bar, const Chord& c, const Chord& next, int energy, bool lastOfSection) {
        const float root = near(m_key.pitch(c.degree), m_r.root - 12);
        // The interval is in semitones above the chord root, except that 7 stands for the chord's
        // fifth and is resolved from the scale when the notes are written.
        struct Hit { int step, length, interval; };
        std::vector<Hit> hits;
        if (energy <= 0) {
            hits = {{0, 15, 0}};
        } else {
            switch (m_r.bass) {
            case BassLine::Eighths:
                for (int s = 0; s < 16; s += 2) hits.push_back({s, 2, (s == 6 || s == 14) ? 12 : 0});
                break;
            case BassLine::Octaves:
                for (int s = 0; s < 16; s += 2) hits.push_back({s, 2, (s / 2) % 2 ? 12 : 0});
                break;
            case BassLine::Syncopated: hits = {{0, 3, 0}, {3, 3, 0}, {6, 2, 7}, {8, 3, 0}, {11, 3, 12}, {14, 2, 7}}; break;
            case BassLine::Pulse: hits = {{0, 6, 0}, {6, 2, 0}, {8, 4, 0}, {12, 4, 7}}; break;
            }
        }
        if (lastOfSection && energy > 0) {
            // walk up into the next chord
            hits.erase(std::remove_if(hits.begin(), hits.end(), [](const Hit& h) { return h.step >= 12; }), hits.end());
            const float target = near(m_key.pitch(next.degree), m_r.root - 12);
            hits.push_back({12, 2, 0});
            // Lands one semitone short of the next root, on the side the line comes from. From 43
            // to 50 the interval is 7 - 1 = 6, so it plays 49; a falling line stops a semitone
            // above its target, as does an unchanged root.
            hits.push_back({14, 2, static_cast<int>(target - root) - (target > root ? 1 : -1)});
        }
        for (const Hit& h : hits) {
            // a fifth is the chord's own fifth, in tune with the scale
            const float p = h.interval == 7 ? near(m_key.pitch(c.degree + 4), static_cast<int>(root) + 7) : root + h.interval;
            m_c.note(m_bass, beat(bar, h.step), h.length * 0.25 * 0.85, p, (h.step % 4 == 0 ? 1.0f : 0.85f) * human());
        }
    }

    void drumBar(int bar, int energy, bool fill, bool crash) {
        // The gate is only a tenth of a beat, so the length of a drum sound comes from its patch
        // envelope.
        auto hit = [&](int inst, int step, float v) { m_c.note(inst, beat(bar, step), 0.1, 36, v * human()); };
        if (crash) hit(m_crash, 0, 0.9f);
        if (energy <= 0) return;
        std::vector<int> kicks, snares;
        switch (m_r.drums) {
        case Drums::FourOnFloor: kicks = {0, 4, 8, 12}; snares = {4, 12}; break;
        case Drums::Backbeat: kicks = energy >= 2 ? std::vector<int>{0, 7, 8, 10} : std::vector<int>{0, 8, 10}; snares = {4, 12}; break;
        case Drums::Halftime: kicks = {0, 11}; snares = {8}; break;
        case Drums::Breakbeat: kicks = {0, 6, 10}; snares = {4, 12}; break;
        }
        for (int s : kicks) hit(m_kick, s, s == 0 ? 1.0f : 0.85f);
        for (int s : snares)
            if (!(fill && s >= 12)) hit(m_snare, s, 0.9f);
        if (m_r.drums == Drums::Breakbeat) hit(m_snare, 15, 0.35f);
        for (int s = 0; s < 16; ++s) {
            // In a fill bar the hats and the main snare leave the last beat free for a snare roll
            // that grows from 0.55 to 0.91; kicks carry on.
            if (fill && s >= 12) break;
            const bool eighth = s % 2 == 0;
            if (m_r.drums == Drums::FourOnFloor && s % 4 == 2) {
                hit(energy >= 3 ? m_openHat : m_hat, s, 0.9f);
            } else if (eighth) {
                hit(m_hat, s, s % 4 == 0 ? 0.55f : 0.75f);
            } else if (energy >= 2 || m_r.drums == Drums::Breakbeat) {
                hit(m_hat, s, 0.4f);
            }
        }
        if (fill)
            for (int s = 12; s < 16; ++s) hit(m_snare, s, 0.55f + 0.12f * (s - 12));
    }

    void arpBar(int bar, const Chord& c, float velocity) {
        // A ladder of root, third and fifth over two octaves. The shapes index into it, so their
        // entries must stay within 0 to 5.
        static constexpr std::array<int, 6> rel{0, 2, 4, 7, 9, 11};
        static constexpr std::array<int, 8> up{0, 1, 2, 3, 4, 5, 4, 3};
        static constexpr std::array<int, 8> upDown{0, 1, 2, 3, 2, 1, 2, 3};
        static constexpr std::array<int, 8> broken{0, 2, 1, 3, 2, 4, 3, 5};
        const auto& shape = m_r.arp == ArpShape::Up ? up : m_r.arp == ArpShape::UpDown ? upDown : broken;
        // Roots above degree 3 drop an octave, which keeps the arpeggio in one register: degree 5
        // becomes -2, just below the tonic rather than high above it.
        const int base = c.degree <= 3 ? c.degree : c.degree - 7;
        for (int s = 0; s < 16; ++s) {
            const int deg = base + rel[static_cast<std::size_t>(shape[static_cast<std::size_t>(s % 8)])];
            const float v = velocity * (s % 4 == 0 ? 1.0f : 0.7f) * human();
            m_c.note(m_arp, beat(bar, s), 0.16, static_cast<float>(m_key.pitch(deg) + 12), v);
        }
    }

    // Plays a two-bar motif over bars `bar` and `bar + 1`; `lift` raises it by scale degrees.
    // Each note takes the octave nearest the one before it, inside the part's range, so the
    // line moves by steps and small leaps.
    void motif(int inst, int bar, const Motif& m, bool chorus, int lift, int octave, float velocity, bool longOnly = false) {
        // The range spans 17 semitones, more than an octave, so every pitch has at least one
        // octave inside it and the folding loops below can't undo each other endlessly.
        const int lo = m_r.root + 12 * octave + 2, hi = lo + 17;
        float& prev = m_prev[static_cast<std::size_t>(inst)];
        // Zero means the instrument hasn't played a melody yet, so it starts near the fifth. Later
        // calls continue from the last pitch, which joins motifs and sections smoothly.
        if (prev <= 0) prev = static_cast<float>(m_r.root + 12 * octave + 7);
        for (const MotifNote& n : m) {
            // Skips notes shorter than a quarter, so a doubling part marks just the long ones.
            if (longOnly && n.length < 4) continue;
            const int b = bar + n.step / 16;
            const Chord& c = chordAt(b, chorus);
            const int rootShift = c.degree <= 3 ? c.degree : c.degree - 7;
            // With root 57 in minor, octave 1 and lift 2, offset 7 over chord 3 is degree 12,
            // pitch 89. Coming from 76 that leap of 13 is too wide, so it folds down to 77.
            int pitch = m_key.pitch(rootShift + n.offset + lift) + 12 * octave;
            while (pitch - prev > 7 && pitch - 12 >= lo) pitch -= 12;
            while (prev - pitch > 7 && pitch + 12 <= hi) pitch += 12;
            while (pitch < lo) pitch += 12;
            while (pitch > hi) pitch -= 12;
            prev = static_cast<float>(pitch);
            const float v = velocity * (n.step % 4 == 0 ? 1.0f : 0.85f) * human();
            m_c.note(inst, beat(bar, n.step), n.length * 0.25 * 0.9, static_cast<float>(pitch), v);
        }
    }

    // energy: -1 break, 0 intro, 1 verse, 2 full, 3 last chorus
    void section(int& bar, int bars, bool chorus, int energy, const Motif* a, const Motif* b) {
        const int first = bar;
        for (int i = 0; i < bars; ++i, ++bar) {
            const Chord& c = chordAt(i, chorus);
            const bool lastOfSection = i == bars - 1;
            // A verse leads to the chorus chords, and a chorus is followed by the verse
            // progression, in the break and outro too. The intro and break turn the bass walk-up
            // off, so they don't use this value.
            const Chord& next = lastOfSection ? (chorus ? m_r.verse[0] : m_r.chorus[0]) : chordAt(i + 1, chorus);
            padBar(bar, c, energy <= 0 ? 0.8f : 1.0f);
            if (energy == 0) {
                // the intro: the arpeggio filters in, hats join halfway, a riser leads on
                arpBar(bar, c, 0.35f + 0.1f * i);
                bassBar(bar, c, next, 0, false);
                if (i >= bars / 2)
                    for (int s = 0; s < 16; s += 2) m_c.note(m_hat, beat(bar, s), 0.1, 36, 0.35f * human());
                if (lastOfSection) m_c.note(m_riser, beat(bar, 0), 3.8, 60, 0.9f);
                continue;
            }
            if (energy < 0) {
                bassBar(bar, c, next, 0, false);
                if (i % 2 == 0) m_c.note(m_kick, beat(bar, 0), 0.1, 36, 0.7f);
                if (lastOfSection) m_c.note(m_riser, beat(bar, 0), 3.8, 60, 1.0f);
                continue;
            }
            bassBar(bar, c, next, energy, lastOfSection);
            // Every fourth bar ends in a fill, and a crash opens the section from energy 2 up.
            drumBar(bar, energy, i % 4 == 3, i == 0 && energy >= 2);
            if (energy >= 2) arpBar(bar, c, energy >= 3 ? 0.75f : 0.6f);
        }
        if (!a) return;
        // the melody: A A' B A-cadence for eight bars, or A alone for a short section
        const int lift = chorus ? 2 : 0;
        // In the break the bell takes the melody an octave above the lead's range.
        const int inst = energy < 0 ? m_bell : m_lead;
        const int octave = energy < 0 ? 2 : 1;
        for (int pair = 0; pair < bars / 2; ++pair) {
            const Motif* m = a;
            Motif tmp;
            if (bars == 8) {
                // tmp holds the altered copy while m points at it, so it must live until the motif
                // calls below have finished.
                if (pair == 1) tmp = varied(*a, m_dice), m = &tmp;
                if (pair == 2) m = b ? b : a;
                if (pair == 3) tmp = cadence(*a), m = &tmp;
            }
            motif(inst, first + pair * 2, *m, chorus, lift, octave, energy < 0 ? 0.8f : 1.0f);
            // The last chorus is doubled by the bell on the same degrees; the second verse instead
            // gets a quieter bell two degrees higher, a third in the scale. The first chorus
            // matches neither test.
            if (energy >= 3) motif(m_bell, first + pair * 2, *m, chorus, lift, 2, 0.5f, true);
            if (energy == 2 && !chorus) motif(m_bell, first + pair * 2, *m, chorus, lift + 2, 2, 0.35f, true);
        }
    }

    void outro(int& bar) {
        for (int i = 0; i < 2; ++i, ++bar) {
            const Chord& c = m_r.verse[static_cast<std::size_t>(i)];
            padBar(bar, c, 0.9f);
            arpBar(bar, c, 0.5f - 0.1f * i);
            bassBar(bar, c, c, 0, false);
        }
        // home: the tonic held for two bars, a last bell on top
        const Chord home{0, m_r.verse[0].seventh};
        for (int t : tones(home)) m_c.note(m_pad, beat(bar, 0), 7.5, near(m_key.pitch(t), m_r.root + 7), 0.9f);
        m_c.note(m_bass, beat(bar, 0), 7.0, near(m_key.pitch(0), m_r.root - 12), 0.9f);
        m_c.note(m_bell, beat(bar, 0), 4.0, static_cast<float>(m_key.pitch(7) + 24), 0.7f);
        m_c.note(m_bell, beat(bar, 4), 4.0, static_cast<float>(m_key.pitch(4) + 24), 0.5f);
        m_c.note(m_crash, beat(bar, 0), 0.1, 36, 0.5f);
        // The held chord fills two bars that the loop didn't count; with these the outro spans its
        // four bars.
        bar += 2;
    }

    const Recipe& m_r;
    Key m_key;
    Song m_song;
    // Holds a reference to m_song, so m_song must be declared first, and a copied or moved Writer
    // would still write into the old one's song.
    Composer m_c;
    Dice m_dice;
    std::array<float, 16> m_prev{};  // the last melody pitch of each instrument
    int m_pad, m_bass, m_lead, m_arp, m_bell, m_kick, m_snare, m_hat, m_openHat, m_crash, m_riser;
};

TrackPlan plan(const Recipe& r) {
    // The lambda keeps a reference to the recipe and runs at first render, long after this call,
    // so the recipe must outlive the plan. The entries of kRecipes do, being static.
    return {r.name, framesOf(r), [&r] { return Writer(r).write(); }};
}

}  // namespace

std::vector<TrackPlan> regularTracks() { return {plan(kRecipes[0]), plan(kRecipes[1]), plan(kRecipes[2])}; }
std::vector<TrackPlan> topTracks() { return {plan(kRecipes[3]), plan(kRecipes[4])}; }
std::vector<TrackPlan> bonusTracks() { return {plan(kRecipes[5])}; }

}  // namespace content::music
