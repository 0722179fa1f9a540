/*
 * Turns notes written in beats into a song and renders that song as audio, one fixed-size block at
 * a time. Composer appends instruments and notes, and finish must come last because the renderer
 * searches the notes by start frame. StreamedTrack::render composes the song on its first call,
 * then copies from mixed blocks; block adds reverb and echo taps read back from raw blocks, and
 * renderRaw fills those from the notes. The caches change inside const methods, so render and
 * written take one mutex, and the private methods rely on render holding it.
 */
#include "content/music.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/check.hpp"

namespace content::music {

int Key::pitch(int degree) const {
    // Rounds the octave down for negative degrees, where plain division would round toward zero
    // and leave a negative index. Degree -1 gives octave -1 and step 6, so in minor it is root -
    // 12 + 10, two semitones below the root; degree -7 is exactly root - 12.
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int inScale = degree - octave * 7;
    return root + octave * 12 + steps[static_cast<std::size_t>(inScale)];
}

Composer::Composer(Song& song, float bpm) : m_song(song), m_bpm(bpm) { ENG_CHECK(bpm > 0, "music: a song needs a tempo above 0"); }

int Composer::add(Instrument instrument) {
    m_song.instruments.push_back(std::move(instrument));
    return static_cast<int>(m_song.instruments.size()) - 1;
}

std::int64_t Composer::frameAt(double beat) const {
    return static_cast<std::int64_t>(std::llround(beat * (60.0 / m_bpm) * synth::kRate));
}

void Composer::note(int instrument, double beat, double lengthBeats, float pitch, float velocity) {
    ENG_CHECK(instrument >= 0 && instrument < static_cast<int>(m_song.instruments.size()), "music: no such instrument");
    Note n;
    n.start = frameAt(beat);
    n.gate = static_cast<float>(lengthBeats * secondsPerBeat());
    n.pitch = pitch;
    n.velocity = velocity;
    n.instrument = static_cast<std::uint16_t>(instrument);
    // A new seed per note keeps repeated drum hits from sharing the same noise, while the same
    // sequence of calls still gives the same song.
    n.seed = m_seed++;
    m_song.notes.push_back(n);
}

std::int64_t Composer::framesFor(double totalBeats, float bpm, double tailSeconds) {
    return static_cast<std::int64_t>(std::llround(totalBeats * (60.0 / bpm) * synth::kRate)) +
           static_cast<std::int64_t>(std::llround(tailSeconds * synth::kRate));
}

void Composer::finish(double totalBeats, double tailSeconds) {
    // renderRaw's binary search and its matching of carried-over voices both need this order; the
    // stable sort keeps notes that start together in the order they were written.
    std::stable_sort(m_song.notes.begin(), m_song.notes.end(), [](const Note& a, const Note& b) { return a.start < b.start; });
    m_song.frames = framesFor(totalBeats, static_cast<float>(m_bpm), tailSeconds);
}

namespace {
std::uint64_t splitmix(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
float unit(std::uint64_t& s) { return static_cast<float>(splitmix(s) >> 40) / static_cast<float>(1ull << 24); }
}  // namespace

StreamedTrack::StreamedTrack(TrackPlan plan) : m_plan(std::move(plan)) {
    ENG_CHECK(m_plan.frames > 0 && m_plan.compose, "music: a track needs a length and a composer");
}

bool StreamedTrack::written() const {
    const std::lock_guard lock(m_mutex);
    return m_song != nullptr;
}

void StreamedTrack::ensureSong() const {
    if (m_song) return;
    m_song = std::make_unique<Song>(m_plan.compose());
    ENG_CHECK(m_song->frames == m_plan.frames, "music: the written track must be as long as planned");
    m_noteLength.reserve(m_song->notes.size());
    for (const Note& n : m_song->notes) {
        const auto& patch = m_song->instruments[n.instrument].patch;
        // Built with the same arguments as in renderRaw, so the stored length fits the voice
        // played there. m_noteLength runs parallel to the notes, and m_longest bounds how far back
        // a sounding note can have started.
        const std::int64_t length = synth::Voice(patch, n.pitch, n.gate, n.velocity, n.seed).lengthFrames();
        m_noteLength.push_back(length);
        m_longest = std::max(m_longest, length);
    }
    // A small room: taps spread from a few milliseconds to almost half a second, fading and
    // alternating in sign so they blur into a tail rather than ring.
    std::uint64_t s = 0x5EEDu;
    constexpr int kTaps = 40;
    for (int i = 0; i < kTaps; ++i) {
        // Delays grow by a constant ratio, about 1.1 per tap, from 11 ms to 420 ms before a jitter
        // of up to 10 percent either way. The fixed seed gives every track the same pattern.
        const float t = 0.011f * std::pow(0.42f / 0.011f, static_cast<float>(i) / (kTaps - 1)) * (0.9f + 0.2f * unit(s));
        const float g = 0.16f * std::exp(-t / 0.17f) * (0.7f + 0.3f * unit(s)) * (i % 2 ? -1.0f : 1.0f);
        m_reverbTaps.emplace_back(static_cast<std::int64_t>(t * synth::kRate), g * m_song->reverb);
    }
    float g = 1;
    for (int k = 1; k <= 3; ++k) {
        // Echoes are three fixed taps rather than a feedback loop, so no state passes from block
        // to block. A feedback of 0.35 gives gains of 0.35, 0.1225 and about 0.043.
        g *= m_song->echoFeedback;
        m_echoTaps.emplace_back(static_cast<std::int64_t>(std::llround(m_song->echoSeconds * k * synth::kRate)), g);
    }
    // The extra frame is for the reverb smoothing in block, which also reads one sample beyond
    // each delay.
    for (const auto& [d, gain] : m_reverbTaps) m_reach = std::max(m_reach, d + 1);
    for (const auto& [d, gain] : m_echoTaps) m_reach = std::max(m_reach, d + 1);
    // One output block needs at most m_reach / kBlock + 2 raw blocks, so they all fit with two
    // slots to spare, and the next block in sequence finds most of its input cached.
    m_raw.resize(static_cast<std::size_t>(m_reach / kBlock + 4));
}

void StreamedTrack::renderRaw(std::int64_t index, Raw& into) const {
    const std::int64_t a = index * kBlock, b = a + kBlock;
    into.index = index;
    into.dry.assign(kBlock, 0.0f);
    into.reverb.assign(kBlock, 0.0f);
    into.echo.assign(kBlock, 0.0f);
    std::vector<float> voiceOut(kBlock);
    const auto& notes = m_song->notes;
    // A note that starts more than m_longest frames before the block has already ended, so the
    // search can begin there.
    auto first = std::lower_bound(notes.begin(), notes.end(), a - m_longest, [](const Note& n, std::int64_t f) { return n.start < f; });
    // Live voices are usable only when the previous call rendered the block just before this one;
    // after a jump they are ignored. They were saved in note order, so liveAt only moves forward.
    const bool resume = m_liveBlock == index;
    std::size_t liveAt = 0;
    std::vector<Live> next;
    for (auto it = first; it != notes.end() && it->start < b; ++it) {
        const auto i = static_cast<std::size_t>(it - notes.begin());
        if (it->start + m_noteLength[i] <= a) continue;
        const Instrument& inst = m_song->instruments[it->instrument];
        synth::Voice v;
        // a voice that sounded at the end of the previous block goes on where it stopped;
        // any other starts from its note-on, which gives the very same samples
        while (resume && liveAt < m_live.size() && m_live[liveAt].note < i) ++liveAt;
        if (resume && liveAt < m_live.size() && m_live[liveAt].note == i) {
            v = m_live[liveAt].voice;
        } else {
            v = synth::Voice(inst.patch, it->pitch, it->gate, it->velocity, it->seed);
            if (it->start < a) v.skip(a - it->start);
        }
        const std::int64_t offset = std::max<std::int64_t>(0, it->start - a);
        // The buffer is reused for each note. Samples before offset may be left over from another
        // note, but the mixing loop starts at offset and doesn't read them.
        std::fill(voiceOut.begin() + offset, voiceOut.end(), 0.0f);
        v.render(std::span<float>(voiceOut).subspan(static_cast<std::size_t>(offset)));
        for (std::int64_t k = offset; k < kBlock; ++k) {
            const float x = voiceOut[static_cast<std::size_t>(k)];
            into.dry[static_cast<std::size_t>(k)] += x * inst.level;
            into.reverb[static_cast<std::size_t>(k)] += x * inst.reverb;
            into.echo[static_cast<std::size_t>(k)] += x * inst.echo;
        }
        if (!v.finished()) next.push_back({i, v});
    }
    m_live = std::move(next);
    m_liveBlock = index + 1;
}

const StreamedTrack::Raw& StreamedTrack::raw(std::int64_t index) const {
    ++m_clock;
    for (Raw& r : m_raw)
        if (r.index == index) {
            r.used = m_clock;
            return r;
        }
    // Evicts the least recently used slot. Unfilled slots have used at 0, so they go first.
    Raw* victim = &m_raw.front();
    for (Raw& r : m_raw)
        if (r.used < victim->used) victim = &r;
    renderRaw(index, *victim);
    victim->used = m_clock;
    return *victim;
}

const std::vector<float>& StreamedTrack::block(std::int64_t index) const {
    for (const Out& o : m_out)
        if (o.index == index) return o.samples;
    // Replaces the block with the lower index: holding 7 and 8, a request for 9 drops 7.
    Out& o = m_out[0].index < m_out[1].index ? m_out[0] : m_out[1];
    const std::int64_t a = index * kBlock;
    const std::int64_t from = a - m_reach;
    // gather the two send buses over the reach of the taps, then mix
    m_scratch.assign(static_cast<std::size_t>(2 * (m_reach + kBlock)), 0.0f);
    float* rev = m_scratch.data();
    float* echo = m_scratch.data() + m_reach + kBlock;
    const std::int64_t firstBlock = from > 0 ? from / kBlock : 0;
    for (std::int64_t j = firstBlock; j <= index; ++j) {
        const Raw& r = raw(j);
        for (std::int64_t k = 0; k < kBlock; ++k) {
            const std::int64_t f = j * kBlock + k - from;
            // The first raw block can begin before the window. Near the start of the track, from
            // is negative and the part of the buses before frame 0 stays silent.
            if (f < 0) continue;
            rev[f] = r.reverb[static_cast<std::size_t>(k)];
            echo[f] = r.echo[static_cast<std::size_t>(k)];
        }
    }
    const Raw& here = raw(index);
    o.index = index;
    o.samples.resize(kBlock);
    const float master = m_song->master;
    for (std::int64_t k = 0; k < kBlock; ++k) {
        const std::int64_t f = k + m_reach;  // this sample's place in the gathered buses
        float wet = 0;
        // Each tap reads a 1-2-1 weighted average of three neighbouring samples, which softens the
        // high frequencies of the reverb.
        for (const auto& [d, g] : m_reverbTaps) wet += g * (0.25f * rev[f - d - 1] + 0.5f * rev[f - d] + 0.25f * rev[f - d + 1]);
        for (const auto& [d, g] : m_echoTaps) wet += g * echo[f - d];
        float x = (here.dry[static_cast<std::size_t>(k)] + wet) * master;
        if (a + k >= m_plan.frames) x = 0;
        o.samples[static_cast<std::size_t>(k)] = synth::softClip(x);
    }
    return o.samples;
}

void StreamedTrack::render(std::size_t start, std::span<float> out) const {
    const std::lock_guard lock(m_mutex);
    ensureSong();
    std::size_t done = 0;
    while (done < out.size()) {
        const auto at = static_cast<std::int64_t>(start + done);
        if (at >= m_plan.frames) {
            std::fill(out.begin() + static_cast<std::ptrdiff_t>(done), out.end(), 0.0f);
            return;
        }
        const std::int64_t index = at / kBlock;
        const std::int64_t offset = at - index * kBlock;
        // Stops at the block's edge: 500 samples from frame 8000 take 192 from block 0 and 308
        // from block 1.
        const std::size_t n = std::min<std::size_t>(out.size() - done, static_cast<std::size_t>(kBlock - offset));
        const auto& b = block(index);
        std::copy_n(b.begin() + offset, n, out.begin() + static_cast<std::ptrdiff_t>(done));
        done += n;
    }
}

eng::ClipPtr makeTrack(TrackPlan plan) {
    auto clip = std::make_shared<eng::AudioClip>();
    // The name and length must be read before the plan is moved into the track below.
    clip->name = plan.name;
    clip->sampleRate = static_cast<int>(synth::kRate);
    clip->frames = static_cast<std::size_t>(plan.frames);
    clip->samples = std::make_shared<StreamedTrack>(std::move(plan));
    return clip;
}

}  // namespace content::music
