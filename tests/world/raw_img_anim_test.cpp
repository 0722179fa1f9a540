// The UI animation plays only while the run animates.
#include <gtest/gtest.h>

#include "platform/engine/animator.hpp"
#include "world/raw_img_anim.hpp"
#include "support/world_rig.hpp"

namespace {

using worldtest::WorldRig;

// Takes one animator through off, on and off again to show that its enabled state follows
// StartAnimBG in both directions. The component works on the animator assigned to Anim, and each
// change of the flag is given a frame before it is checked.
TEST(RawImgAnim, TheAnimationFollowsStartAnimBG) {
    WorldRig rig({.withParallaxer = false, .more = [](eng::Scene& s) {
                      auto& o = s.create("Hint");
                      auto& anim = o.add<eng::Animator>();
                      o.add<RawImgAnim>().Anim = anim;
                  }});
    auto* anim = rig.scene().findByName("Hint")->get<eng::Animator>();
    rig.game->StartAnimBG = false;
    rig.frame();
    EXPECT_FALSE(anim->enabled());
    rig.game->StartAnimBG = true;
    rig.frame();
    EXPECT_TRUE(anim->enabled());
    rig.game->StartAnimBG = false;
    rig.frame();
    EXPECT_FALSE(anim->enabled());
}

}  // namespace
