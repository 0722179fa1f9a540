/*
 * Lets tests work on real files and inspect what the game logs, leaving nothing behind. Both
 * classes tie a resource to a scope: one a unique temporary folder, the other the process-wide log
 * sink. A test therefore declares them before the object under test, so that they outlive it. The
 * two free functions move whole files as raw bytes, which lets a test plant a damaged file and
 * compare it exactly.
 */
#pragma once
// Test helpers: a scratch folder removed afterwards, and a capture of the game's log lines.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/log.hpp"

namespace testing_support {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "saucer-store-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs the string's own
        // buffer. On failure the path is empty.
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder() {
        // The overload with an error code does not throw on a failed removal, as a destructor must
        // not.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(std::string_view name) const { return (std::filesystem::path(m_path) / name).string(); }

private:
    std::string m_path;
};

class LogCapture {
public:
    LogCapture() {
        // The sink holds `this`, which is why the class cannot be copied.
        eng::setLogSink([this](std::string_view line) { m_lines.emplace_back(line); });
    }
    // Installs an empty sink, not the one that was there before, so captures do not nest.
    ~LogCapture() { eng::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    std::size_t count(std::string_view part) const {
        std::size_t n = 0;
        // Counts lines, not occurrences: a line that has the part twice adds 1.
        for (const auto& l : m_lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
};

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeAll(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
