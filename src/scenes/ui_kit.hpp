#pragma once
// Small builders for the scenes' UI: each creates one object with one widget, laid out in the
// 1920x1080 reference (x, y of the top-left corner, relative to the parent's rectangle).
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ref.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"

namespace scenes::ui {

// Rows laid one under another that close up when one of them is hidden: while every row shows,
// each keeps the place it was laid out in; a hidden row gives up its height and the gap under it,
// and the rows below move up. A centred column centres the rows that show in the span all of them
// take. The rows are laid out again as the column's object is shown and as a row is shown or
// hidden, at once, so no frame is drawn with a hole; a column costs nothing between those moments.
class Column : public eng::Component {
public:
    bool centred = false;

    // The next row, in its laid-out place; the rows are children of one object.
    void add(eng::GameObject& row);
    void arrange();

    void onEnable() override { arrange(); }

private:
    struct Row {
        eng::Ref<eng::GameObject> object;
        eng::Rect laidOut;
    };
    std::vector<Row> m_rows;
};

// On each row of a column: tells the column when the row is shown or hidden.
class ColumnRow : public eng::Component {
public:
    eng::MaybeRef<Column> column;

    void onEnable() override { tell(); }
    void onDisable() override { tell(); }

private:
    void tell() {
        if (Column* c = column.get()) c->arrange();
    }
};

// Makes the rows, in their order, a column on `holder` (the object they lie in).
Column& column(eng::GameObject& holder, const std::vector<eng::GameObject*>& rows, bool centred);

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
