/*
 * Turns named keys into input events and feeds events into a scene, keeping track of what holds
 * each action down. A key becomes an event in keyEvent, and InputRouter::apply either passes an
 * event to the scene's UI or returns false to leave it to the app. The state behind this is
 * m_held, a set of holders per action: the scene hears a press when the set gains its first holder
 * and a release when it loses its last.
 */
#include "platform/sdl/input.hpp"

#include <array>

#include "platform/engine/app_events.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"

namespace sdl {

namespace {
struct KeyRow {
    Key key;
    std::string_view name;
};
// A new Key needs a row here for both name lookups and a case in keyEvent.
constexpr std::array<KeyRow, 7> kKeys{{
    {Key::Space, "space"},
    {Key::Up, "up"},
    {Key::Escape, "escape"},
    {Key::F3, "f3"},
    {Key::F11, "f11"},
    {Key::Return, "return"},
    {Key::Backspace, "backspace"},
}};

InputEvent action(InputEvent::Type type, std::string_view name, Holder holder) {
    InputEvent e;
    e.type = type;
    e.value = std::string(name);
    e.holder = holder;
    return e;
}

InputEvent plain(InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    return e;
}
}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    for (const KeyRow& r : kKeys)
        if (r.name == name) return r.key;
    return std::nullopt;
}

std::string_view keyName(Key key) {
    for (const KeyRow& r : kKeys)
        if (r.key == key) return r.name;
    return "?";
}

// Space and Up give the same action under different holders, so the router can tell them apart.
// F3, F11, Return and Backspace act on the press alone.
std::optional<InputEvent> keyEvent(Key key, bool down) {
    using T = InputEvent::Type;
    const T edge = down ? T::ActionDown : T::ActionUp;
    switch (key) {
        case Key::Space: return action(edge, kThrust, Holder::KeySpace);
        case Key::Up: return action(edge, kThrust, Holder::KeyUp);
        case Key::Escape: return action(edge, kPause, Holder::KeyEscape);
        case Key::F3: return down ? std::optional(plain(T::ToggleStats)) : std::nullopt;
        case Key::F11: return down ? std::optional(plain(T::ToggleFullscreen)) : std::nullopt;
        case Key::Return: return down ? std::optional(plain(T::Submit)) : std::nullopt;
        case Key::Backspace: return down ? std::optional(plain(T::Backspace)) : std::nullopt;
    }
    return std::nullopt;
}

bool InputRouter::held(std::string_view action) const {
    auto it = m_held.find(action);
    // A released action keeps its entry with an empty set, so finding the entry is not enough.
    return it != m_held.end() && !it->second.empty();
}

bool InputRouter::apply(const InputEvent& e, eng::Scene& scene) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::PointerDown: eng::UiInput::pointerDown(scene, e.point); return true;
        case T::PointerUp: eng::UiInput::pointerUp(scene, e.point); return true;
        case T::ActionDown: {
            // A repeated press by the same holder changes nothing, as the set already has it. With
            // KeySpace and then KeyUp down, the scene hears the first press and the second
            // release.
            auto& holders = m_held[e.value];
            const bool first = holders.empty();
            holders.insert(e.holder);
            if (first) eng::UiInput::actionDown(scene, e.value);
            return true;
        }
        case T::ActionUp: {
            auto it = m_held.find(e.value);
            if (it == m_held.end() || it->second.erase(e.holder) == 0) return true;  // never went down here
            if (it->second.empty()) eng::UiInput::actionUp(scene, e.value);
            return true;
        }
        case T::Text: eng::UiInput::text(scene, e.value); return true;
        case T::Backspace: eng::UiInput::backspace(scene); return true;
        case T::Submit: eng::UiInput::submit(scene); return true;
        case T::FocusLost:
            // Nothing is held any more, here or in the scene, and the run pauses.
            m_held.clear();
            // Outlasts reset(), which clears the holders alone; FocusGained ends it.
            m_away = true;
            eng::notifyFocusLost(scene);
            return false;  // the app also stops its clock
        case T::FocusGained:
            m_away = false;
            return false;
        case T::ToggleFullscreen:
        case T::ToggleStats:
        case T::Quit: return false;
    }
    return false;
}

}  // namespace sdl
