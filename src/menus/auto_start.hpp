#pragma once
// The start panel goes on by itself when nobody touches it for a while, as a logo screen does;
// a press comes first if there is one. While the language choice is up it waits longer, and an
// unattended first launch then goes on in the language the table already has (it can be changed
// on the settings page).
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

class LogoStart;

class StartPanelAutoStart : public eng::Component {
public:
    eng::Ref<LogoStart> _LogoStart;
    eng::Ref<eng::GameObject> LanguagePanel;
    float IdleSeconds = 4;
    float IdleSecondsWhileChoosing = 10;

    void onEnable() override;  // the start panel has been shown

private:
    eng::Routine Countdown();
};
