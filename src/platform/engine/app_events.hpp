#pragma once
// What the app tells a scene about the app itself. The frontend calls these between frames, on the
// main thread, so a listener may change the scene like any other callback.
#include <functional>

#include "platform/engine/component.hpp"

namespace eng {

class Scene;

// A component that hears when the player leaves the game: the window lost focus, or the app went
// to the background. Coming back is not announced; the player resumes the game by hand.
class FocusListener : public Component {
public:
    virtual void onFocusLost() = 0;
};

// A scene binding: calls a function when the player leaves (the run pauses through one).
class FocusHook final : public FocusListener {
public:
    std::function<void()> onLost;
    void onFocusLost() override {
        if (onLost) onLost();
    }
};

// The player left the game (a lost window focus, the app or the browser tab in the background):
// lets go of every pressed control, so a held thrust does not fly on, then tells every active,
// enabled listener of the scene, in creation order. Every frontend reports leaving through this
// one call (the desktop's through its input router); the run scene's listener pauses the run.
void notifyFocusLost(Scene& scene);

}  // namespace eng
