#pragma once
// Scripts: input for the game, line by line, so tests, benchmarks and bug reports can play it.
//
//   wait SECONDS          the next line runs once this much game-frame time has passed
//   press NAME            touches the centre of the control on the object of that name (the rest
//                         of the line), as a finger would: a control that is hidden, cannot be
//                         used, or lies under a page or a dimming cover stops the script there
//   hold thrust           holds the thrust, as a held Space would
//   release thrust
//   key NAME              taps a key: space, up, escape, f11, return, backspace
//   screenshot FILE.png   writes the next drawn frame, as the lines before it left the game: the
//                         lines after it run from the frame after that one
//   mark NAME             --stats counts the frames from here on as "scene/NAME", until the
//                         scene changes or the next mark (so a measurement can name its part)
//   wait-shown S NAME     the next line runs once the object NAME is shown (it and every parent
//                         active): a part of the game that comes when it comes, as the super
//                         phase does; if it has not come within S seconds the script stops there
//   wait-hidden S NAME    the same, until no object of that name is shown
//   quit                  the game stops after this frame
//
// Blank lines are skipped; '#' starts a comment at the start of a line or after a space.
// Time is the game's frames: 1/60 s each when headless, the real clock in a window.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/sdl/input.hpp"

namespace app {

struct ScriptCommand {
    enum class Op { Wait, Press, Hold, Release, Key, Screenshot, Mark, WaitShown, WaitHidden, Quit };
    Op op = Op::Quit;
    double seconds = 0;  // wait; wait-shown and wait-hidden: how long at most
    std::string name;    // press, wait-shown, wait-hidden: the object; hold and release: the action;
                         // screenshot: the file; mark: its name
    sdl::Key key = sdl::Key::Space;
    int line = 0;        // in the file, from 1
    std::string text;    // the line as written
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

// A line that does not parse, or a file that cannot be read (line 0).
struct ScriptError {
    std::string file;
    int line = 0;
    std::string text;
    std::string reason;
    // "FILE:LINE: REASON" and the line itself on the next line.
    std::string message() const;
};

using ScriptOrError = std::variant<Script, ScriptError>;

// A script is a regular file of at most this many bytes.
inline constexpr std::size_t kMaxScriptBytes = 1024 * 1024;

// The whole script or its first bad line; a message quotes at most the start of a long line.
ScriptOrError parseScript(std::string_view source, std::string file);
ScriptOrError loadScript(const std::string& path);

// What a script acts on; the app implements it over the engine and the input router.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // False with the reason if there is no such control to click (missing, hidden, unusable, or
    // under something that would take a touch on its centre).
    virtual bool press(const std::string& name, std::string& why) = 0;
    virtual void hold(const std::string& action) = 0;
    virtual void release(const std::string& action) = 0;
    virtual void key(sdl::Key key) = 0;  // down now, up the next frame
    virtual void screenshot(const std::string& path) = 0;
    virtual void mark(const std::string& name) = 0;
    // Whether an object of that name is in the scene with it and every parent active.
    virtual bool shown(const std::string& name) = 0;
    virtual void quit() = 0;
    // Starts the game's random source again from `seed` (the autopilot, as it starts a run).
    virtual void reseed(std::uint64_t seed) = 0;
};

class ScriptPlayer {
public:
    explicit ScriptPlayer(Script script) : m_script(std::move(script)) {}

    // Runs every line due by `elapsed` seconds of frames since the game began, up to a wait that
    // is still running or a screenshot (the frame about to be drawn is the one the script saw
    // there). A press that finds nothing to click, or a wait-shown or wait-hidden that runs out,
    // stops the script: failed() says so.
    void update(double elapsed, ScriptHost& host);

    bool finished() const { return m_next >= m_script.commands.size(); }
    bool failed() const { return !m_failure.empty(); }
    const std::string& failure() const { return m_failure; }  // "FILE:LINE: press NAME: why"

private:
    Script m_script;
    std::size_t m_next = 0;
    double m_due = 0;
    double m_giveUp = -1;  // while a wait-shown or wait-hidden line is waiting: when it stops the script
    std::string m_failure;
};

}  // namespace app
