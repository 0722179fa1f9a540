// The menu hub and its pages through a renderer that filters, as the run is in
// shared_textures_test: the panels, buttons, icons and balances drawn from shared textures have
// the pixels they have from a texture each.
#include <gtest/gtest.h>

#include "gl_pictures.hpp"
#include "menus/menu_fixture.hpp"

namespace {

using testing_support::glWindow;
using testing_support::MenuFixture;
using testing_support::OffscreenDriver;

TEST(SharedTextures, TheHubLooksAsItDoesWithATextureForEachPicture) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the GL driver's own allocations would read as leaks under the address sanitizer";
#endif
    const OffscreenDriver driver;
    std::string why;
    auto shared = glWindow(true, why);
    if (!shared) GTEST_SKIP() << "no window on SDL's offscreen driver here: " << why;
    auto own = glWindow(false, why);
    ASSERT_TRUE(own) << why;

    // A player past the tutorials, with a balance to show.
    MenuFixture hub([](store::PrefsStore& p) {
        p.setFloat(keys::LanguageFistStart, 1);
        p.setFloat(keys::TrainingCount, 10);
        p.setFloat(keys::Gem, 123456);
    });
    auto look = [&](const std::string& moment) {
        shared->draw(hub.scene(), 0);
        own->draw(hub.scene(), 0);
        testing_support::expectAlike(shared->capture(), own->capture(), moment);
        shared->present();
        own->present();
    };
    hub.seconds(2);
    look("the hub");
    // Each page over the hub, and back.
    for (const char* door : {"UpgradesPanelProv", "ShopPanelProv", "SettingPanelProv", "BoxPanelProv"}) {
        ASSERT_TRUE(hub.press(door)) << door;
        hub.seconds(1);
        look(door);
    }
    EXPECT_GT(shared->stats().sharedPictures, 10u);
}

}  // namespace
