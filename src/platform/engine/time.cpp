#include "platform/engine/time.hpp"

#include <algorithm>

namespace eng {

int Time::beginFrame(float realSeconds) {
    const float real = std::clamp(realSeconds, 0.0f, kMaxFrame);
    ++m_frame;
    m_unscaledDelta = real;
    m_delta = real * m_scale;
    m_realtime += real;
    m_time += m_delta;
    m_accumulator += m_delta;
    int steps = 0;
    // A tiny tolerance keeps 1/60 s frames from drifting a step late through rounding.
    while (m_accumulator + 1e-7 >= kFixedStep && steps < kMaxStepsPerFrame) {
        m_accumulator -= kFixedStep;
        ++steps;
    }
    if (steps == kMaxStepsPerFrame) m_accumulator = std::min(m_accumulator, static_cast<double>(kFixedStep));
    if (m_accumulator < 0) m_accumulator = 0;
    return steps;
}

}  // namespace eng
