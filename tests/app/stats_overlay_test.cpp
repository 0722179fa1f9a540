// The F3 line lies over the game: its box may cover no control or figure of the screens a player
// opens it on (the hub, a live run with three lives, the game-over page), nor the edge where the
// enemy warning shows. Every widget that draws something is held against the box, for the widest
// line the overlay writes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fake_context.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"
#include "platform/sdl/view_geometry.hpp"
#include "progress/prefs_keys.hpp"
#include "run/run_fixture.hpp"
#include "scenes/scene_list.hpp"

namespace {

bool overlaps(eng::Rect a, eng::Rect b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

// "999 fps  999.99 ms" at the overlay's 28 reference pixels, bold, with room to spare.
constexpr eng::Vec2 kWidestLine{330, 40};

void expectClear(eng::Scene& scene, const std::string& screen) {
    const eng::Rect box = sdl::statsOverlayBox(kWidestLine);
    EXPECT_GE(box.x, 0) << screen;
    EXPECT_LE(box.x + box.w, eng::kUiWidth / 4) << screen << ": the box keeps to the left edge, away from the enemy warning";
    for (eng::Widget* w : eng::UiInput::drawOrder(scene)) {
        const eng::Rect r = w->gameObject().worldRect();
        // Backdrops, shades and full-screen pages lie under everything: only what sits on them counts.
        if (r.w >= eng::kUiWidth / 2 && r.h >= eng::kUiHeight / 2) continue;
        if (auto* t = dynamic_cast<eng::Text*>(w); t && t->text.empty()) continue;
        EXPECT_FALSE(overlaps(box, r)) << screen << ": the F3 line covers " << w->gameObject().name() << " at " << r.x
                                       << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST(StatsOverlay, CoversNoControlOrFigureOfTheHubARunOrItsEnd) {
    auto returning = [](store::PrefsStore& p) {
        p.setFloat(keys::TrainingCount, 10);
        p.setFloat(keys::LanguageFistStart, 1);
        p.setFloat(keys::Life, 3);
        p.setFloat(keys::Distance, 123.45f);
        p.setFloat(keys::Gem, 987654);
    };
    {
        testing_support::FakeContext fake;
        returning(*fake.prefs);
        eng::Engine engine{eng::EngineConfig{3}};
        scenes::registerScenes(engine.scenes(), fake.context);
        engine.scenes().load(scenes::kMenuScene);
        for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
        expectClear(engine.scene(), "the hub");
    }
    testing_support::RunFixture run(returning);
    run.autopilot = true;
    expectClear(run.scene(), "the start page");
    run.startRun();
    run.seconds(2);
    ASSERT_FALSE(run.game().gameOver);
    expectClear(run.scene(), "a live run");
    run.autopilot = false;
    eng::UiInput::actionUp(run.scene(), "thrust");
    for (int i = 0; i < 60 * 30 && !run.shown("GameOverPage"); ++i) run.frames(1);
    ASSERT_TRUE(run.shown("GameOverPage"));
    run.seconds(1);
    expectClear(run.scene(), "the game-over page");
}

}  // namespace
