// Rows that come and go: a hidden row leaves no hole. The column on its own, with every pattern of
// hidden rows in turn on one scene (so each row also comes back), then the game-over page, whose
// buttons the first run and a continued run thin out (the settings page's rows: menus/).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "run/run_fixture.hpp"
#include "scenes/ui_kit.hpp"

namespace {

using eng::Rect;

TEST(Columns, HiddenRowsCloseUpAndACentredColumnCentresWhatShows) {
    // Four rows, 300 high in all, with gaps of 20, 40 and 20 under the first three.
    const Rect laidOut[] = {{10, 100, 200, 50}, {10, 170, 200, 50}, {10, 260, 200, 80}, {10, 360, 200, 40}};
    struct Row {
        bool centred;
        std::vector<bool> shown;
        std::vector<float> tops;  // of the rows that show, in order
    };
    const Row rows[] = {
        {false, {true, true, true, true}, {100, 170, 260, 360}},  // as laid out
        {false, {true, false, true, true}, {100, 170, 270}},      // the second's room and the gap under it go
        {false, {false, true, true, true}, {100, 190, 290}},      // the first row's top is the column's
        {false, {true, true, true, false}, {100, 170, 260}},
        {false, {false, false, false, false}, {}},
        {false, {true, true, true, true}, {100, 170, 260, 360}},  // every row back in its place
        {true, {true, true, true, true}, {100, 170, 260, 360}},
        {true, {false, false, true, true}, {180, 280}},  // 140 of 300 shown: 80 above and below
        {true, {false, false, false, true}, {230}},
        {true, {true, false, true, true}, {145, 215, 315}},
    };
    eng::Engine engine({.seed = 1});
    std::vector<eng::GameObject*> objects;
    scenes::ui::Column* column = nullptr;
    engine.scenes().add("column", [&](eng::Scene& s) {
        auto& holder = s.create("Holder");
        holder.setRect({0, 0, 400, 500});
        for (std::size_t i = 0; i < std::size(laidOut); ++i) {
            auto& o = s.create("Row" + std::to_string(i), &holder);
            o.setRect(laidOut[i]);
            objects.push_back(&o);
        }
        column = &scenes::ui::column(holder, objects, false);
    });
    engine.scenes().load(0);
    for (const Row& r : rows) {
        std::string at = r.centred ? "centred:" : "top:";
        for (bool b : r.shown) at += b ? " shown" : " hidden";
        column->centred = r.centred;
        for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->setActive(r.shown[i]);
        engine.frame(1.0f / 60);
        std::vector<float> tops;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (!r.shown[i]) continue;
            tops.push_back(objects[i]->rect().y);
            EXPECT_EQ(objects[i]->rect().x, laidOut[i].x) << at;
            EXPECT_EQ(objects[i]->rect().h, laidOut[i].h) << at;
        }
        EXPECT_EQ(tops, r.tops) << at;
    }
}

// The buttons a game-over page offers, top to bottom, as the page lays them out.
struct Offered {
    std::vector<std::string> names;
    float top = 0, bottom = 0;
    std::vector<float> gaps;
};

Offered offered(testing_support::RunFixture& run) {
    Offered o;
    for (const char* name : {"ContinueButton", "RestartButton", "MenuButton"}) {
        if (!run.shown(name)) continue;
        const Rect r = run.object(name).worldRect();
        if (!o.names.empty()) o.gaps.push_back(r.y - o.bottom);
        if (o.names.empty()) o.top = r.y;
        o.bottom = r.y + r.h;
        o.names.emplace_back(name);
    }
    return o;
}

void dieWithinSeconds(testing_support::RunFixture& run, float seconds) {
    for (int f = 0; f < static_cast<int>(seconds * 60) && !run.shown("GameOverPage"); ++f) run.frames(1);
    ASSERT_TRUE(run.shown("GameOverPage"));
}

TEST(Columns, TheGameOverPageKeepsWhatItOffersTogetherInTheMiddleOfItsButtons) {
    // A returning player's first death offers all three, as laid out: that is the room they share.
    testing_support::RunFixture returning(testing_support::returningPlayer);
    returning.startRun();
    dieWithinSeconds(returning, 10);
    const Offered all = offered(returning);
    ASSERT_EQ(all.names, (std::vector<std::string>{"ContinueButton", "RestartButton", "MenuButton"}));
    const float gap = all.gaps.front();
    const float middle = (all.top + all.bottom) / 2;

    // The same run continued, then lost again: no second continue.
    returning.press("ContinueButton");
    returning.seconds(3.05f);
    dieWithinSeconds(returning, 10);
    const Offered continued = offered(returning);

    // The guided first run: the intro starts it, and its end offers the menu alone.
    testing_support::RunFixture first;
    first.seconds(5.2f);
    dieWithinSeconds(first, 15);
    const Offered guided = offered(first);

    struct Row {
        const char* what;
        const Offered& page;
        std::vector<std::string> names;
    };
    for (const Row& r : {Row{"continued", continued, {"RestartButton", "MenuButton"}},
                         Row{"first run", guided, {"MenuButton"}}}) {
        EXPECT_EQ(r.page.names, r.names) << r.what;
        for (float g : r.page.gaps) EXPECT_EQ(g, gap) << r.what << ": together, as laid out";
        EXPECT_EQ((r.page.top + r.page.bottom) / 2, middle) << r.what << ": in the middle of the buttons' room";
    }
}

}  // namespace
