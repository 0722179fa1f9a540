#include "app/script_player.hpp"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

#include <sys/stat.h>

namespace app {

namespace {

// Waits that land within this of a frame count as reached: 60 frames of 1/60 s are one second.
constexpr double kTimeTolerance = 1e-6;

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The line without its comment: '#' first on the line or after a blank.
std::string_view uncomment(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(s[i - 1])))) return s.substr(0, i);
    return s;
}

bool endsWithPng(std::string_view s) {
    if (s.size() < 5) return false;
    std::string tail(s.substr(s.size() - 4));
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

// A number of seconds, 0 or more, and nothing after it.
bool readSeconds(std::string_view s, double& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out) && out >= 0;
}

// A message quotes at most this much of a line, so a huge one-line file is not echoed whole.
constexpr std::size_t kQuotedLine = 120;

// The length of the UTF-8 character that starts `s`, or 0 when it starts with no whole character.
std::size_t characterLength(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b = byte(0);
    const std::size_t n = b >= 0xf0 && b <= 0xf4 ? 4 : b >= 0xe0 ? 3 : b >= 0xc2 && b < 0xe0 ? 2 : 0;
    if (n == 0 || s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((byte(i) & 0xc0) != 0x80) return 0;
    return n;
}

// A part of a line as a message shows it: printable text and whole characters of any alphabet as
// they are; a byte the terminal would take as a control, or one that is no character, as \xNN.
// What is shown stops before it would pass `limit` bytes; `taken` says how much of `text` it shows.
std::string printable(std::string_view text, std::size_t limit, std::size_t& taken) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        const std::size_t n = b >= 0x80 ? characterLength(text.substr(i)) : (b >= 0x20 && b != 0x7f ? 1 : 0);
        if (out.size() + (n == 0 ? 4 : n) > limit) break;
        if (n == 0) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xf];
            ++i;
        } else {
            out += text.substr(i, n);
            i += n;
        }
    }
    taken = i;
    return out;
}

// At most kQuotedLine bytes of the line as shown: a line of escaped bytes is cut as short as a
// line of letters, so a message stays a few lines long whatever the script holds.
std::string quoted(std::string_view line) {
    std::size_t taken = 0;
    std::string shown = printable(line, kQuotedLine, taken);
    if (taken == line.size()) return shown;
    return shown + " ... (" + std::to_string(line.size()) + " characters)";
}

}  // namespace

std::string ScriptError::message() const {
    if (line == 0) return file + ": " + reason;
    return file + ":" + std::to_string(line) + ": " + reason + "\n    " + app::quoted(text);
}

ScriptOrError parseScript(std::string_view source, std::string file) {
    Script script;
    script.file = file;
    int number = 0;
    std::size_t at = 0;
    // An editor may begin the file with a byte order mark; it is no part of the first line.
    if (source.starts_with("\xef\xbb\xbf")) at = 3;
    while (at <= source.size()) {
        std::size_t end = source.find('\n', at);
        if (end == std::string_view::npos) end = source.size();
        std::string_view raw = source.substr(at, end - at);
        at = end + 1;
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string_view line = trim(uncomment(raw));
        if (line.empty()) {
            if (end == source.size()) break;
            continue;
        }

        const std::size_t gap = line.find_first_of(" \t");
        const std::string_view word = line.substr(0, gap);
        const std::string_view rest = gap == std::string_view::npos ? std::string_view{} : trim(line.substr(gap));
        auto fail = [&](std::string reason) -> ScriptOrError {
            return ScriptError{file, number, std::string(trim(raw)), std::move(reason)};
        };

        ScriptCommand c;
        c.line = number;
        c.text = std::string(line);
        if (word == "wait") {
            double s = 0;
            if (!readSeconds(rest, s))
                return fail("wait needs a number of seconds, 0 or more (wait 1.5)");
            c.op = ScriptCommand::Op::Wait;
            c.seconds = s;
        } else if (word == "press") {
            if (rest.empty()) return fail("press needs the name of a control (press StartGame)");
            c.op = ScriptCommand::Op::Press;
            c.name = std::string(rest);
        } else if (word == "hold" || word == "release") {
            if (rest != sdl::kThrust) return fail(std::string(word) + " works on the thrust only (" + std::string(word) + " thrust)");
            c.op = word == "hold" ? ScriptCommand::Op::Hold : ScriptCommand::Op::Release;
            c.name = std::string(rest);
        } else if (word == "key") {
            const auto key = sdl::keyFromName(rest);
            if (!key) return fail("unknown key \"" + app::quoted(rest) + "\" (space, up, escape, f3, f11, return, backspace)");
            c.op = ScriptCommand::Op::Key;
            c.key = *key;
            c.name = std::string(rest);
        } else if (word == "screenshot") {
            if (!endsWithPng(rest)) return fail("screenshot needs a file name ending in .png");
            c.op = ScriptCommand::Op::Screenshot;
            c.name = std::string(rest);
        } else if (word == "mark") {
            if (rest.empty() || rest.find_first_of(" \t") != std::string_view::npos)
                return fail("mark needs one word, the name of what the next frames show (mark busy)");
            c.op = ScriptCommand::Op::Mark;
            c.name = std::string(rest);
        } else if (word == "wait-shown" || word == "wait-hidden") {
            const std::size_t split = rest.find_first_of(" \t");
            const std::string_view limit = rest.substr(0, split);
            const std::string_view object = split == std::string_view::npos ? std::string_view{} : trim(rest.substr(split));
            double s = 0;
            if (!readSeconds(limit, s) || object.empty())
                return fail(std::string(word) + " needs the most seconds to wait, 0 or more, and an object's name (" +
                            std::string(word) + " 90 SuperEffectObj)");
            c.op = word == "wait-shown" ? ScriptCommand::Op::WaitShown : ScriptCommand::Op::WaitHidden;
            c.seconds = s;
            c.name = std::string(object);
        } else if (word == "quit") {
            if (!rest.empty()) return fail("quit takes nothing after it");
            c.op = ScriptCommand::Op::Quit;
        } else {
            return fail("unknown command \"" + app::quoted(word) +
                        "\" (wait, press, hold, release, key, screenshot, mark, wait-shown, wait-hidden, quit)");
        }
        script.commands.push_back(std::move(c));
        if (end == source.size()) break;
    }
    return script;
}

ScriptOrError loadScript(const std::string& path) {
    // Only a regular file: a folder, a pipe or a device such as /dev/zero is refused before reading.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return ScriptError{path, 0, {}, "cannot read the script (" + std::generic_category().message(errno) + ")"};
    if (!S_ISREG(st.st_mode)) return ScriptError{path, 0, {}, "the script must be a regular file"};
    auto tooLarge = [&] {
        return ScriptError{path, 0, {}, "the script is larger than " + std::to_string(kMaxScriptBytes / 1024) + " KiB"};
    };
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxScriptBytes) return tooLarge();
    std::ifstream f(path, std::ios::binary);
    if (!f) return ScriptError{path, 0, {}, "cannot read the script"};
    // Read one byte past the bound, in case the file grew since it was measured.
    std::string all(kMaxScriptBytes + 1, '\0');
    f.read(all.data(), static_cast<std::streamsize>(all.size()));
    if (f.bad()) return ScriptError{path, 0, {}, "cannot read the script"};
    all.resize(static_cast<std::size_t>(f.gcount()));
    if (all.size() > kMaxScriptBytes) return tooLarge();
    return parseScript(all, path);
}

void ScriptPlayer::update(double elapsed, ScriptHost& host) {
    while (!finished() && !failed()) {
        if (elapsed + kTimeTolerance < m_due) return;
        const ScriptCommand& c = m_script.commands[m_next];
        using Op = ScriptCommand::Op;
        if (c.op == Op::WaitShown || c.op == Op::WaitHidden) {
            // Asked again every frame until the scene shows what the line waits for.
            if (host.shown(c.name) == (c.op == Op::WaitShown)) {
                m_giveUp = -1;
                ++m_next;
                continue;
            }
            if (m_giveUp < 0) m_giveUp = elapsed + c.seconds;
            if (elapsed + kTimeTolerance >= m_giveUp)
                m_failure = m_script.file + ":" + std::to_string(c.line) + ": " + app::quoted(c.text) + ": still " +
                            (c.op == Op::WaitShown ? "not shown" : "shown") + " when the time was up";
            return;
        }
        ++m_next;
        switch (c.op) {
            case Op::Wait: m_due = elapsed + c.seconds; break;
            case Op::Press: {
                std::string why;
                if (!host.press(c.name, why))
                    m_failure = m_script.file + ":" + std::to_string(c.line) + ": press " + app::quoted(c.name) + ": " + why;
                break;
            }
            case Op::Hold: host.hold(c.name); break;
            case Op::Release: host.release(c.name); break;
            case Op::Key: host.key(c.key); break;
            case Op::Screenshot:
                // Nothing after it may change the frame the shot is taken of.
                host.screenshot(c.name);
                return;
            case Op::Mark: host.mark(c.name); break;
            case Op::WaitShown:
            case Op::WaitHidden: break;  // above
            case Op::Quit:
                host.quit();
                m_next = m_script.commands.size();
                break;
        }
    }
}

}  // namespace app
