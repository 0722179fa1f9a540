// The floating gem and life texts: "+ #" and "- #", rising at TextSpeed along their own up axis
// and removed LifeTimeText seconds of game time after their start.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/text_renderer.hpp"
#include "world/text_gold.hpp"
#include "world/text_life.hpp"
#include "support/world_rig.hpp"

namespace {

using worldtest::WorldRig;

// Builds a text of either kind at a place in a scene that is already loaded. ThisText is set
// before any frame runs or any amount is given, since the amount is written into that renderer.
template <class T>
T& makeText(eng::Scene& s, eng::Vec3 at) {
    auto& o = s.create("FloatingText");
    o.setPosition(at);
    auto& text = o.add<eng::TextRenderer>();
    auto& t = o.add<T>();
    t.ThisText = text;
    return t;
}

TEST(FloatingText, TheAmountIsShownWithItsPattern) {
    WorldRig rig({.withParallaxer = false});
    struct Row {
        bool gold;
        float value;
        const char* shown;
    };
    // The amount is rounded to a whole number, and zero leaves only the sign and the space: 6.4
    // gives "+ 6", 0 gives "+ ". Naming Row in the first entry gives the list its type; the other
    // entries are converted to it.
    for (Row r : {Row{true, 6, "+ 6"}, {true, 10, "+ 10"}, {true, 0, "+ "}, {true, 6.4f, "+ 6"}, {false, 1, "- 1"},
                  {false, 0, "- "}}) {
        // The two branches yield unrelated derived types, so both are cast to the shared base to
        // give the conditional one type.
        FloatingText& t = r.gold ? static_cast<FloatingText&>(makeText<TextGold>(rig.scene(), {}))
                                 : static_cast<FloatingText&>(makeText<TextLife>(rig.scene(), {}));
        t.TextDamage(r.value);
        EXPECT_EQ(t.ThisText->text, r.shown) << (r.gold ? "gold " : "life ") << r.value;
    }
}

TEST(FloatingText, ATextRisesForTwoSecondsOfGameTimeAndIsGone) {
    for (bool gold : {true, false}) {
        WorldRig rig({.withParallaxer = false});
        eng::Ref<FloatingText> t = gold ? static_cast<FloatingText*>(&makeText<TextGold>(rig.scene(), {1, 1, 0}))
                                        : static_cast<FloatingText*>(&makeText<TextLife>(rig.scene(), {1, 1, 0}));
        rig.frame(0);  // created and started at time T
        // A paused game holds the text where it is, and its clock too.
        rig.engine.time().setTimeScale(0);
        // Five seconds of unscaled frames, well over the two-second life, so a clock that ignored
        // the time scale would have removed the text by now.
        rig.frames(300);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->gameObject().position().y, 1.0f);
        rig.engine.time().setTimeScale(1);

        // 199 steps of 0.01 s reach 1.99 s and a height of 1 + 0.3 * 1.99 = 1.597. The two further
        // steps go to 2.01 s, so rounding at exactly two seconds does not decide the result.
        rig.frames(199, 0.01f);
        ASSERT_TRUE(t) << "gone before two seconds";
        EXPECT_NEAR(t->gameObject().position().y, 1 + 0.3f * 1.99f, 1e-4);
        rig.frames(2, 0.01f);
        EXPECT_FALSE(t) << "still there after two seconds";
    }
}

TEST(FloatingText, ATurnedTextRisesAlongItsOwnUp) {
    WorldRig rig({.withParallaxer = false});
    auto& t = makeText<TextGold>(rig.scene(), {});
    // A turn of -90 degrees lays the up axis along +x, so one second at 0.3 shows up in x and
    // leaves y at zero.
    t.gameObject().setRotation(-90);
    rig.frame(0);
    rig.frames(100, 0.01f);
    EXPECT_NEAR(t.gameObject().position().x, 0.3f, 1e-4);
    EXPECT_NEAR(t.gameObject().position().y, 0.0f, 1e-4);
}

}  // namespace
