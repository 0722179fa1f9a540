#pragma once
// Runs the game binary (or any program) as a child process with its own environment and captures
// what it prints; starts a private X server for the tests that need a window.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct Result {
    int code = -1;  // the exit code; -1 if it was killed or timed out
    std::string out;
    std::string err;
    bool timedOut = false;
};

// Environment changes: a value sets the variable, nullopt removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

// A headless child: no display to open, and a sound device that plays nowhere.
EnvChanges noDisplay();

// How many lines of a text file hold `needle`; 0 for a file that is not there.
int countLines(const std::string& path, const std::string& needle);

Result run(const std::string& program, const std::vector<std::string>& args, const EnvChanges& env = {},
           int timeoutSeconds = 120);

class TempDir;

// A program started in the background; killed (SIGKILL) when the value goes, if still running.
class Child {
public:
    Child(const std::string& program, const std::vector<std::string>& args, const EnvChanges& env = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    bool running();
    std::string err() const;  // what it printed to stderr so far
    // Until it ends; killed after the timeout (then timedOut, code -1).
    Result wait(int timeoutSeconds = 120);
    void kill();  // SIGKILL, and reaps it

private:
    std::unique_ptr<TempDir> m_io;
    int m_pid = -1;
    int m_status = 0;
};

// A fresh folder under the system's temporary folder, removed when the value goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    void write(const std::string& name, const std::string& text) const;

private:
    std::string m_path;
};

// An Xvfb server on a display number it picks itself; stopped when the value goes.
class VirtualDisplay {
public:
    // The path of Xvfb, or empty if it is not installed.
    static std::string findServer();
    explicit VirtualDisplay(const std::string& server);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    bool ready() const { return !m_display.empty(); }
    const std::string& display() const { return m_display; }  // ":N"
    const std::string& error() const { return m_error; }

private:
    int m_pid = -1;
    std::string m_display;
    std::string m_error;
};

}  // namespace e2e
