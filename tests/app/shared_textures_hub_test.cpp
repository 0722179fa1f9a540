// The menu hub and its pages through a renderer that filters, as the run is in
// shared_textures_test: the panels, buttons, icons and balances drawn from shared textures have
// the pixels they have from a texture each.
#include <gtest/gtest.h>

#include "gl_pictures.hpp"
#include "menus/menu_fixture.hpp"

namespace {

using testing_support::MenuFixture;
using testing_support::SharedAndOwnWindows;

TEST(SharedTextures, TheHubLooksAsItDoesWithATextureForEachPicture) {
    std::string why;
    auto windows = SharedAndOwnWindows::open(why);
    if (!windows) GTEST_SKIP() << why;

    // A player past the tutorials, with a balance to show.
    MenuFixture hub([](store::PrefsStore& p) {
        testing_support::pastTutorialAndLanguage(p);
        p.setFloat(keys::Gem, 123456);
    });
    hub.seconds(2);
    windows->look(hub.scene(), "the hub");
    // Each page over the hub, and back.
    for (const char* door : {"UpgradesPanelProv", "ShopPanelProv", "SettingPanelProv", "BoxPanelProv"}) {
        ASSERT_TRUE(hub.press(door)) << door;
        hub.seconds(1);
        windows->look(hub.scene(), door);
    }
    EXPECT_GT(windows->shared().stats().sharedPictures, 10u);
}

}  // namespace
