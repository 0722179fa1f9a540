#include "platform/engine/ui.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scratch.hpp"

namespace eng {

namespace {
// A canvas draws and takes the pointer only while it and every canvas above it are switched on:
// switching a page's layer off silences the layers nested in it too.
bool canvasLive(const Canvas* c) {
    if (!c || !c->isActiveAndEnabled()) return false;
    for (const GameObject* o = c->gameObject().parent(); o; o = o->parent())
        if (const auto* above = o->get<Canvas>(); above && !above->enabled()) return false;
    return true;
}

void collect(GameObject& o, std::vector<Widget*>& out) {
    if (!o.activeSelf() || o.destroyed()) return;
    for (const auto& c : o.components())
        if (auto* w = componentAs<Widget>(c.get()); w && w->enabled()) out.push_back(w);
    for (GameObject* child : o.children())
        if (!child->get<Canvas>()) collect(*child, out);  // a nested canvas sorts on its own
}

std::size_t utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

bool isControl(const Widget* w) {
    return componentAs<Button>(w) || componentAs<Toggle>(w) || componentAs<InputField>(w);
}

// The control that handles the pointer over a widget: one on the widget's own object, or else on
// the nearest parent that has one (an icon or a checkmark laid on a control passes it on).
Widget* handlerOf(Widget* w) {
    for (GameObject* o = w ? &w->gameObject() : nullptr; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* h = componentAs<Widget>(c.get()); h && isControl(h) && h->isActiveAndEnabled()) return h;
    return nullptr;
}

// Hands each field that has the keys to `act`, in the scene's order.
template <class Act>
void forFocusedFields(Scene& scene, Act act) {
    Scratch<InputField*> fields;
    scene.findAllKept(*fields);
    for (InputField* f : *fields)
        if (f->focused()) act(*f);
}

Button* controlOf(Widget* w) {
    Widget* h = handlerOf(w);
    return h ? componentAs<Button>(h) : nullptr;
}
}  // namespace

void Button::onDisable() {
    // A hidden control lets go, so a held thrust never sticks.
    if (m_pressed) {
        m_pressed = false;
        if (onRelease) onRelease();
    }
}

void Toggle::setIsOn(bool on) {
    if (m_on == on) return;
    m_on = on;
    if (onValueChanged) onValueChanged(on);
}

void InputField::focus(bool on) {
    if (m_focused && !on && onEndEdit) {
        m_focused = false;
        onEndEdit(text);
    }
    m_focused = on;
}

void InputField::type(const std::string& utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t len = 1;
        const auto ch = static_cast<unsigned char>(utf8[i]);
        if (ch >= 0xF0) len = 4; else if (ch >= 0xE0) len = 3; else if (ch >= 0xC0) len = 2;
        if (maxLength > 0 && static_cast<int>(utf8Length(text)) >= maxLength) return;
        text += utf8.substr(i, len);
        i += len;
    }
}

void InputField::backspace() {
    if (text.empty()) return;
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
}

std::vector<Widget*> UiInput::drawOrder(Scene& scene) {
    std::vector<Widget*> out;
    drawOrder(scene, out);
    return out;
}

void UiInput::drawOrder(Scene& scene, std::vector<Widget*>& out) {
    out.clear();
    Scratch<Canvas*> canvases;
    scene.findAllKept(*canvases);
    // Canvases of one order keep the scene's order; ranks make the sort total, so it needs no buffer.
    Scratch<std::pair<int, std::size_t>> ranked;
    for (std::size_t i = 0; i < canvases->size(); ++i) ranked->emplace_back((*canvases)[i]->sortingOrder, i);
    std::sort(ranked->begin(), ranked->end());
    for (const auto& [order, i] : *ranked)
        if (canvasLive((*canvases)[i])) collect((*canvases)[i]->gameObject(), out);
}

Widget* UiInput::hit(Scene& scene, Vec2 point) {
    Scratch<Widget*> order;
    drawOrder(scene, *order);
    for (auto it = order->rbegin(); it != order->rend(); ++it)
        if ((*it)->raycastTarget && (*it)->gameObject().worldRect().contains(point)) return *it;
    return nullptr;
}

void UiInput::pointerDown(Scene& scene, Vec2 point) {
    // A page shown by an earlier event of this frame has its components started before any of
    // its controls acts: no handler runs ahead of its component's start.
    scene.runStarts();
    Widget* top = handlerOf(hit(scene, point));
    // A control the player has never seen where it lies takes no touch: a second finger of the
    // frame a page opened lands on a spot of that page, never on the control that will be there.
    if (top && !onScreen(*top)) top = nullptr;
    forFocusedFields(scene, [top](InputField& f) {
        if (&f != top) f.focus(false);
    });
    if (!top) return;
    if (auto* f = dynamic_cast<InputField*>(top)) {
        if (f->interactable) f->focus(true);
        return;
    }
    if (auto* t = dynamic_cast<Toggle*>(top)) {
        if (t->interactable) t->setIsOn(!t->isOn());
        return;
    }
    Button* b = dynamic_cast<Button*>(top);
    if (!b || !b->interactable || !b->isActiveAndEnabled()) return;
    b->m_pressed = true;
    if (b->onPress) b->onPress();
}

void UiInput::pointerUp(Scene& scene, Vec2 point) {
    scene.runStarts();  // as for a touch going down
    Button* over = controlOf(hit(scene, point));
    Scratch<Button*> buttons;
    scene.findAllKept(*buttons);
    for (Button* b : *buttons) {
        if (!b->m_pressed) continue;
        b->m_pressed = false;
        if (b->onRelease) b->onRelease();
        if (b == over && b->interactable && b->onClick) b->onClick();
    }
}

void UiInput::actionDown(Scene& scene, const std::string& action) {
    scene.runStarts();  // as for a touch
    Scratch<Button*> buttons;
    scene.findAllKept(*buttons);
    for (Button* b : *buttons) {
        if (b->action != action || b->m_pressed || !b->interactable || !b->isActiveAndEnabled()) continue;
        // A key presses the control only where a finger could: not under a blocker. It belongs to
        // what the player saw on top as they pressed it: a control shown or moved by an earlier
        // event of this frame (the close button of a page a tap just opened) was never seen there.
        if (!onScreen(*b) || controlOf(hit(scene, b->gameObject().worldRect().center())) != b) continue;
        // As a touch on a control would, the press ends any typing: a field the press hides
        // would otherwise go on taking the keys unseen.
        forFocusedFields(scene, [](InputField& f) { f.focus(false); });
        b->m_pressed = true;
        if (b->onPress) b->onPress();
        if (b->onClick && !b->onRelease) {
            b->m_pressed = false;
            b->onClick();
        }
        return;
    }
}

void UiInput::actionUp(Scene& scene, const std::string& action) {
    Scratch<Button*> buttons;
    scene.findAllKept(*buttons);
    for (Button* b : *buttons) {
        if (b->action != action || !b->m_pressed) continue;
        b->m_pressed = false;
        if (b->onRelease) b->onRelease();
    }
}

void UiInput::text(Scene& scene, const std::string& utf8) {
    forFocusedFields(scene, [&](InputField& f) { f.type(utf8); });
}

void UiInput::backspace(Scene& scene) {
    forFocusedFields(scene, [](InputField& f) { f.backspace(); });
}

void UiInput::submit(Scene& scene) {
    forFocusedFields(scene, [](InputField& f) { f.focus(false); });
}

bool UiInput::usable(GameObject& object) {
    // Only what a player could press: shown, and on a canvas that is drawn.
    if (!object.activeInHierarchy() || object.destroyed()) return false;
    for (const GameObject* o = &object; o; o = o->parent())
        if (const auto* c = o->get<Canvas>(); c && !c->isActiveAndEnabled()) return false;
    if (const auto* t = object.get<Toggle>(); t && t->interactable && t->isActiveAndEnabled()) return true;
    const Button* b = object.get<Button>();
    return b && b->interactable && b->isActiveAndEnabled();
}

bool UiInput::onScreen(const Widget& control) {
    const std::uint64_t last = control.gameObject().scene().m_uiPictures;
    return last != 0 && control.m_drawnIn == last && control.m_drawnRect == control.gameObject().worldRect();
}

bool UiInput::onScreen(GameObject& object) {
    for (const auto& c : object.components())
        if (const auto* w = componentAs<Widget>(c.get()); w && isControl(w)) return onScreen(*w);
    return false;
}

void UiInput::drawn(Scene& scene) {
    const std::uint64_t picture = ++scene.m_uiPictures;
    Scratch<Widget*> order;
    drawOrder(scene, *order);
    for (Widget* w : *order)
        if (isControl(w)) {
            w->m_drawnIn = picture;
            w->m_drawnRect = w->gameObject().worldRect();
        }
}

bool UiInput::click(GameObject& object) {
    object.scene().runStarts();  // as for a touch
    if (!usable(object)) return false;
    if (auto* t = object.get<Toggle>(); t && t->interactable && t->isActiveAndEnabled()) {
        t->setIsOn(!t->isOn());
        return true;
    }
    Button* b = object.get<Button>();
    if (b->onPress) b->onPress();
    if (b->onRelease) b->onRelease();
    if (b->onClick) b->onClick();
    return true;
}

void UiInput::releaseAll(Scene& scene) {
    Scratch<Button*> buttons;
    scene.findAllKept(*buttons);
    for (Button* b : *buttons) {
        if (!b->m_pressed) continue;
        b->m_pressed = false;
        if (b->onRelease) b->onRelease();
    }
}

}  // namespace eng
