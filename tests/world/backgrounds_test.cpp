// The scrolling backgrounds: the run background drifts while the run animates (thirty times as
// fast in the super phase), the bonus-level one drifts without the super factor, the portal flash
// streaks whatever the run does; both backgrounds start over when shown again.
#include <gtest/gtest.h>

#include <functional>

#include "world/anima_drifto_bg.hpp"
#include "world/bg_quorb.hpp"
#include "world/portal_effect_bg.hpp"
#include "support/world_rig.hpp"

namespace {

using worldtest::WorldRig;

// One scene with all three backgrounds, so each test can compare them over the same frames. The
// raw pointers refer to objects and components of the rig's scene and are good only while the rig
// lives.
struct Backgrounds {
    WorldRig rig;
    eng::GameObject *run, *bonus, *flash;
    AnimaDriftoBG* runBg;
    BgQuorb* bonusBg;
    PortalEffectBg* flashBg;

    Backgrounds()
        : rig({.withParallaxer = false, .more = [](eng::Scene& s) {
                   for (const char* name : {"RunBG", "BonusBG", "Flash"}) {
                       auto& o = s.create(name);
                       // The renderer goes on before the background component, which fetches it at
                       // its start.
                       o.add<eng::SpriteRenderer>().tiled = true;
                   }
                   s.findByName("RunBG")->add<AnimaDriftoBG>();
                   s.findByName("BonusBG")->add<BgQuorb>();
                   s.findByName("Flash")->add<PortalEffectBg>();
               }}) {
        run = rig.scene().findByName("RunBG");
        bonus = rig.scene().findByName("BonusBG");
        flash = rig.scene().findByName("Flash");
        runBg = run->get<AnimaDriftoBG>();
        bonusBg = bonus->get<BgQuorb>();
        flashBg = flash->get<PortalEffectBg>();
        rig.frame(0);  // start: the renderers are fetched
    }
    static eng::Vec2 shown(eng::GameObject* o) { return o->get<eng::SpriteRenderer>()->textureOffset; }
};

// A hundred frames of 0.01 s move both backgrounds by 0.011. What is shown lags by one frame's
// step, 0.011 * 0.01 = 0.00011, giving 0.01089; the tolerance of 1e-6 is tight enough to tell that
// from the current offset.
TEST(Backgrounds, TheyDriftAtTheirSpeedsAndTheShownOffsetLagsAFrame) {
    Backgrounds b;
    b.rig.goLive();
    b.rig.frames(100, 0.01f);  // one second
    EXPECT_NEAR(b.runBg->offsetX, 0.011f, 1e-5);
    EXPECT_NEAR(b.bonusBg->offsetX, 0.011f, 1e-5);
    EXPECT_NEAR(b.flashBg->offsetX, 5.0f, 1e-4);
    EXPECT_NEAR(Backgrounds::shown(b.run).x, 0.011f - 0.011f * 0.01f, 1e-6) << "the run background shows last frame's offset";
    EXPECT_NEAR(Backgrounds::shown(b.bonus).x, 0.011f - 0.011f * 0.01f, 1e-6);
    EXPECT_NEAR(Backgrounds::shown(b.flash).x, 5.0f, 1e-4) << "the flash shows this frame's offset";
}

TEST(Backgrounds, WhileTheRunDoesNotAnimateOnlyTheFlashMoves) {
    Backgrounds b;
    b.rig.game->StartAnimBG = false;
    b.rig.frames(60);
    EXPECT_EQ(b.runBg->offsetX, 0.0f);
    EXPECT_EQ(b.bonusBg->offsetX, 0.0f);
    // Sixty default frames are one second, in which the flash covers about 5; the bound of 4.9
    // leaves room for rounding.
    EXPECT_GT(b.flashBg->offsetX, 4.9f);
}

TEST(Backgrounds, TheSuperPhaseHurriesOnlyTheRunBackground) {
    Backgrounds b;
    b.rig.goLive();
    b.rig.game->KeltSpeed = 30;
    b.rig.frames(100, 0.01f);
    // Thirty times the plain 0.011 of one second is 0.33, while the bonus background keeps its
    // 0.011 under the same KeltSpeed.
    EXPECT_NEAR(b.runBg->offsetX, 0.33f, 1e-4);
    EXPECT_NEAR(b.bonusBg->offsetX, 0.011f, 1e-5);
}

// No frame runs between show() and the checks, so the reset has to happen in the showing itself; a
// component that waited for its next update would fail here.
TEST(Backgrounds, ShownAgainTheBackgroundsStartOverAtOnceTheFlashOnlyInItsFields) {
    Backgrounds b;
    b.rig.goLive();
    b.rig.frames(30);
    for (eng::GameObject* o : {b.run, b.bonus, b.flash}) o->hide();
    // Read after hiding and before showing, so the last check sees only what show() changes. Half
    // a second of streaking has moved this offset well away from zero, so a reset would be seen.
    const eng::Vec2 flashShown = Backgrounds::shown(b.flash);
    for (eng::GameObject* o : {b.run, b.bonus, b.flash}) o->show();
    EXPECT_EQ(Backgrounds::shown(b.run), (eng::Vec2{0, 0}));
    EXPECT_EQ(Backgrounds::shown(b.bonus), (eng::Vec2{0, 0}));
    EXPECT_EQ(b.runBg->offsetX, 0.0f);
    EXPECT_EQ(b.bonusBg->offsetX, 0.0f);
    EXPECT_EQ(b.flashBg->offsetX, 0.0f);
    EXPECT_EQ(Backgrounds::shown(b.flash), flashShown) << "the flash's material is not touched";
}

}  // namespace
