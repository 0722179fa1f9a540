// The world inside the real run scene: a minute of a live run brings scrolling obstacles, enemies
// behind the alert marker, rockets that get them, crystals, the bonus portal and the portal, with
// the music playing and the background drifting. The craft is kept out of harm's way: it hovers
// with its contact handler switched off.
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/engine.hpp"
#include "platform/engine/sprite.hpp"
#include "progress/achiv_helper.hpp"
#include "run/game_helper.hpp"
#include "run/player_body.hpp"
#include "run/tap_controller.hpp"
#include "scenes/run_scene.hpp"
#include "support/fake_context.hpp"
#include "world/anima_drifto_bg.hpp"
#include "world/music_helper.hpp"
#include "world/parallaxer.hpp"

namespace {

bool inView(const eng::GameObject& o) {
    const eng::Vec3 p = o.position();
    return p.x > -5.7f && p.x < 5.7f && p.y > -3.2f && p.y < 3.2f;
}

TEST(RunWorld, AMinuteOfALiveRunBringsEveryKindOfPieceAndTheRocketsGetEnemies) {
    testing_support::FakeContext fake;
    fake.prefs->setFloat("TrainingCount", 10);
    eng::Engine engine({.seed = 7});
    engine.scenes().add("run", [&](eng::Scene& s) { scenes::buildRunScene(s, fake.context); });
    engine.scenes().load(0);
    engine.frame(1.0f / 60);
    eng::Scene& s = engine.scene();

    auto* game = s.find<GameHelper>();
    auto* par = s.find<Parallaxer>();
    auto* music = s.find<MusicHelper>();
    auto* tap = s.find<TapController>();
    auto* achiv = s.find<AchivHelper>();
    ASSERT_TRUE(game && par && music && tap && achiv);
    ASSERT_GE(par->Prefabs.size(), 8u);
    ASSERT_NE(tap->RocketObj, nullptr);
    ASSERT_NE(tap->Damage_Anim, nullptr);
    EXPECT_TRUE(music->MusicAudioSource->isPlaying());

    game->StartGame();
    for (int i = 0; i < 60 * 4 && game->gameOver; ++i) engine.frame(1.0f / 60);
    ASSERT_FALSE(game->gameOver) << "the countdown did not end";
    tap->gameObject().get<PlayerBody>()->setEnabled(false);
    tap->rigidBody->gravityScale = 0;
    tap->rigidBody->setVelocity({0, 0});

    std::set<const eng::GameObject*> obstaclesSeen, enemies;
    int crystalsSeen = 0, portals = 0, bonusPortals = 0, alertShown = 0;
    for (int f = 0; f < 60 * 60; ++f) {
        engine.frame(1.0f / 60);
        for (eng::GameObject* o : s.findAllWithTag("Asteroid"))
            if (inView(*o)) obstaclesSeen.insert(o);
        for (eng::GameObject* o : s.findAllWithTag("Mob")) enemies.insert(o);
        crystalsSeen = std::max(crystalsSeen, static_cast<int>(s.findAllWithTag("CrystalZone").size()));
        portals = std::max(portals, static_cast<int>(s.findAllWithTag("Portal").size()));
        bonusPortals = std::max(bonusPortals, static_cast<int>(s.findAllWithTag("Portal_Bonus").size()));
        alertShown += par->Alert_Obj->activeSelf();
    }
    EXPECT_FALSE(game->gameOver);
    EXPECT_GE(obstaclesSeen.size(), 8u) << "obstacles did not scroll through the view";
    EXPECT_GE(enemies.size(), 10u);
    EXPECT_GT(alertShown, 0);
    EXPECT_GE(achiv->AchivEnemyKill, 3.0f) << "the rockets got no enemies";
    EXPECT_GE(crystalsSeen, 1);
    EXPECT_GE(bonusPortals, 1) << "a new player meets a bonus portal 30 s in";
    EXPECT_GE(portals, 1) << "a portal comes 50 s in";
    EXPECT_TRUE(music->MusicAudioSource->isPlaying());
    const auto* bg = s.find<AnimaDriftoBG>();
    ASSERT_NE(bg, nullptr);
    EXPECT_GT(bg->offsetX, 0.0f);
}

}  // namespace
