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

// Tells every active, enabled listener of the scene, in creation order.
void notifyFocusLost(Scene& scene);

}  // namespace eng
