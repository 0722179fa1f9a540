/*
 * Feeds each frame time to a short running window that the overlay averages and, when everything
 * is kept, to per-section lists that the report sorts for its percentiles.
 */
#include "app/frame_stats.hpp"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {
constexpr double kOverlaySpan = 1.0;  // seconds of frames the overlay averages

std::string line(const char* format, auto... values) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, values...);
    return buf;
}
}  // namespace

bool FrameStats::firstFrameShown(Clock::time_point at) {
    if (m_firstFrame >= 0) return false;
    m_firstFrame = std::chrono::duration<double>(at - m_launched).count();
    return true;
}

void FrameStats::frame(const std::string& section, double seconds) {
    if (m_keepAll) {
        auto [it, added] = m_sections.try_emplace(section);
        // The map orders sections by name, so the order of first sight is kept here.
        if (added) m_order.push_back(section);
        it->second.push_back(static_cast<float>(seconds));
    }

    m_recent.push_back(seconds);
    m_recentSum += seconds;
    // The oldest time goes only while the rest still fill the span: five frames of 0.25 s become
    // four. The newest stays even if it alone lasts 3 s.
    while (m_recent.size() > 1 && m_recentSum - m_recent.front() >= kOverlaySpan) {
        m_recentSum -= m_recent.front();
        m_recent.pop_front();
    }
}

std::string FrameStats::report() const {
    std::string out;
    if (m_firstFrame >= 0) out += line("saucer stats: first_frame_s=%.3f\n", m_firstFrame);
    for (const std::string& name : m_order) {
        std::vector<float> t = m_sections.at(name);
        std::sort(t.begin(), t.end());
        // A listed section has at least one time, so size minus one cannot wrap. With 200 frames
        // p99 reads index 198; with 10, index 9, the worst.
        auto us = [&](std::size_t i) { return static_cast<double>(t[std::min(i, t.size() - 1)]) * 1e6; };
        out += line("saucer stats: scene=%s frames=%zu median_us=%.1f p99_us=%.1f worst_us=%.1f\n", name.c_str(), t.size(),
                    us(t.size() / 2), us(t.size() * 99 / 100), us(t.size() - 1));
    }
    return out;
}

std::string FrameStats::overlay() const {
    if (m_recent.empty() || m_recentSum <= 0) return "-- fps";
    const double mean = m_recentSum / static_cast<double>(m_recent.size());
    return line("%.0f fps  %.2f ms", 1.0 / mean, mean * 1e3);
}

}  // namespace app
