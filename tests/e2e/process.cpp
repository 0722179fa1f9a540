/*
 * Each program is started by fork and exec, with stdout and stderr redirected to files in a
 * temporary folder owned by its Child. Waiting polls for the exit without blocking and reads the
 * files back once the process is gone. A process id above zero means a child not yet reaped. The
 * virtual display is started the same way, but reports its number through a pipe that the
 * constructor reads before it returns.
 */
#include "process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

EnvChanges noDisplay() {
    return {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"}};
}

int countLines(const std::string& path, const std::string& needle) {
    std::ifstream in(path);
    std::string line;
    // A line counts once, however often the text occurs in it.
    int n = 0;
    while (std::getline(in, line)) n += line.find(needle) != std::string::npos;
    return n;
}

namespace {
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The returned pointers point into `keep`, which must outlive the exec call. They are taken only
// after the last insertion, since growth could move the strings.
std::vector<char*> argvOf(const std::string& program, const std::vector<std::string>& args, std::vector<std::string>& keep) {
    keep.clear();
    keep.push_back(program);
    keep.insert(keep.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : keep) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}
}  // namespace

Child::Child(const std::string& program, const std::vector<std::string>& args, const EnvChanges& env)
    : m_io(std::make_unique<TempDir>()) {
    // Files, unlike pipes, never fill up and block the child, and err() can read them while it
    // runs.
    const std::string outPath = m_io->file("out"), errPath = m_io->file("err");
    std::vector<std::string> keep;
    std::vector<char*> argv = argvOf(program, args, keep);
    m_pid = fork();
    if (m_pid == 0) {
        for (const auto& [k, v] : env) {
            if (v) setenv(k.c_str(), v->c_str(), 1);
            else unsetenv(k.c_str());
        }
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execv(program.c_str(), argv.data());
        // Reached only if exec failed. _exit skips the exit handlers and stdio buffers copied from
        // the parent; wait() then reports code 127.
        _exit(127);
    }
}

Child::~Child() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

bool Child::running() {
    if (m_pid <= 0) return false;
    // With WNOHANG the result is 0 while the child runs. Success reaps it, so the status is kept
    // for wait() and the id is cleared, lest a later kill hit a reused id.
    if (waitpid(m_pid, &m_status, WNOHANG) != m_pid) return true;
    m_pid = -1;
    return false;
}

std::string Child::err() const { return slurp(m_io->file("err")); }

Result Child::wait(int timeoutSeconds) {
    Result r;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (running()) {
        if (std::chrono::steady_clock::now() > until) {
            kill();
            r.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ended by a signal has no exit code, so -1 stays.
    if (!r.timedOut && WIFEXITED(m_status)) r.code = WEXITSTATUS(m_status);
    r.out = slurp(m_io->file("out"));
    r.err = slurp(m_io->file("err"));
    return r;
}

void Child::kill() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    waitpid(m_pid, &m_status, 0);
    m_pid = -1;
}

Result run(const std::string& program, const std::vector<std::string>& args, const EnvChanges& env, int timeoutSeconds) {
    Child child(program, args, env);
    return child.wait(timeoutSeconds);
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "saucer-e2e-XXXXXX").string();
    // mkdtemp replaces the six X characters in place. On failure the path stays empty and the
    // destructor removes nothing.
    if (mkdtemp(pattern.data())) m_path = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
}

void TempDir::write(const std::string& name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary) << text;
}

std::string VirtualDisplay::findServer() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    // Searched last: a PATH of "/opt/bin" tries /opt/bin, then /usr/bin.
    dirs += ":/usr/bin";
    std::stringstream s(dirs);
    for (std::string dir; std::getline(s, dir, ':');) {
        const std::string candidate = dir + "/Xvfb";
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

VirtualDisplay::VirtualDisplay(const std::string& server) {
    // Xvfb picks a free display number and writes it to the pipe once it takes connections.
    int fds[2];
    if (pipe(fds) != 0) {
        m_error = "no pipe";
        return;
    }
    const std::string fd = std::to_string(fds[1]);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execl(server.c_str(), server.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's write end closed, read returns 0 when the server dies instead of waiting
    // out the deadline.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        m_error = "cannot start Xvfb";
        return;
    }
    // Set before the number is read, so the destructor stops the server even if none comes.
    m_pid = pid;
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The number may arrive in pieces: "9" then "9\n" gives ":99". The 200 ms poll lets the
    // deadline be checked while nothing arrives.
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
        if (poll(&p, 1, 200) <= 0) continue;
        char buf[32];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;  // Xvfb ended without a display
        number.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
    if (number.empty()) {
        m_error = "Xvfb gave no display number";
        return;
    }
    m_display = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (m_pid <= 0) return;
    // Unlike SIGKILL, SIGTERM lets the server remove its lock file and socket.
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
}

}  // namespace e2e
