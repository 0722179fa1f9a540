#include "platform/engine/component.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

namespace eng {

Component::~Component() = default;

Scene& Component::scene() const { return m_object->scene(); }
Engine& Component::engine() const { return scene().engine(); }
Time& Component::time() const { return engine().time(); }
Random& Component::random() const { return engine().random(); }

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_object && !m_object->destroyed() && m_object->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    if (on && m_object) m_object->scene().m_startsMayBeDue = true;
    if (!m_awoken || m_object->destroyed() || !m_object->activeInHierarchy()) return;
    if (on && !m_enableNotified) {
        m_enableNotified = true;
        onEnable();
    } else if (!on && m_enableNotified) {
        m_enableNotified = false;
        onDisable();
    }
}

void Component::startRoutine(Routine routine) {
    routine.resume();  // runs at once up to its first wait
    // A routine that hid or removed its own object in that first stretch has ended with it.
    if (routine.done() || m_object->destroyed() || !m_object->activeInHierarchy()) return;
    m_routines.push_back(std::move(routine));
    if (!m_timersListed) timersBegan();
}

void Component::stopAllRoutines() {
    if (m_tickingTimers) {
        // Called from a routine or a delayed call of this component (it hid its own object): the
        // running routine cannot be freed under itself, so the ones there are now are dropped
        // when the walk is over; the running one ends at its next wait.
        m_stopBelow = m_routines.size();
        return;
    }
    m_routines.clear();
}

std::size_t Component::routineCount() const {
    std::size_t n = 0;
    for (const auto& r : m_routines)
        if (!r.done()) ++n;
    return n;
}

Wait Component::waitSeconds(float seconds) const { return eng::waitSeconds(time(), seconds); }
Wait Component::waitRealtime(float seconds) const { return eng::waitRealtime(time(), seconds); }
Wait Component::nextFrame() const { return eng::nextFrame(time()); }

double Component::invokeTarget() const { return time().time(); }

void Component::timersBegan() { m_object->scene().listTimers(*this); }

void Component::tickTimers() {
    if (m_invokes.empty() && m_routines.empty()) return;
    m_tickingTimers = true;
    const double now = time().time() + 1e-6;
    // Due invokes fire in the order they were asked for; one a call asks for (even with no delay)
    // fires on a later frame, so a call that asks for itself again cannot hold the frame forever.
    const std::uint64_t askedBefore = m_invokesAsked;
    for (std::size_t i = 0; i < m_invokes.size();) {
        if (m_invokes[i].at <= now && m_invokes[i].asked < askedBefore) {
            const Invocation due = m_invokes[i];
            m_invokes.erase(m_invokes.begin() + static_cast<std::ptrdiff_t>(i));
            due.call(*this, due.key);
            if (m_object->destroyed()) break;
        } else {
            ++i;
        }
    }
    if (!m_object->destroyed() && m_object->activeInHierarchy()) {
        const std::size_t n = m_routines.size();  // routines started now wait for the next frame
        for (std::size_t i = 0; i < n && i < m_routines.size(); ++i) {
            if (i < m_stopBelow) continue;  // stopped by the routine before it
            // Resumed outside the list: a routine that starts others grows the list under it.
            Routine r = std::move(m_routines[i]);
            r.tick(time());
            m_routines[i] = std::move(r);
        }
    }
    m_tickingTimers = false;
    if (m_stopBelow > 0) {
        m_routines.erase(m_routines.begin(), m_routines.begin() + static_cast<std::ptrdiff_t>(m_stopBelow));
        m_stopBelow = 0;
    }
    std::erase_if(m_routines, [](const Routine& r) { return r.done(); });
}

}  // namespace eng
