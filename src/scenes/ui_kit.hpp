#pragma once
// Small builders for the scenes' UI: each creates one object with one widget, laid out in the
// 1920x1080 reference (x, y of the top-left corner, relative to the parent's rectangle).
#include <functional>
#include <string>

#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"

namespace scenes::ui {

eng::GameObject& canvas(eng::Scene& s, const std::string& name, int sortingOrder);
eng::GameObject& node(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r);
eng::Image& image(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r, eng::SpritePtr sprite,
                  eng::Color color = {});
// A full-rectangle tint that does not take the pointer.
eng::Image& shade(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r, eng::Color color);
eng::Text& text(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r, const std::string& value,
                float size, eng::Color color = {}, eng::TextAlign align = eng::TextAlign::Center);
// A button with an image and a caption (the caption may be empty).
eng::Button& button(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r, eng::SpritePtr sprite,
                    const std::string& caption, std::function<void()> onClick, float captionSize = 56);

}  // namespace scenes::ui
