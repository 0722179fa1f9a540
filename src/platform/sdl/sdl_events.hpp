#pragma once
// Inside the SDL backend (and its tests) only: SDL's events as the game's input events.
// This header includes SDL; the library's public headers do not.
#include <SDL.h>

#include <vector>

#include "platform/sdl/input.hpp"
#include "platform/sdl/view_geometry.hpp"

namespace sdl {

// Turns SDL events into input events. Mouse and touch are one pointer: the mouse events SDL makes
// from touches are dropped (the touch itself is the tap), as are touches it makes from the mouse.
// The first finger down is the pointer until it lifts; other fingers are ignored meanwhile.
class EventTranslator {
public:
    // The events one SDL event stands for (often none).
    std::vector<InputEvent> translate(const SDL_Event& event, const ViewGeometry& view);

private:
    bool m_fingerDown = false;
    SDL_FingerID m_finger = 0;
};

}  // namespace sdl
