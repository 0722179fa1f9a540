#include "platform/engine/animator.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"

namespace eng {

void Animator::addState(AnimationClip c) {
    if (m_default.empty()) m_default = c.state;
    m_clips.push_back(std::move(c));
    m_currentFound = false;
}

void Animator::addTrigger(std::string trigger, std::string state) {
    m_triggers.emplace_back(std::move(trigger), std::move(state));
}

const AnimationClip* Animator::clip(const std::string& state) const {
    for (const auto& c : m_clips)
        if (c.state == state) return &c;
    return nullptr;
}

const AnimationClip* Animator::currentClip() {
    if (!m_currentFound) {
        const AnimationClip* c = clip(m_current);
        m_currentAt = c ? c - m_clips.data() : -1;
        m_currentFound = true;
    }
    return m_currentAt < 0 ? nullptr : &m_clips[static_cast<std::size_t>(m_currentAt)];
}

void Animator::setTrigger(const std::string& trigger) {
    bool counted = false;
    for (auto& [name, n] : m_fired)
        if (name == trigger) {
            ++n;
            counted = true;
        }
    if (!counted) m_fired.emplace_back(trigger, 1);
    for (const auto& [name, state] : m_triggers)
        if (name == trigger) {
            play(state);
            return;
        }
}

int Animator::triggerCount(const std::string& trigger) const {
    for (const auto& [name, n] : m_fired)
        if (name == trigger) return n;
    return 0;
}

void Animator::play(const std::string& state) {
    m_current = state;
    m_currentFound = false;
    m_time = 0;
    if (const AnimationClip* c = clip(state); c && c->sample) c->sample(gameObject(), 0);
}

void Animator::onEnable() {
    if (!m_default.empty()) play(m_default);
}

void Animator::update() {
    if (held) return;
    const AnimationClip* c = currentClip();
    if (!c) return;
    const float dt = c->unscaledTime ? time().unscaledDelta() : time().delta();
    if (dt <= 0) return;
    if (!c->loop && c->length > 0 && m_time >= c->length) return;  // ended: holds its last pose
    const double before = m_time;
    m_time += dt;
    // Events between the last frame and this one fire in clip order; one may change the state
    // (which is read before the first of them fires: most frames fire none).
    std::string state;
    bool stateRead = false;
    for (const auto& [at, fire] : c->events) {
        if (at >= before && at < m_time && fire) {
            if (!stateRead) state = m_current, stateRead = true;
            fire();
            if (m_current != state || !isActiveAndEnabled()) return;
        }
    }
    // A sum of float frame times can fall a hair short of the length; the tolerance (the same as
    // the routines' waits) ends a clip on the frame its length has played, not one later.
    constexpr double kTolerance = 1e-6;
    if (c->length <= 0 || m_time + kTolerance < c->length) {
        if (c->sample) c->sample(gameObject(), c->length > 0 ? static_cast<float>(m_time / c->length) : 1);
        return;
    }
    if (c->loop) {
        while (m_time + kTolerance >= c->length) m_time -= c->length;
        m_time = std::max(m_time, 0.0);
        if (c->sample) c->sample(gameObject(), static_cast<float>(m_time / c->length));
        if (c->onEnd) c->onEnd();
        return;
    }
    m_time = c->length;
    if (c->sample) c->sample(gameObject(), 1);
    const std::string next = c->next;
    auto onEnd = c->onEnd;  // the end event may change state or hide the object
    if (!next.empty()) play(next);
    if (onEnd) onEnd();
}

}  // namespace eng
