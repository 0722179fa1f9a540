/*
 * Builds the labels, buttons and pages that menu screens share, with text sized to fit its box.
 * label() and captionButton() get their size from fittedSize(), which estimates width from letter
 * counts instead of measuring glyphs. page() combines a label and an icon button into a modal
 * panel, and servicesScreen() fills such a page with text lines.
 */
#include "scenes/menu_kit.hpp"

#include <algorithm>

#include "content/art.hpp"
#include "menus/services_screen_page.hpp"
#include "platform/services/local_game_services.hpp"
#include "scenes/ui_kit.hpp"

namespace scenes::menu_kit {

namespace {
// DejaVu Sans averages a little over half an em per letter; a margin keeps wide words inside.
constexpr float kEmPerLetter = 0.66f;  // Cyrillic letters run a little wider
constexpr float kLineHeight = 1.25f;
constexpr float kMinSize = 18;

// Counts UTF-8 code points by skipping continuation bytes, so a two-byte Cyrillic letter counts
// once and not twice.
std::size_t letters(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

// Returns one size that suits all the texts, so the tightest one decides. A height of 0 or less
// rules out two lines.
float fittedSize(std::initializer_list<std::string_view> texts, float width, float size, float height) {
    float best = size;
    for (std::string_view t : texts) {
        const std::size_t n = letters(t);
        if (n == 0) continue;
        // The longest word decides how narrow two lines can get.
        std::size_t word = 0, longestWord = 0;
        for (char c : t) {
            if (c == ' ') {
                word = 0;
                continue;
            }
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) longestWord = std::max(longestWord, ++word);
        }
        // Spaces count as letters here: 10 letters in a width of 200 give 200 / 6.6, about 30.
        const float oneLine = width / (static_cast<float>(n) * kEmPerLetter);
        float twoLines = 0;
        // A longest word shorter than the whole text means there is a space to break at; a single
        // word has to fit on one line.
        if (height > 0 && longestWord < n) {
            // Half the letters plus 2 allows for an uneven break. "super long" has 10, so 7 a
            // line: a width of 200 allows about 43, a height of 100 allows 100 / 2.5 = 40, and 40
            // beats the 30 of one line.
            const std::size_t perLine = std::max((n + 1) / 2 + 2, longestWord);
            twoLines = std::min(width / (static_cast<float>(perLine) * kEmPerLetter), height / (2 * kLineHeight));
        }
        best = std::min(best, std::max(oneLine, twoLines));
    }
    // The minimum wins even when the text then overflows its box, or when the requested size was
    // smaller.
    return std::max(kMinSize, best);
}

eng::Text& label(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r, const std::string& value,
                 float size, eng::Color color, eng::TextAlign align) {
    return ui::text(s, name, parent, r, value, fittedSize({value}, r.w, size, r.h), color, align);
}

eng::Button& captionButton(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r,
                           eng::SpritePtr sprite, const std::string& caption, std::function<void()> onClick,
                           float size) {
    auto& b = ui::button(s, name, parent, r, std::move(sprite), "", std::move(onClick));
    if (!caption.empty()) {
        // The side margin is a fifth of the width, 60 at most: a button 600 wide leaves 540 for
        // its caption, one 200 wide leaves 160.
        const float inner = r.w - std::min(r.w * 0.2f, 60.0f);
        ui::text(s, name + "_Text", b.gameObject(), {0, 0, r.w, r.h}, caption, fittedSize({caption}, inner, size, r.h * 0.85f));
    }
    return b;
}

eng::Button& iconButton(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect r,
                        eng::SpritePtr icon, std::function<void()> onClick) {
    auto& b = ui::button(s, name, parent, r, content::sprite(content::ArtId::ButtonRound), "", std::move(onClick));
    b.gameObject().get<eng::Image>()->sliced = false;
    // A fifth is left free on each side, so a button 96 wide gets an icon 57.6 wide.
    const float pad = r.w * 0.2f;
    ui::image(s, name + "_Icon", b.gameObject(), {pad, pad, r.w - 2 * pad, r.h - 2 * pad}, std::move(icon));
    return b;
}

eng::Button& closesOnBack(eng::Button& b) {
    b.action = kBackAction;
    return b;
}

// The page does not hide itself: the close button, which also answers the back action, runs
// onClose, and that has to do it. The shade keeps touches from what lies behind.
eng::GameObject& page(eng::Scene& s, const std::string& name, eng::GameObject& parent, eng::Rect panel,
                      const std::string& title, std::function<void()> onClose) {
    auto& root = ui::node(s, name, parent, {0, 0, eng::kUiWidth, eng::kUiHeight});
    ui::shade(s, name + "_Shade", root, {0, 0, eng::kUiWidth, eng::kUiHeight}, kDim).raycastTarget = true;
    auto& box = ui::image(s, name + "_Box", root, panel, content::sprite(content::ArtId::Panel));
    box.sliced = true;
    label(s, name + "_Title", root, {panel.x + 120, panel.y + 24, panel.w - 240, 96}, title, 68, kGold);
    closesOnBack(iconButton(s, name + "_Close", root, {panel.x + panel.w - 118, panel.y + 22, 96, 96},
                            content::sprite(content::ArtId::IconClose), std::move(onClose)));
    return root;
}

void servicesScreen(eng::Scene& s, services::GameServices& gameServices) {
    // Only the local game services need the scene to draw their screens; a phone's draw their own.
    auto* local = dynamic_cast<services::LocalGameServices*>(&gameServices);
    if (!local) return;
    auto& canvas = ui::canvas(s, "ServicesScreenCanvas", 6);
    auto& screen = canvas.add<ServicesScreenPage>(*local);
    // An empty title skips the fitting, so its label is made at the full 68 for text set later.
    auto& screenPage = page(s, "ServicesScreen", canvas, {360, 80, 1200, 920}, "", [&screen] { screen.Close(); });
    screen.Page = &screenPage;
    // Looked up before the lines are added, so none of them can be taken for the title.
    screen.Title = screenPage.getInChildren<eng::Text>();
    constexpr int kLines = 15;
    // Rows are 50 apart and 48 high. The last starts at 215 + 700 = 915 and ends at 963, inside
    // the panel's bottom edge at 1000.
    for (int i = 0; i < kLines; ++i)
        screen.Lines.emplace_back(&ui::text(s, "ServicesLine" + std::to_string(i + 1), screenPage,
                                            {430, 215 + 50.0f * static_cast<float>(i), 1060, 48}, "", 34, kWhite,
                                            eng::TextAlign::Left));
    screenPage.hide();
}

}  // namespace scenes::menu_kit
