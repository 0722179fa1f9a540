// Scene loading: a new player always goes to the run, anyone else where the panel says, with a
// bar and a percentage on the way.
#include <gtest/gtest.h>

#include <cmath>

#include "menu_fixture.hpp"
#include "menus/scene_loading.hpp"
#include "platform/engine/format.hpp"

using testing_support::MenuFixture;

namespace {
// Builds a fixture that starts on the logo scene with the given training count already stored. The
// tests use 0 for a new player and 1, 3 or 10 for anyone else, so this one value decides which way
// the loading goes.
MenuFixture logoOf(float trainingCount) {
    return MenuFixture(
        [&](store::PrefsStore& p) {
            p.setFloat(keys::LanguageFistStart, 1);
            p.setFloat(keys::TrainingCount, trainingCount);
        },
        {.scene = scenes::kLogoScene});
}
}  // namespace

TEST(SceneLoadingTest, ANewPlayerGoesToTheRunWhateverThePanelSays) {
    for (int configured : {scenes::kMenuScene, scenes::kLogoScene, scenes::kRunScene}) {
        MenuFixture m = logoOf(0);
        // Written to the live component before the press, so the load sees this value. One of the
        // three is the run scene itself; the other two show that the panel is overruled.
        m.object("LoadingPanel").get<SceneLoading>()->sceneID = configured;
        m.seconds(2.05f);
        m.press("LoadingPanelActive");
        m.seconds(0.5f);
        EXPECT_EQ(m.sceneIndex(), scenes::kRunScene) << "configured " << configured;
        // Each pass has a fixture of its own, so the count starts afresh, and exactly 1 means the
        // event is not repeated on later loading frames.
        EXPECT_EQ(m.fake.analytics.count("FirstLoad"), 1) << "configured " << configured;
    }
}

TEST(SceneLoadingTest, AnyoneElseGoesWhereThePanelSaysAndNothingIsLogged) {
    // The panel keeps the scene it was built with here. 1 is the smallest count tried that no
    // longer takes the new player's way.
    for (float state : {1.0f, 3.0f, 10.0f}) {
        MenuFixture m = logoOf(state);
        m.seconds(2.05f);
        m.press("LoadingPanelActive");
        m.seconds(0.5f);
        EXPECT_EQ(m.sceneIndex(), scenes::kMenuScene) << "state " << state;
        EXPECT_EQ(m.fake.analytics.count("FirstLoad"), 0) << "state " << state;
    }
}

TEST(SceneLoadingTest, TheBarAndThePercentFollowTheEngine) {
    MenuFixture m = logoOf(10);
    m.seconds(2.05f);
    m.press("LoadingPanelActive");
    auto& bar = *m.object("loadingImg").get<eng::Image>();
    auto& percent = *m.object("progressText").get<eng::Text>();
    // The engine reports 0 … 0.9 over its loading frames; the bar shows that as 0 … 1. Halfway
    // (0.45) the bar is half full and the text reads 50%.
    bool sawHalf = false;
    // Below any fill the bar can show, so the first comparison holds even for an empty bar.
    float last = -1;
    // The bar and the text belong to the logo scene, so the scene is checked before each pass
    // reads them through the references.
    for (int i = 0; i < eng::SceneManager::kMinLoadFrames && m.sceneIndex() == scenes::kLogoScene; ++i) {
        EXPECT_GE(bar.fillAmount, last);
        last = bar.fillAmount;
        EXPECT_EQ(percent.text, eng::formatPercent(bar.fillAmount * 100));
        // A tolerance, because 0.45 scaled to the 0 to 1 range need not come out as exactly 0.5 in
        // float.
        if (std::fabs(bar.fillAmount - 0.5f) < 1e-5f) {
            sawHalf = true;
            EXPECT_EQ(percent.text, "50%");
        }
        m.frames(1);
    }
    // Without this the 50% check could be skipped on every pass and the test would still succeed.
    EXPECT_TRUE(sawHalf);
    m.frames(2);
    EXPECT_EQ(m.sceneIndex(), scenes::kMenuScene);
}

TEST(SceneLoadingTest, TheMenuLeadsIntoTheRun) {
    MenuFixture m(testing_support::pastTutorialAndLanguage);
    EXPECT_EQ(m.object("LoadingGamePanel").get<SceneLoading>()->sceneID, scenes::kRunScene);
    EXPECT_TRUE(m.press("LoadingGamePanelProv"));
    m.seconds(0.5f);
    EXPECT_EQ(m.sceneIndex(), scenes::kRunScene);
    // A second tagged object here would mean that the run had made a holder of its own beside the
    // one carried over.
    EXPECT_EQ(m.scene().findAllWithTag("InvHelper").size(), 1u) << "the inventory holder came along, alone";
}
