#pragma once
// Small pieces of the menus' look that follow a value each frame: a switch's knob, an input
// field's text and caret, a gem balance, the craft wearing the selected helmet.
#include <string>
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/sprite.hpp"
#include "platform/engine/ui.hpp"

class InvHelper;
namespace store {
class PrefsStore;
}

// Shows the icon of the side a switch is on (the drawer draws the switch itself).
class SwitchLook : public eng::Component {
public:
    eng::Ref<eng::Toggle> Switch;
    eng::Ref<eng::Image> Icon;
    eng::SpritePtr IconOn, IconOff;

    void update() override;
};

// A hint in an input field while nothing is typed and it does not have the focus (the drawer
// draws what is typed, and the caret).
class FieldLook : public eng::Component {
public:
    eng::Ref<eng::InputField> Field;
    eng::Ref<eng::Text> Hint;

    void update() override;
};

// The gem balance as the hub shows it: "0" for none, the whole number otherwise.
class GemBalanceText : public eng::Component {
public:
    eng::Ref<InvHelper> _invHelper;
    eng::Ref<eng::Text> Shown;

    void start() override;
    void update() override;
};

// The craft as it will fly: the selected helmet, bobbing gently.
class CraftPreview : public eng::Component {
public:
    eng::Ref<InvHelper> _invHelper;
    eng::Ref<eng::Image> Shown;
    eng::Rect Rest;  // the laid-out rectangle it bobs about

    void start() override;
    void update() override;

private:
    int m_worn = -1;
    float m_phase = 0;
};

// A warning shown while progress cannot be saved (a read-only folder, a full disk): what the
// player buys or sets now lasts only until the game ends, and they should know it.
class SavingWarning : public eng::Component {
public:
    explicit SavingWarning(const store::PrefsStore& prefs) : m_prefs(prefs) {}
    eng::Ref<eng::GameObject> Warning;

    void update() override;

private:
    const store::PrefsStore& m_prefs;
};
