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

// Moves the knob to the side the switch is on and tints its track.
class SwitchLook : public eng::Component {
public:
    eng::Ref<eng::Toggle> Switch;
    eng::Ref<eng::GameObject> Knob;
    eng::Ref<eng::Image> Track;
    eng::Ref<eng::Image> Icon;     // optional: shows IconOn or IconOff
    eng::SpritePtr IconOn, IconOff;
    eng::Color OnColor, OffColor;
    float OffX = 0, OnX = 0;  // the knob's x inside the track

    void update() override;
};

// Shows what was typed, a hint while nothing is, and a caret while the field has the focus.
class FieldLook : public eng::Component {
public:
    eng::Ref<eng::InputField> Field;
    eng::Ref<eng::Text> Shown;
    std::string Hint;
    eng::Color TextColor, HintColor;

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

// Greys out the controls that cannot be pressed now (a full upgrade track, a goal not reached).
class InteractableTint : public eng::Component {
public:
    struct Entry {
        eng::Ref<eng::Button> button;
        eng::Ref<eng::Image> image;
    };
    std::vector<Entry> Controls;
    eng::Color Enabled{1, 1, 1, 1};
    eng::Color Disabled{0.45f, 0.45f, 0.5f, 0.8f};

    void add(eng::Button& button);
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
