#include "menus/logo_start.hpp"

#include "progress/prefs_keys.hpp"

void LogoStart::start() {
    LanguageFistStart = m_prefs.getFloat(keys::LanguageFistStart, LanguageFistStart);
    startRoutine(CountdownLogo());
}

eng::Routine LogoStart::CountdownLogo() {
    // Whole seconds: a logo time of 2.5 holds for three.
    const float count = TimerLogo;
    for (float i = 0; i < count; i += 1) co_await waitSeconds(1.0f);
    if (LanguageFistStart == 1) setShown(LanguagePanel, false);
    if (LanguageFistStart == 0) {
        setShown(LanguagePanel, true);
        // Stored as soon as the choice is offered, before the player picks anything.
        LanguageFistStart = 1;
        m_prefs.setFloat(keys::LanguageFistStart, 1);
    }
    setShown(StartGamePanel, true);
}

void LogoStart::ButtonTest() {
    setShown(LanguagePanel, false);
}

void LogoStart::LoadingPanelActive() {
    setShown(LoadingPanel, true);
}
