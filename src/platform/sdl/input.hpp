#pragma once
// Input as the game sees it, whatever sent it: the window's mouse, touch, keys and gamepads, or a
// script. Events are plain values; InputRouter hands them to the scene's UI model.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.hpp"

namespace eng {
class Scene;
}

namespace sdl {

inline constexpr std::string_view kThrust = "thrust";
inline constexpr std::string_view kPause = "pause";

// What holds an action down, so that two keys held together let go only when both are up.
enum class Holder { None, KeySpace, KeyUp, KeyEscape, PadA, PadStart, Script };

struct InputEvent {
    enum class Type {
        PointerDown,       // point: reference layout
        PointerUp,
        ActionDown,        // value: the action; holder: what holds it
        ActionUp,
        Text,              // value: UTF-8 typed text
        Backspace,
        Submit,            // Return: the focused field ends its edit
        FocusLost,         // the window lost focus, or the app goes to the background
        FocusGained,       // back in front: the clock starts again from now
        ToggleFullscreen,
        ToggleStats,       // F3: the frame rate on screen
        Quit,
    };
    Type type = Type::Quit;
    eng::Vec2 point;
    std::string value;
    Holder holder = Holder::None;
    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// The keys the game knows by name (scripts say "key space"): space, up, escape, f3, f11, return,
// backspace.
enum class Key { Space, Up, Escape, F3, F11, Return, Backspace };
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

// What a key does going down or up; a key that does nothing on that edge gives no event.
std::optional<InputEvent> keyEvent(Key key, bool down);

// Applies events to the current scene. Pointer events go to the widget under the point; actions
// press the controls bound to them; focus loss lets go of everything held and tells the scene's
// focus listeners (the run pauses). The window-level events (fullscreen, quit, focus gained) are
// the app's and pass through untouched.
class InputRouter {
public:
    // Returns true if the event was for the scene, false if the app must handle it.
    bool apply(const InputEvent& event, eng::Scene& scene);

    // Forgets what is held, without telling the scene (a new scene was loaded).
    void reset() { m_held.clear(); }
    bool held(std::string_view action) const;
    // The player has left (a lost focus) and not come back yet: a scene loaded meanwhile must hear
    // it as it starts.
    bool away() const { return m_away; }

private:
    std::map<std::string, std::set<Holder>, std::less<>> m_held;
    bool m_away = false;
};

}  // namespace sdl
