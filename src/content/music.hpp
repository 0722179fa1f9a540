#pragma once
// The sequencer: a track is a list of notes played by a handful of instruments, mixed with a
// little reverb and echo. A streamed track renders any stretch on demand, block by block; each
// block is a pure function of its index, so the same stretch always gives the same samples,
// however playback got there (from the start, after a seek, after a pause).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "content/synth.hpp"
#include "platform/engine/audio.hpp"

namespace content::music {

struct Instrument {
    synth::Patch patch;
    float level = 1;   // into the mix
    float reverb = 0;  // into the reverb
    float echo = 0;    // into the echo
};

struct Note {
    std::int64_t start = 0;  // frame
    float gate = 0;          // seconds held
    float pitch = 60;        // MIDI note, fractions allowed
    float velocity = 1;
    std::uint16_t instrument = 0;
    std::uint32_t seed = 0;  // for the noise in drums
};

struct Song {
    std::vector<Instrument> instruments;
    std::vector<Note> notes;  // sorted by start
    std::int64_t frames = 0;
    float echoSeconds = 0.3f;
    float echoFeedback = 0.35f;
    float reverb = 1;
    float master = 0.8f;
};

// Scales and chords.
struct Key {
    int root = 57;                        // the tonic, MIDI
    std::array<int, 7> steps{0, 2, 3, 5, 7, 8, 10};
    int pitch(int degree) const;          // semitone of any scale degree (negative, or past 7)
};
inline constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
inline constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
inline constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};

// Writes notes by beat; the song keeps them sorted once finished.
class Composer {
public:
    Composer(Song& song, float bpm);
    int add(Instrument instrument);
    void note(int instrument, double beat, double lengthBeats, float pitch, float velocity = 1);
    double secondsPerBeat() const { return 60.0 / m_bpm; }
    std::int64_t frameAt(double beat) const;
    void finish(double totalBeats, double tailSeconds);  // sorts the notes and fixes the length
    // The length `finish` gives: known before a note is written.
    static std::int64_t framesFor(double totalBeats, float bpm, double tailSeconds);

private:
    Song& m_song;
    double m_bpm;
    std::uint32_t m_seed = 1;
};

// What a track is before it is written: its name, its exact length, and the function that
// writes it. The clip knows its length at once; the notes are written on first render.
struct TrackPlan {
    std::string name;
    std::int64_t frames = 0;
    std::function<Song()> compose;
};

class StreamedTrack final : public eng::ClipSamples {
public:
    static constexpr std::int64_t kBlock = 8192;

    explicit StreamedTrack(TrackPlan plan);
    void render(std::size_t start, std::span<float> out) const override;
    std::int64_t frames() const { return m_plan.frames; }
    bool written() const;  // whether the notes have been written yet (they are on first render)

private:
    struct Raw {
        std::int64_t index = -1;
        std::uint64_t used = 0;
        std::vector<float> dry, reverb, echo;
    };
    struct Live {
        std::size_t note;
        synth::Voice voice;
    };
    struct Out {
        std::int64_t index = -1;
        std::vector<float> samples;
    };

    void ensureSong() const;
    const Raw& raw(std::int64_t index) const;
    void renderRaw(std::int64_t index, Raw& into) const;
    const std::vector<float>& block(std::int64_t index) const;

    TrackPlan m_plan;
    mutable std::mutex m_mutex;
    mutable std::unique_ptr<Song> m_song;
    mutable std::vector<std::int64_t> m_noteLength;  // frames, release included, per note
    mutable std::int64_t m_longest = 0;
    mutable std::vector<std::pair<std::int64_t, float>> m_reverbTaps;
    mutable std::vector<std::pair<std::int64_t, float>> m_echoTaps;
    mutable std::int64_t m_reach = 0;  // the longest tap
    mutable std::vector<Raw> m_raw;
    mutable std::uint64_t m_clock = 0;
    mutable std::vector<Live> m_live;        // voices still sounding at the end of a raw block
    mutable std::int64_t m_liveBlock = -1;   // the raw block they continue into
    mutable std::array<Out, 2> m_out;
    mutable std::vector<float> m_scratch;
};

eng::ClipPtr makeTrack(TrackPlan plan);

}  // namespace content::music
