#include "scenes/menu_kit.hpp"

#include <algorithm>

#include "content/art.hpp"
#include "scenes/ui_kit.hpp"

namespace scenes::menu_kit {

namespace {
// DejaVu Sans averages a little over half an em per letter; a margin keeps wide words inside.
constexpr float kEmPerLetter = 0.6f;
constexpr float kMinSize = 18;

std::size_t letters(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

float fittedSize(std::initializer_list<std::string_view> texts, float width, float size) {
    std::size_t longest = 0;
    for (std::string_view t : texts) longest = std::max(longest, letters(t));
    if (longest == 0) return size;
    const float fits = width / (static_cast<float>(longest) * kEmPerLetter);
    return std::max(kMinSize, std::min(size, fits));
}

eng::Text& label(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r, const std::string& value,
                 float size, eng::Color color, eng::TextAlign align) {
    return ui::text(s, name, parent, r, value, fittedSize({value}, r.w, size), color, align);
}

eng::Button& captionButton(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r,
                           eng::SpritePtr sprite, const std::string& caption, std::function<void()> onClick,
                           float size) {
    auto& b = ui::button(s, name, parent, r, std::move(sprite), "", std::move(onClick));
    if (!caption.empty()) {
        const float inner = r.w - std::min(r.w * 0.2f, 60.0f);
        ui::text(s, name + "_Text", b.gameObject(), {0, 0, r.w, r.h}, caption, fittedSize({caption}, inner, size));
    }
    return b;
}

eng::Button& iconButton(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r,
                        eng::SpritePtr icon, std::function<void()> onClick) {
    auto& b = ui::button(s, name, parent, r, content::sprite(content::ArtId::ButtonRound), "", std::move(onClick));
    b.gameObject().get<eng::Image>()->sliced = false;
    const float pad = r.w * 0.2f;
    ui::image(s, name + "_Icon", b.gameObject(), {pad, pad, r.w - 2 * pad, r.h - 2 * pad}, std::move(icon));
    return b;
}

eng::GameObject& page(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect panel,
                      const std::string& title, std::function<void()> onClose) {
    auto& root = ui::node(s, name, parent, {0, 0, eng::kUiWidth, eng::kUiHeight});
    ui::shade(s, name + "_Shade", root, {0, 0, eng::kUiWidth, eng::kUiHeight}, kDim).raycastTarget = true;
    auto& box = ui::image(s, name + "_Box", root, panel, content::sprite(content::ArtId::Panel));
    box.sliced = true;
    label(s, name + "_Title", root, {panel.x + 120, panel.y + 24, panel.w - 240, 96}, title, 68, kGold);
    iconButton(s, name + "_Close", root, {panel.x + panel.w - 118, panel.y + 22, 96, 96},
               content::sprite(content::ArtId::IconClose), std::move(onClose));
    return root;
}

}  // namespace scenes::menu_kit
