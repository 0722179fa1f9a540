/*
 * Turns one SDL event at a time into the game's own input events, with positions mapped into
 * reference coordinates by the view. Small stateless helpers build the events, and the translator
 * picks the case and returns a list, empty when the event means nothing to the game. Between calls
 * it remembers which finger is pressing, so events must be passed in the order they came, through
 * one translator.
 */
#include "platform/sdl/sdl_events.hpp"

namespace sdl {

namespace {

// Keys that share a result, such as Return and the keypad's Enter, can't be told apart afterwards.
// A key without a mapping gives none, and the caller then drops both its press and its release.
std::optional<Key> keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_UP: return Key::Up;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back button
            return Key::Escape;
        case SDLK_F3: return Key::F3;
        case SDLK_F11: return Key::F11;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        default: return std::nullopt;
    }
}

InputEvent pointer(InputEvent::Type type, eng::Vec2 p) {
    InputEvent e;
    e.type = type;
    e.point = p;
    return e;
}

InputEvent plain(InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    return e;
}

InputEvent pad(bool down, std::string_view action, Holder holder) {
    InputEvent e;
    e.type = down ? InputEvent::Type::ActionDown : InputEvent::Type::ActionUp;
    e.value = std::string(action);
    e.holder = holder;
    return e;
}

}  // namespace

std::vector<InputEvent> EventTranslator::translate(const SDL_Event& ev, const ViewGeometry& view) {
    using T = InputEvent::Type;
    std::vector<InputEvent> out;
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report a touch as a mouse click under this id; letting it through would
            // press twice for one tap, as the finger cases below already handle it.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            const eng::Vec2 p = view.windowToReference({static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
            out.push_back(pointer(ev.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, p));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            // The mirror of the mouse check: a finger event that SDL made from the mouse has
            // already been handled as a click.
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const bool down = ev.type == SDL_FINGERDOWN;
            if (down) {
                if (m_fingerDown) break;  // a second finger while the first is down
                m_fingerDown = true;
                m_finger = ev.tfinger.fingerId;
            } else {
                // Only the finger that pressed may release. With finger 5 down, finger 7 landing
                // and lifting gives nothing, and lifting 5 gives the one PointerUp.
                if (!m_fingerDown || ev.tfinger.fingerId != m_finger) break;
                m_fingerDown = false;
            }
            // SDL gives finger positions as fractions of the window, not in its coordinates as for
            // the mouse, hence the other conversion.
            out.push_back(pointer(down ? T::PointerDown : T::PointerUp, view.touchToReference({ev.tfinger.x, ev.tfinger.y})));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const auto key = keyOf(ev.key.keysym.sym);
            if (!key) break;
            const bool down = ev.type == SDL_KEYDOWN;
            // Held keys repeat; only Backspace acts on each repeat.
            if (down && ev.key.repeat && *key != Key::Backspace) break;
            if (auto e = keyEvent(*key, down)) out.push_back(*e);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
            if (ev.cbutton.button == SDL_CONTROLLER_BUTTON_A) out.push_back(pad(down, kThrust, Holder::PadA));
            if (ev.cbutton.button == SDL_CONTROLLER_BUTTON_START) out.push_back(pad(down, kPause, Holder::PadStart));
            break;
        }
        case SDL_TEXTINPUT: {
            InputEvent e = plain(T::Text);
            e.value = ev.text.text;
            out.push_back(e);
            break;
        }
        case SDL_WINDOWEVENT:
            // Hidden and shown: a browser tab in the background and back (SDL's page backend).
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                ev.window.event == SDL_WINDOWEVENT_HIDDEN) {
                // The release may never arrive once focus is gone, and a finger still marked as
                // down would block every later touch. If it does arrive, it is dropped, so
                // FocusLost has to stand in for the PointerUp.
                m_fingerDown = false;
                out.push_back(plain(T::FocusLost));
            } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_RESTORED ||
                       ev.window.event == SDL_WINDOWEVENT_SHOWN) {
                out.push_back(plain(T::FocusGained));
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            // Both background events end up here, so one trip to the background can give FocusLost
            // twice; the receiver must bear repeats.
            m_fingerDown = false;
            out.push_back(plain(T::FocusLost));
            break;
        case SDL_APP_DIDENTERFOREGROUND: out.push_back(plain(T::FocusGained)); break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING: out.push_back(plain(T::Quit)); break;
        default: break;
    }
    return out;
}

}  // namespace sdl
