// The hooks that animations call: shake the view, remove the effect's own object, hide an object,
// and end the two cut-scenes through the run controller.
#include <gtest/gtest.h>

#include "platform/engine/animator.hpp"
#include "run/pause_script.hpp"
#include "world/destoy_when_anim_end.hpp"
#include "world/false_when_anim_end.hpp"
#include "world/kelt_false.hpp"
#include "world/screen_shake.hpp"
#include "support/world_rig.hpp"

namespace {

using worldtest::WorldRig;

// Shake() is called directly and no frame runs, so the count of 1 comes from that single call. The
// trigger is read from an animator made just for this test, not from the one on the rig's own
// camera, which shows that the component fires on whatever ShakeCamera refers to.
TEST(AnimationHooks, ShakeFiresTheShakeTriggerOnTheCameraRig) {
    WorldRig rig({.withParallaxer = false, .more = [](eng::Scene& s) {
                      auto& camAnim = s.create("ShakeRig").add<eng::Animator>();
                      s.create("Shaker").add<ScreenShake>().ShakeCamera = camAnim;
                  }});
    rig.scene().findByName("Shaker")->get<ScreenShake>()->Shake();
    EXPECT_EQ(rig.scene().findByName("ShakeRig")->get<eng::Animator>()->triggerCount("Shake"), 1);
}

TEST(AnimationHooks, AHitEffectRemovesItselfWhenItsClipEnds) {
    WorldRig rig({.withParallaxer = false, .more = [](eng::Scene& s) {
                      auto& fx = s.create("HitEffect");
                      auto& hook = fx.add<DestoyWhenAnimEnd>();
                      auto& anim = fx.add<eng::Animator>();
                      // The capture binds to the component itself rather than to the local name,
                      // so it stays valid after this builder returns, for as long as the object
                      // lives.
                      anim.addState({.state = "Burst", .length = 0.5f, .onEnd = [&hook] { hook.Destroy(); }});
                      anim.setDefaultState("Burst");
                  }});
    eng::Ref<eng::GameObject> fx = rig.scene().findByName("HitEffect");
    // Twenty frames of 1/60 second make about 0.33 s, short of the 0.5 s clip; twenty more reach
    // about 0.67 s, past its end. The Ref tests false once its object is gone, where a raw pointer
    // would dangle.
    rig.frames(20);
    EXPECT_TRUE(fx) << "gone before its clip ended";
    rig.frames(20);
    EXPECT_FALSE(fx);
}

TEST(AnimationHooks, ObjFalseHidesTheNamedObject) {
    WorldRig rig({.withParallaxer = false, .more = [](eng::Scene& s) {
                      auto& target = s.create("Panel");
                      s.create("Hook").add<FalseWhenAnimEnd>()._gameObject = target;
                  }});
    rig.scene().findByName("Hook")->get<FalseWhenAnimEnd>()->Obj_False();
    EXPECT_FALSE(rig.scene().findByName("Panel")->activeSelf());
}

TEST(AnimationHooks, TheCutSceneEndsHideTheirObjectsThroughTheRunController) {
    WorldRig rig({.withParallaxer = false, .more = [](eng::Scene& s) {
                      s.create("PauseScript").add<PauseScript>();
                      s.create("KeltObj");
                      s.create("MarnObj");
                      s.create("CutScene").add<KeltFalse>();
                  }});
    rig.frame(0);
    // The rig keeps the run controller disabled here, so the test itself fills in the references
    // that the hooks reach through it.
    rig.game->_PauseScript = rig.scene().find<PauseScript>();
    rig.game->KeltObj = rig.scene().findByName("KeltObj");
    rig.game->MarnObj = rig.scene().findByName("MarnObj");
    auto* hook = rig.scene().findByName("CutScene")->get<KeltFalse>();

    // Run first, while both objects are still shown, so a hook that hid the other cut-scene's
    // object would be noticed.
    hook->MarnEndAnim();
    EXPECT_FALSE(rig.game->MarnObj->activeSelf());
    EXPECT_TRUE(rig.game->KeltObj->activeSelf());

    rig.scene().find<PauseScript>()->FreezeGame();
    // Without this check the later one for a scale of 1 could pass though nothing had been frozen.
    ASSERT_EQ(rig.engine.time().timeScale(), 0.0f);
    hook->KeltEndAnim();
    EXPECT_FALSE(rig.game->KeltObj->activeSelf());
    EXPECT_EQ(rig.engine.time().timeScale(), 1.0f) << "the game stays frozen";
    EXPECT_EQ(rig.inv->PauseCounter, 0.0f);
}

}  // namespace
