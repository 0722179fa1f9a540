#pragma once
// The game's own figures (--stats and the F3 overlay): how long the launch took to the first drawn
// frame, and the frame times split by what was on screen. Times are the real clock, so a run with
// vsync on shows the display's rate and a run with --no-vsync shows the work.
#include <chrono>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace app {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    // With `keepAll` every frame time is kept for the report; without, only the overlay's last second.
    FrameStats(Clock::time_point launched, bool keepAll) : m_launched(launched), m_keepAll(keepAll) {}

    // The first frame has been drawn (presented in a window); later calls change nothing. True
    // on the first call.
    bool firstFrameShown(Clock::time_point at);
    double firstFrameSeconds() const { return m_firstFrame; }  // -1 until then
    // One frame of `seconds`, counted under `section` (the scene's name, or "scene/mark").
    void frame(const std::string& section, double seconds);

    // "first_frame_s=…" and one line per section with its frame count, median, 99th percentile and
    // worst, in the order the sections were first seen.
    std::string report() const;

    // The overlay's text: frames per second and the mean frame time over about the last second.
    std::string overlay() const;

private:
    Clock::time_point m_launched;
    bool m_keepAll;
    double m_firstFrame = -1;
    std::map<std::string, std::vector<float>> m_sections;
    std::vector<std::string> m_order;
    std::deque<double> m_recent;  // the last second or so of frame times, oldest first
    double m_recentSum = 0;
};

}  // namespace app
