/*
 * Passes a loss of focus to a scene, checking each listener just before its call, so one disabled
 * by an earlier listener is skipped.
 */
#include "platform/engine/app_events.hpp"

#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"

namespace eng {

void notifyFocusLost(Scene& scene) {
    UiInput::releaseAll(scene);
    for (FocusListener* l : scene.findAll<FocusListener>())
        if (l->isActiveAndEnabled()) l->onFocusLost();
}

}  // namespace eng
