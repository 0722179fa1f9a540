// The boxes behind every page and dialogue: the panel art drawn stretched whole would scale its
// frame and glow with the box, so a big box's frame grows into the texts laid inside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/art.hpp"
#include "fake_context.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"
#include "scenes/scene_list.hpp"

namespace {

TEST(Panels, EveryPanelOfEverySceneKeepsItsFrameAtItsOwnSize) {
    const eng::SpritePtr panel = content::sprite(content::ArtId::Panel);
    for (int scene : {scenes::kLogoScene, scenes::kMenuScene, scenes::kRunScene}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        testing_support::FakeContext fake;
        eng::Engine engine({.seed = 1});
        scenes::registerScenes(engine.scenes(), fake.context);
        engine.scenes().load(scene);
        engine.frame(1.0f / 60);
        int panels = 0;
        for (const auto& o : engine.scene().objects()) {
            const auto* image = o->get<eng::Image>();
            if (!image || image->sprite != panel) continue;
            ++panels;
            EXPECT_TRUE(image->sliced) << o->name() << " stretches the panel's frame with its box";
        }
        EXPECT_GT(panels, 0);
    }
}

}  // namespace
