#include "platform/sdl/mixer.hpp"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {
constexpr std::size_t kScratchFrames = 8192;
constexpr double kFadeSeconds = 0.005;  // short enough to keep a pause crisp, long enough for no click
constexpr double kLimiterHoldSeconds = 0.05;      // longer than the slowest wave heard, so a tone keeps one gain
constexpr double kLimiterReleaseSeconds = 0.15;   // how fast the level comes back after a loud moment
}  // namespace

Mixer::Mixer(int sampleRate)
    : m_rate(sampleRate > 0 ? sampleRate : 44100),
      m_fadeFrames(std::max<std::size_t>(1, static_cast<std::size_t>(kFadeSeconds * m_rate))),
      m_peakHoldFrames(static_cast<std::size_t>(kLimiterHoldSeconds * m_rate)),
      m_peakFall(static_cast<float>(std::exp(-1.0 / (kLimiterReleaseSeconds * m_rate)))) {
    m_scratch.resize(kScratchFrames);
}

void Mixer::fadeOut(const Voice& v) {
    if (v.paused || m_globalPause || m_tailCount == m_tails.size()) return;  // silent already, or no room
    m_tails[m_tailCount++] = {v, m_fadeFrames};
}

void Mixer::play(eng::VoiceId id, const eng::ClipPtr& clip, float fromSeconds, float volume, bool loop) {
    if (!clip || !clip->samples || clip->frames == 0) {
        m_voices.erase(id);
        return;
    }
    if (auto it = m_voices.find(id); it != m_voices.end()) fadeOut(it->second);  // a voice started again
    Voice& v = m_voices[id];
    v.clip = clip;
    v.fadeIn = 0;
    v.position = std::max(0.0, static_cast<double>(fromSeconds) * clip->sampleRate);
    v.volume = volume;
    v.loop = loop;
    v.paused = false;
}

void Mixer::stop(eng::VoiceId id) {
    if (auto it = m_voices.find(id); it != m_voices.end()) {
        fadeOut(it->second);
        m_voices.erase(it);
    }
}

void Mixer::pause(eng::VoiceId id) {
    if (auto it = m_voices.find(id); it != m_voices.end()) {
        fadeOut(it->second);
        it->second.paused = true;
    }
}

void Mixer::resume(eng::VoiceId id) {
    if (auto it = m_voices.find(id); it != m_voices.end() && it->second.paused) {
        it->second.paused = false;
        it->second.fadeIn = m_fadeFrames;
    }
}

void Mixer::setGlobalPause(bool paused) {
    if (paused == m_globalPause) return;
    if (paused)
        for (const auto& [id, v] : m_voices) fadeOut(v);
    else
        for (auto& [id, v] : m_voices) v.fadeIn = m_fadeFrames;
    m_globalPause = paused;
}

void Mixer::setVolume(eng::VoiceId id, float volume) {
    if (auto it = m_voices.find(id); it != m_voices.end()) it->second.volume = volume;
}

Mixer::VoiceState Mixer::voice(eng::VoiceId id) const {
    auto it = m_voices.find(id);
    if (it == m_voices.end()) return {};
    const Voice& v = it->second;
    return {true, v.paused, v.position / v.clip->sampleRate};
}

void Mixer::mix(std::span<float> stereo) {
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    const std::size_t frames = stereo.size() / 2;
    const auto fade = static_cast<float>(m_fadeFrames);
    // Tails first: they sound under the global pause too, which is what they are for.
    for (std::size_t t = 0; t < m_tailCount;) {
        Tail& tail = m_tails[t];
        const std::size_t n = std::min(frames, tail.left);
        const std::size_t left = tail.left;
        render(tail.voice, stereo.data(), n, [&](std::size_t i) { return static_cast<float>(left - i) / fade; });
        tail.left -= n;
        if (tail.left == 0) {
            m_tails[t] = m_tails[--m_tailCount];
            m_tails[m_tailCount].voice.clip.reset();
        } else
            ++t;
    }
    if (!m_globalPause) {
        for (auto& [id, v] : m_voices) {
            if (v.paused) continue;
            const std::size_t in = v.fadeIn;
            render(v, stereo.data(), frames,
                   [&](std::size_t i) { return i < in ? static_cast<float>(fade - static_cast<float>(in - i)) / fade : 1.0f; });
            v.fadeIn = in > frames ? in - frames : 0;
        }
    }
    limit(stereo);
}

// The followed level never lies below the frame's own, so a frame times 1 / level stays within
// full scale. It is held for a while after each peak, so a loud tone keeps one gain over its whole
// wave instead of having its tops flattened, then comes down by a tiny step per frame, so the gain
// never clicks. Where the level jumps up the frame is set at full scale, which moves it by less
// than the sum itself moved. It is followed from full scale up only: below, the sum plays as it is.
void Mixer::limit(std::span<float> stereo) {
    float peak = m_peak;
    std::size_t hold = m_peakHold;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        const float level = std::max(std::abs(stereo[i]), std::abs(stereo[i + 1]));
        if (level >= peak) {
            peak = level;
            hold = m_peakHoldFrames;
        } else if (hold > 0) {
            --hold;
        } else {
            peak = std::max({peak * m_peakFall, level, 1.0f});
        }
        if (peak > 1) {
            const float gain = 1 / peak;
            stereo[i] = std::clamp(stereo[i] * gain, -1.0f, 1.0f);  // rounding never passes full scale either
            stereo[i + 1] = std::clamp(stereo[i + 1] * gain, -1.0f, 1.0f);
        }
    }
    m_peak = peak;
    m_peakHold = hold;
}

// Adds one voice, reading its clip in stretches and stepping at the clip's rate against the
// device's (linear between samples when they differ); a looping voice wraps to its start.
template <class Gain>
void Mixer::render(Voice& v, float* stereo, std::size_t frames, Gain gainAt) {
    const eng::AudioClip& clip = *v.clip;
    const double length = static_cast<double>(clip.frames);
    const double step = static_cast<double>(clip.sampleRate) / m_rate;
    std::size_t done = 0;
    while (done < frames) {
        if (v.position >= length) {
            if (!v.loop) {  // the rest is silence until the model stops the voice
                v.position += static_cast<double>(frames - done) * step;
                return;
            }
            v.position = std::fmod(v.position, length);
        }
        // As many output frames as fit before the clip's end and in the scratch buffer.
        const double left = (length - v.position) / step;
        std::size_t n = std::min(frames - done, static_cast<std::size_t>(std::ceil(left)));
        n = std::min(n, static_cast<std::size_t>(static_cast<double>(m_scratch.size() - 2) / step));
        n = std::max<std::size_t>(n, 1);
        const auto first = static_cast<std::size_t>(v.position);
        const std::size_t count = static_cast<std::size_t>(v.position + static_cast<double>(n - 1) * step) - first + 2;
        if (count > m_scratch.size()) m_scratch.resize(count);
        clip.samples->render(first, std::span<float>(m_scratch.data(), count));
        for (std::size_t i = 0; i < n; ++i) {
            const double p = v.position + static_cast<double>(i) * step - static_cast<double>(first);
            const auto i0 = static_cast<std::size_t>(p);
            const auto t = static_cast<float>(p - static_cast<double>(i0));
            const float s = (m_scratch[i0] + (m_scratch[i0 + 1] - m_scratch[i0]) * t) * v.volume * gainAt(done + i);
            stereo[2 * (done + i)] += s;
            stereo[2 * (done + i) + 1] += s;
        }
        v.position += static_cast<double>(n) * step;
        done += n;
    }
}

}  // namespace sdl
