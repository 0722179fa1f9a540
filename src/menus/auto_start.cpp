/*
 * Runs a countdown while the start panel is up and shows the logo screen's loading panel when it
 * ends, unless that panel is already active.
 */
#include "menus/auto_start.hpp"

#include "menus/logo_start.hpp"
#include "platform/engine/time.hpp"

void StartPanelAutoStart::onEnable() {
    // Leaves one countdown running, so a panel shown again waits from zero.
    stopAllRoutines();
    startRoutine(Countdown());
}

eng::Routine StartPanelAutoStart::Countdown() {
    float idle = 0;
    bool wasChoosing = false;
    for (;;) {
        co_await nextFrame();
        const bool choosing = LanguagePanel && LanguagePanel->activeInHierarchy();
        // Making the choice is a touch: the wait starts again from it.
        idle = wasChoosing && !choosing ? 0 : idle + time().delta();
        wasChoosing = choosing;
        if (idle >= (choosing ? IdleSecondsWhileChoosing : IdleSeconds)) break;
    }
    if (_LogoStart && (!_LogoStart->LoadingPanel || !_LogoStart->LoadingPanel->activeSelf()))
        _LogoStart->LoadingPanelActive();
}
