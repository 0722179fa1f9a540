#include "platform/engine/audio.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"

namespace eng {

void PcmSamples::render(std::size_t start, std::span<float> out) const {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t at = start + i;
        out[i] = at < m_samples.size() ? m_samples[at] : 0.0f;
    }
}

ClipPtr makePcmClip(std::string name, std::vector<float> samples, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->frames = samples.size();
    clip->samples = std::make_shared<PcmSamples>(std::move(samples));
    return clip;
}

AudioSystem::AudioSystem() : m_backend(&m_silent) {}

void AudioSystem::setBackend(AudioBackend* backend) {
    AudioBackend* next = backend ? backend : &m_silent;
    if (next == m_backend) {
        m_backend->setGlobalPause(m_paused);
        return;
    }
    next->setGlobalPause(m_paused);
    // What plays (or is paused) carries on in the new backend from where the model has it; the old
    // one lets go of its voices.
    for (AudioSource* s : m_sources) {
        if (s->m_state == AudioSource::State::Stopped || !s->clip) continue;
        m_backend->stop(s->m_voice);
        next->play(s->m_voice, s->clip, static_cast<float>(s->m_position), s->volume, s->loop);
        if (s->m_state == AudioSource::State::Paused) next->pause(s->m_voice);
    }
    m_backend = next;
}

void AudioSystem::setPaused(bool paused) {
    m_paused = paused;
    m_backend->setGlobalPause(paused);
}

void AudioSystem::update(float realSeconds) {
    if (m_paused) return;
    // A sum of float frame times can fall a hair short of the clip's length; the tolerance (the
    // same as the routines' waits) ends a clip on the frame its length has played, not one later.
    constexpr double kTolerance = 1e-6;
    for (AudioSource* s : m_sources) {
        if (s->m_state != AudioSource::State::Playing || !s->clip) continue;
        s->m_position += realSeconds;
        const double length = s->clip->length();
        if (s->m_position + kTolerance >= length) {
            if (s->loop && length > 0) {
                while (s->m_position + kTolerance >= length) s->m_position -= length;
                s->m_position = std::max(s->m_position, 0.0);
            } else {
                s->m_state = AudioSource::State::Stopped;
                s->m_position = 0;
                m_backend->stop(s->m_voice);
            }
        }
    }
}

VoiceId AudioSystem::attach(AudioSource* source) {
    m_sources.push_back(source);
    return m_nextVoice++;
}

void AudioSystem::detach(AudioSource* source) {
    m_backend->stop(source->m_voice);
    std::erase(m_sources, source);
}

AudioSource::~AudioSource() {
    // A source played while its object was never shown got no onDestroy; it still lets go here.
    if (m_system) m_system->detach(this);
}

void AudioSource::awake() {
    if (m_system) return;  // played before its object was first shown: already attached
    m_system = &engine().audio();
    m_voice = m_system->attach(this);
}

void AudioSource::onDestroy() {
    if (m_system) m_system->detach(this);
    m_system = nullptr;
}

void AudioSource::play() {
    if (!m_system) awake();
    m_position = 0;
    if (!clip || clip->frames == 0) {
        m_state = State::Stopped;
        return;
    }
    m_state = State::Playing;
    m_system->backend().play(m_voice, clip, 0, volume, loop);
}

void AudioSource::stop() {
    if (m_state == State::Stopped) return;
    m_state = State::Stopped;
    m_position = 0;
    if (m_system) m_system->backend().stop(m_voice);
}

void AudioSource::pause() {
    if (m_state != State::Playing) return;
    m_state = State::Paused;
    if (m_system) m_system->backend().pause(m_voice);
}

void AudioSource::unPause() {
    if (m_state != State::Paused) return;
    m_state = State::Playing;
    if (m_system) m_system->backend().resume(m_voice);
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (m_system) m_system->backend().setVolume(m_voice, v);
}

}  // namespace eng
