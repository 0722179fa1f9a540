/*
 * Builds UI objects from the top down: canvas makes a full-size root, node hangs a placed child
 * under a parent, and the other builders put a widget on such a node and return it for further
 * changes. Column saves each row's rectangle as the row is added. Arranging works from those saved
 * rectangles and not the current ones, so repeated hiding and showing cannot make the rows creep.
 */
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
    // Added directly, not through image(), which would turn raycastTarget off.
    auto& img = o.add<eng::Image>();
    img.sprite = std::move(sprite);
    img.sliced = true;
    auto& b = o.add<eng::Button>();
    b.onClick = std::move(onClick);
    if (!caption.empty()) text(s, name + "_Text", o, {0, 0, r.w, r.h}, caption, captionSize);
    return b;
}

void Column::add(eng::GameObject& row) {
    // The rectangle is copied here, so a row must have its final place before it is added.
    m_rows.push_back({&row, row.rect()});
    row.add<ColumnRow>().column = this;
}

void Column::arrange() {
    if (m_rows.empty()) return;
    // The gap under each row as laid out; the last row has none.
    auto gapUnder = [this](std::size_t i) {
        if (i + 1 == m_rows.size()) return 0.0f;
        const eng::Rect& r = m_rows[i].laidOut;
        return m_rows[i + 1].laidOut.y - (r.y + r.h);
    };
    const float top = m_rows.front().laidOut.y;
    const float span = m_rows.back().laidOut.y + m_rows.back().laidOut.h - top;
    // A row whose object is gone counts as hidden, but its saved place still shapes the span.
    auto shown = [this](std::size_t i) {
        const eng::GameObject* o = m_rows[i].object.get();
        return o && o->activeSelf();
    };
    float used = 0, lastGap = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (!shown(i)) continue;
        lastGap = gapUnder(i);
        used += m_rows[i].laidOut.h + lastGap;
    }
    // The gap under the lowest shown row separates nothing, so it must not pull the centring
    // upward.
    used -= lastGap;
    // Three rows 100 high at 0, 120 and 240 span 340; with the last hidden, used is 220, so a
    // centred column starts at 60 and puts the second row at 180.
    float y = centred ? top + (span - used) / 2 : top;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (!shown(i)) continue;
        eng::Rect r = m_rows[i].laidOut;
        r.y = y;
        m_rows[i].object->setRect(r);
        y += r.h + gapUnder(i);
    }
}

Column& column(eng::GameObject& holder, const std::vector<eng::GameObject*>& rows, bool centred) {
    auto& c = holder.add<Column>();
    c.centred = centred;
    for (eng::GameObject* row : rows) c.add(*row);
    return c;
}

}  // namespace scenes::ui
