// The logo screen: the logo's wait, the language choice on the very first launch, the start panel.
#include <gtest/gtest.h>

#include "forwarding_store.hpp"
#include "menu_fixture.hpp"
#include "menus/logo_start.hpp"

using testing_support::MenuFixture;
using testing_support::MenuOptions;

namespace {

MenuOptions logoNotStarted() { return {.scene = scenes::kLogoScene, .runFirstFrame = false}; }

// Frames of a tenth of a second until the start panel shows; -1 if it has not within ten seconds.
int tenthsUntilStartPanel(MenuFixture& m) {
    for (int tenth = 0; tenth <= 100; ++tenth) {
        if (m.shown("StartGamePanel")) return tenth;
        m.frames(1, 0.1f);
    }
    return -1;
}

// The loading panel is up, or has already done its work.
bool leaving(MenuFixture& m) { return m.sceneIndex() != scenes::kLogoScene || m.shown("LoadingPanel"); }

}  // namespace

TEST(LogoStartTest, TheLogoHoldsForWholeSeconds) {
    struct Row {
        float timerLogo;
        int tenths;  // the first frame that shows the start panel
    };
    // The first frame starts the logo; then waits of one second (ten frames) each, counted while
    // below the logo time: 2.5 waits three times, 0 and less not at all.
    for (Row r : {Row{3, 31}, {2.5f, 31}, {2, 21}, {0.2f, 11}, {0, 1}, {-1, 1}}) {
        MenuFixture m(testing_support::pastTutorialAndLanguage, logoNotStarted());
        m.find<LogoStart>().TimerLogo = r.timerLogo;
        EXPECT_EQ(tenthsUntilStartPanel(m), r.tenths) << "logo time " << r.timerLogo;
    }
}

TEST(LogoStartTest, TheVeryFirstLaunchOffersTheLanguages) {
    MenuFixture m({}, logoNotStarted());
    m.frames(1);
    EXPECT_FALSE(m.shown("LanguagePanel"));
    EXPECT_FALSE(m.shown("StartGamePanel"));
    EXPECT_FALSE(m.prefs->hasKey(keys::LanguageFistStart));
    m.seconds(2.05f);
    EXPECT_TRUE(m.shown("LanguagePanel"));
    EXPECT_TRUE(m.shown("StartGamePanel"));
    EXPECT_EQ(m.prefs->getFloat(keys::LanguageFistStart), 1) << "stored as soon as it is offered";

    m.relaunch({.scene = scenes::kLogoScene});
    m.seconds(2.05f);
    EXPECT_FALSE(m.shown("LanguagePanel")) << "a second launch goes straight to the start panel";
    EXPECT_TRUE(m.shown("StartGamePanel"));
}

TEST(LogoStartTest, ChoosingALanguageRelabelsTheScreen) {
    MenuFixture m({}, {.scene = scenes::kLogoScene});
    m.seconds(2.05f);
    EXPECT_EQ(m.textOf("LoadingPanelActive_Text"), "Menu.Play");
    for (const char* code : {"en", "ru", "de", "es"}) EXPECT_TRUE(m.scene().findByName(std::string("ButtonTest_") + code));
    EXPECT_TRUE(m.press("ButtonTest_ru"));
    EXPECT_EQ(m.localization.chosen, std::vector<std::string>{"ru"});
    EXPECT_FALSE(m.shown("LanguagePanel"));
    EXPECT_EQ(m.textOf("LoadingPanelActive_Text"), "ru:Menu.Play");
    EXPECT_EQ(m.textOf("LoadingText"), "ru:Loading");
    EXPECT_TRUE(m.shown("StartGamePanel"));
}

TEST(LogoStartTest, StartShowsTheLoadingPanelAndTheStartPanelWaitsForAPress) {
    {
        MenuFixture m(testing_support::pastTutorialAndLanguage, {.scene = scenes::kLogoScene});
        m.seconds(2.05f);
        EXPECT_TRUE(m.press("LoadingPanelActive"));
        EXPECT_TRUE(m.shown("LoadingPanel"));
        m.seconds(0.5f);
        EXPECT_EQ(m.sceneIndex(), scenes::kMenuScene);
    }
    {
        MenuFixture m(testing_support::pastTutorialAndLanguage, {.scene = scenes::kLogoScene});
        m.seconds(30);
        EXPECT_FALSE(leaving(m)) << "nothing leaves the logo screen but the player's press";
        EXPECT_EQ(m.sceneIndex(), scenes::kLogoScene);
    }
}

namespace {
// A fresh store as the one a damaged file was set aside for (or not) at the launch.
class FreshStore final : public testing_support::ForwardingStore {
public:
    explicit FreshStore(std::string aside) : ForwardingStore(store::makeMemoryStore()), m_aside(std::move(aside)) {}
    std::string setAside() const override { return m_aside; }

private:
    std::string m_aside;
};
}  // namespace

// A save that could not be read and was set aside is named to the player as the game begins
// afresh, in the language chosen on the screen, and leaves the screen's controls to the finger.
TEST(LogoStartTest, ASaveSetAsideIsNamedToThePlayer) {
    const char* aside = "prefs.sqlite.damaged-20261223-120000";
    for (const char* setAside : {"", aside}) {
        MenuFixture m({}, logoNotStarted());
        m.localization.texts["Logo.SaveSetAside"] = "kept as {file}";
        m.prefs = std::make_unique<FreshStore>(setAside);
        m.relaunch({.scene = scenes::kLogoScene});
        m.seconds(2.05f);
        ASSERT_TRUE(m.shown("LanguagePanel")) << "a first launch once more";
        const bool named = *setAside != '\0';
        ASSERT_EQ(m.scene().findByName("SetAsideText") != nullptr, named) << setAside;
        if (!named) continue;
        EXPECT_EQ(m.textOf("SetAsideText"), std::string("kept as ") + aside);
        for (const char* under : {"SetAsideNotice", "SetAsideText"}) {
            eng::Widget* hit = eng::UiInput::hit(m.scene(), m.object(under).worldRect().center());
            EXPECT_TRUE(hit && &hit->gameObject() != &m.object(under)) << under << " takes no touch";
        }
        EXPECT_TRUE(m.press("ButtonTest_es"));
        EXPECT_EQ(m.textOf("SetAsideText"), std::string("es:kept as ") + aside);
    }
}
