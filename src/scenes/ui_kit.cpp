#include "scenes/ui_kit.hpp"

namespace scenes::ui {

eng::GameObject& canvas(eng::Scene& s, const std::string& name, int sortingOrder) {
    auto& o = s.create(name);
    o.setRect({0, 0, eng::kUiWidth, eng::kUiHeight});
    o.add<eng::Canvas>().sortingOrder = sortingOrder;
    return o;
}

eng::GameObject& node(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r) {
    auto& o = s.create(name, &parent);
    o.setRect(r);
    return o;
}

eng::Image& image(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r, eng::SpritePtr sprite,
                  eng::Color color) {
    auto& img = node(s, name, parent, r).add<eng::Image>();
    img.sprite = std::move(sprite);
    img.color = color;
    img.raycastTarget = false;
    return img;
}

eng::Image& shade(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r, eng::Color color) {
    return image(s, name, parent, r, nullptr, color);
}

eng::Text& text(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r, const std::string& value,
                float size, eng::Color color, eng::TextAlign align) {
    auto& t = node(s, name, parent, r).add<eng::Text>();
    t.text = value;
    t.fontSize = size;
    t.color = color;
    t.align = align;
    return t;
}

eng::Button& button(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r, eng::SpritePtr sprite,
                    const std::string& caption, std::function<void()> onClick, float captionSize) {
    auto& o = node(s, name, parent, r);
    auto& img = o.add<eng::Image>();
    img.sprite = std::move(sprite);
    img.sliced = true;
    auto& b = o.add<eng::Button>();
    b.onClick = std::move(onClick);
    if (!caption.empty()) text(s, name + "_Text", o, {0, 0, r.w, r.h}, caption, captionSize);
    return b;
}

}  // namespace scenes::ui
