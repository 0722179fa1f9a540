#pragma once
// The system browser. Only http:// and https:// addresses are opened; anything else is refused
// with a log line.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "platform/services/services.hpp"

namespace services {

// True for an http:// or https:// address (scheme in any case) without spaces or control characters.
bool isWebAddress(std::string_view url);
// isWebAddress, with a log line for an address that is refused.
bool acceptWebAddress(std::string_view url);

// Opens addresses with xdg-open, started directly with the address as its one argument (never
// through a shell). A missing xdg-open is logged and the game goes on.
class XdgBrowser final : public Browser {
public:
    XdgBrowser() = default;
    ~XdgBrowser() override;
    XdgBrowser(const XdgBrowser&) = delete;
    XdgBrowser& operator=(const XdgBrowser&) = delete;

    void open(std::string_view url) override;
    // True when the last open() started xdg-open.
    bool lastOpenStarted() const { return m_lastStarted; }

private:
    void reapFinished();  // collects launchers that have ended, without waiting
    std::vector<pid_t> m_running;
    bool m_lastStarted = false;
};

// The headless twin: keeps and logs the addresses it is asked to open, and opens nothing.
class RecordingBrowser final : public Browser {
public:
    void open(std::string_view url) override;
    const std::vector<std::string>& opened() const { return m_opened; }

private:
    std::vector<std::string> m_opened;
};

}  // namespace services
