#pragma once
// Frame time for one engine. The time scale is 1 or 0: at 0 the scaled frame time, fixed steps,
// delayed calls and scaled waits stand still, while unscaled time and realtime waits go on.
#include <cstdint>

namespace eng {

class Time {
public:
    static constexpr float kFixedStep = 0.02f;  // seconds of scaled time per physics step
    static constexpr float kMaxFrame = 0.1f;    // a longer stall is cut to this, so it is not a leap
    static constexpr int kMaxStepsPerFrame = 8;

    float delta() const { return m_inFixedStep ? kFixedStep * m_scale : m_delta; }  // scaled
    float unscaledDelta() const { return m_unscaledDelta; }
    float fixedDelta() const { return kFixedStep; }
    double time() const { return m_time; }          // scaled seconds since the engine began
    double realtime() const { return m_realtime; }  // unscaled seconds since the engine began
    std::uint64_t frameCount() const { return m_frame; }

    float timeScale() const { return m_scale; }
    void setTimeScale(float scale) { m_scale = scale < 0 ? 0 : scale; }

    // Starts a frame of the given real length; returns how many fixed steps it owes.
    int beginFrame(float realSeconds);
    void setInFixedStep(bool on) { m_inFixedStep = on; }

private:
    float m_scale = 1;
    float m_delta = 0;
    float m_unscaledDelta = 0;
    double m_time = 0;
    double m_realtime = 0;
    double m_accumulator = 0;
    std::uint64_t m_frame = 0;
    bool m_inFixedStep = false;
};

}  // namespace eng
