#include "menus/auto_start.hpp"

#include "menus/logo_start.hpp"
#include "platform/engine/time.hpp"

void StartPanelAutoStart::onEnable() {
    stopAllRoutines();
    startRoutine(Countdown());
}

eng::Routine StartPanelAutoStart::Countdown() {
    float idle = 0;
    while (idle < IdleSeconds) {
        co_await nextFrame();
        // Choosing a language is not idling: the count starts once the choice is made.
        if (LanguagePanel && LanguagePanel->activeInHierarchy()) {
            idle = 0;
            continue;
        }
        idle += time().delta();
    }
    if (_LogoStart && (!_LogoStart->LoadingPanel || !_LogoStart->LoadingPanel->activeSelf()))
        _LogoStart->LoadingPanelActive();
}
