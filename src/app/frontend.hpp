#pragma once
// The two ways the game is played: headless (fixed 1/60 s frames as fast as it can, silent, drawn
// offscreen only when a screenshot is due) and in a window (the real clock, clamped; drawn every
// frame with vsync; sound on the device). Both feed the same input router and script player.
#include <functional>
#include <memory>

#include "app/autopilot.hpp"
#include "app/frame_stats.hpp"
#include "app/options.hpp"
#include "app/script_player.hpp"

namespace eng {
class Engine;
}

namespace app {

// Exit codes of a session.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;       // no window or font, a screenshot not written, the data folder in use, a bad configuration
constexpr int kExitBadScript = 2;    // a script line that does not parse (the game does not start)
constexpr int kExitScriptStopped = 3;  // a script pressed a control that is not there, or waited for an object in vain

struct Session {
    eng::Engine& engine;
    const Options& options;
    ScriptPlayer* script = nullptr;        // null: no script
    Autopilot* pilot = nullptr;            // null: nobody but the player plays
    std::function<void()> afterFrame;      // the outside services' pump
    FrameStats& stats;                     // every frame's time, under the section on screen
};

int playHeadless(Session& session);

// The windowed session a frame at a time, for a loop that is not ours: the browser calls step()
// once per animation frame. playWindowed() is this in a loop.
class WindowedPlay {
public:
    // Opens the window (the sound device, if there is one, opens once the first frame is shown); if
    // no window can be opened, says so in one line and returns null. With waitWhileAway, a step while the window is minimized
    // sleeps until something happens; the browser never sleeps inside a step.
    static std::unique_ptr<WindowedPlay> open(Session& session, bool waitWhileAway);
    WindowedPlay(const WindowedPlay&) = delete;
    WindowedPlay& operator=(const WindowedPlay&) = delete;
    ~WindowedPlay();

    // Input, one frame on the real clock (clamped), drawing. False once the session is over: the
    // game quit, the frames ran out or the script stopped.
    bool step();
    // Writes the --screenshot, if asked for; the session's exit code.
    int finish();

private:
    struct Impl;
    explicit WindowedPlay(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m;
};

// Opens the window and plays in it (the sound device, if there is one, opens once the first frame
// is shown); if no window can be opened, says so in one line and returns kExitFailed.
int playWindowed(Session& session);

}  // namespace app
