#include "platform/engine/routine.hpp"

#include "platform/engine/time.hpp"

namespace eng {

namespace {
// Waits end on the first frame whose clock has reached the target; the tolerance absorbs the
// rounding of sums of 1/60 s.
constexpr double kTolerance = 1e-6;
}  // namespace

bool Routine::tick(const Time& time) {
    if (done()) return false;
    const WaitState& w = m_handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
        case WaitKind::None: ready = true; break;
        case WaitKind::Scaled: ready = time.time() + kTolerance >= w.until; break;
        case WaitKind::Realtime: ready = time.realtime() + kTolerance >= w.until; break;
        case WaitKind::NextFrame: ready = time.frameCount() > w.afterFrame; break;
    }
    if (ready) {
        m_handle.promise().wait = {};
        m_handle.resume();
    }
    return !done();
}

Wait waitSeconds(const Time& time, float seconds) {
    return {{WaitKind::Scaled, time.time() + seconds, 0}};
}

Wait waitRealtime(const Time& time, float seconds) {
    return {{WaitKind::Realtime, time.realtime() + seconds, 0}};
}

Wait nextFrame(const Time& time) { return {{WaitKind::NextFrame, 0, time.frameCount()}}; }

}  // namespace eng
