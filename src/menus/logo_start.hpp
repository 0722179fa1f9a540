#pragma once
// The logo screen: holds the logo for a set time, offers the language choice on the very first
// launch, then shows the start panel, whose control shows the loading panel.
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/store/prefs_store.hpp"

class LogoStart : public eng::Component {
public:
    explicit LogoStart(store::PrefsStore& prefs) : m_prefs(prefs) {}

    eng::Ref<eng::GameObject> LoadingPanel;
    eng::Ref<eng::GameObject> StartGamePanel;
    eng::Ref<eng::GameObject> LanguagePanel;
    float TimerLogo = 2;
    float LanguageFistStart = 0;

    void start() override;

    void ButtonTest();
    void LoadingPanelActive();

private:
    eng::Routine CountdownLogo();
    store::PrefsStore& m_prefs;
};
