/*
 * Checks an address, then either hands it to xdg-open as a child process or just records it. Both
 * browsers pass the same check before they use the address. Nothing waits for a launcher to end,
 * so its process id is kept until a later open() or the destructor collects it.
 */
#include "platform/services/browser.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>

#include "platform/engine/log.hpp"

extern char** environ;

namespace services {

bool isWebAddress(std::string_view url) {
    auto hasScheme = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        }
        return true;
    };
    if (!hasScheme("http://") && !hasScheme("https://")) return false;
    for (char c : url) {
        // As a signed char, a UTF-8 byte above 0x7f would be negative and be refused as a control
        // character.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool acceptWebAddress(std::string_view url) {
    if (isWebAddress(url)) return true;
    eng::log("browser: refused to open \"" + std::string(url.substr(0, 200)) + "\" (only http and https addresses are opened)");
    return false;
}

XdgBrowser::~XdgBrowser() { reapFinished(); }

void XdgBrowser::reapFinished() {
    // waitpid gives 0 while the launcher still runs; its pid means it has ended and -1 that there
    // is nothing left to wait for, so both are dropped.
    std::erase_if(m_running, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void XdgBrowser::open(std::string_view url) {
    m_lastStarted = false;
    reapFinished();
    if (!acceptWebAddress(url)) return;
    std::string program = "xdg-open";
    std::string address(url);
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, hence strerror(rc) and not errno.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        eng::log("browser: cannot start xdg-open (" + std::string(std::strerror(rc)) + "); open " + address + " by hand");
        return;
    }
    m_running.push_back(pid);
    m_lastStarted = true;
    eng::debug("browser: opening " + address);
}

void RecordingBrowser::open(std::string_view url) {
    if (!acceptWebAddress(url)) return;
    m_opened.emplace_back(url);
    eng::debug("browser: would open " + std::string(url));
}

}  // namespace services
