#pragma once
// The start panel goes on by itself when nobody touches it for a while, as a logo screen does;
// a press comes first if there is one. It waits while the language choice is still up.
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

class LogoStart;

class StartPanelAutoStart : public eng::Component {
public:
    eng::Ref<LogoStart> _LogoStart;
    eng::Ref<eng::GameObject> LanguagePanel;  // while shown, the countdown waits
    float IdleSeconds = 4;

    void onEnable() override;  // the start panel has been shown

private:
    eng::Routine Countdown();
};
