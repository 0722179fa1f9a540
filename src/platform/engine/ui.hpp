#pragma once
// The UI model: canvases with a sorting order, widgets laid out in the 1920x1080 reference, and
// pointer routing. Drawing is a read of this model by the backend.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/sprite.hpp"

namespace eng {

class GameObject;
class Scene;

constexpr float kUiWidth = 1920;
constexpr float kUiHeight = 1080;

// A layer of UI. Its enabled switch turns its drawing and its input off; higher orders lie on top.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};

// Anything drawn or hit in the UI. The rectangle is the object's (GameObject::rect()).
class Widget : public Component {
public:
    bool raycastTarget = true;  // takes the pointer, blocking what lies under it

private:
    friend class UiInput;
    // Where it lay in the last picture of the UI that held it, and which picture that was.
    Rect m_drawnRect;
    std::uint64_t m_drawnIn = 0;
};

enum class TextAlign { Left, Center, Right };

class Text : public Widget {
public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 48;  // reference pixels
    Color color;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    // Never broken onto a second line: drawn smaller when it is wider than its box (a balance or a
    // count at any value). A text of one word, a number say, is always kept on one line.
    bool oneLine = false;
};

enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public Widget {
public:
    SpritePtr sprite;  // null draws a plain rectangle of the colour
    Color color;
    float fillAmount = 1;  // 0…1
    FillMethod fillMethod = FillMethod::Horizontal;
    bool sliced = false;   // a panel: corners kept, middle stretched
};

// A control. Click is press then release over it; press and release serve the thrust control.
class Button : public Widget {
public:
    bool interactable = true;
    std::function<void()> onClick;
    std::function<void()> onPress;
    std::function<void()> onRelease;
    std::string action;  // keys and gamepad buttons bound to this name press it ("thrust", "pause")
    bool pressed() const { return m_pressed; }
    void onDisable() override;

private:
    friend class UiInput;
    bool m_pressed = false;
};

class Toggle : public Widget {
public:
    bool interactable = true;
    std::function<void(bool)> onValueChanged;
    bool isOn() const { return m_on; }
    // Sets the state; a change calls onValueChanged (a set to the same state does not).
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { m_on = on; }

private:
    bool m_on = false;
};

class InputField : public Widget {
public:
    bool interactable = true;
    std::string text;
    int maxLength = 0;  // 0: no limit
    std::function<void(const std::string&)> onEndEdit;
    bool focused() const { return m_focused; }
    void focus(bool on);
    void type(const std::string& utf8);  // appends up to the limit, counted in characters
    void backspace();

private:
    bool m_focused = false;
};

// Routes pointer, key actions and typed text to the scene's widgets. Points are in reference
// pixels. The top-most widget that takes the pointer gets it; if that is not a control, nothing is
// pressed (a blocker laid over a button keeps it from being pressed).
class UiInput {
public:
    static void pointerDown(Scene& scene, Vec2 point);
    static void pointerUp(Scene& scene, Vec2 point);
    static void actionDown(Scene& scene, const std::string& action);
    static void actionUp(Scene& scene, const std::string& action);
    static void text(Scene& scene, const std::string& utf8);
    static void backspace(Scene& scene);
    static void submit(Scene& scene);
    // Whether the object holds a control a player could use now: shown, interactable, and on a
    // canvas that is drawn. Where it lies is not asked: a blocker over it is hit()'s question.
    static bool usable(GameObject& object);
    // Whether the control was in the last picture of the UI, where it lies now: a control shown or
    // moved since (by an earlier touch of the same frame, say) has never been seen there, and a
    // touch on it, or its key, reaches nothing.
    static bool onScreen(const Widget& control);
    static bool onScreen(GameObject& object);  // its button, toggle or field
    // The UI as it stands is on screen: called once a frame, after the frame, for the picture it
    // leaves behind (headless too, where the picture is only a model).
    static void drawn(Scene& scene);
    // Clicks a control at once (scripts: "press NAME"); returns false if it is not usable.
    static bool click(GameObject& object);
    // Releases every pressed button (focus lost); their release notifications fire.
    static void releaseAll(Scene& scene);

    // Widgets in drawing order: canvases by sorting order, then hierarchy order.
    static std::vector<Widget*> drawOrder(Scene& scene);
    static void drawOrder(Scene& scene, std::vector<Widget*>& out);  // into a list the caller keeps
    static Widget* hit(Scene& scene, Vec2 point);
};

}  // namespace eng
