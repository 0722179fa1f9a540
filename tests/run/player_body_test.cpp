// The craft's contacts: deadly obstacles end the run at once, enemies cost a life (and end the run
// when none is left), crystals pay gems, the portal changes the world and closes the bonus level,
// the bonus portal opens it. Contacts are handed to the handler as the physics would hand them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/world_rig.hpp"

namespace {

using worldtest::kFrame;
using worldtest::RigOptions;
using worldtest::WorldRig;

// A world rig whose run has already begun, with helpers to place objects, hand them to the craft
// and read back the outcome. Tests build a new one for each table row, so trigger counts, timers
// and stored values never carry over from one row to the next.
struct LiveRun {
    WorldRig rig;
    // The callback goes into the rig's constructor and startRun() comes after it, so whatever it
    // writes to the store is there before the run begins.
    explicit LiveRun(std::function<void(store::PrefsStore&)> beforeLoad = {}) : rig({.withRun = true}, std::move(beforeLoad)) {
        rig.startRun();
    }

    // The object is named after its tag, which lets named() and firstNamed() find it; an empty tag
    // stays empty and only the name becomes "Untagged". No collider is added, so a test that goes
    // through the physics has to add its own.
    eng::GameObject& put(const std::string& tag, eng::Vec3 at = {0, 0, 0}) {
        eng::GameObject& o = rig.scene().create(tag.empty() ? "Untagged" : tag);
        o.setTag(tag);
        o.setPosition(at);
        return o;
    }
    // What the physics hands the craft when its trigger begins to touch `other`.
    void touch(eng::GameObject& other) {
        const eng::Contact c{other.tag(), other.position(), other};
        rig.body->onTriggerEnter(c);
    }
    // Each call makes a new object, so two calls with "Mob" are two different enemies, not one
    // touched twice.
    void touch(const std::string& tag, eng::Vec3 at = {0, 0, 0}) { touch(put(tag, at)); }

    int named(const std::string& name) {
        int n = 0;
        // Destroyed objects can still be listed by the scene, so they are skipped here; otherwise
        // something already taken would go on counting.
        for (const auto& o : rig.scene().objects()) n += o->name() == name && !o->destroyed();
        return n;
    }
    // Returns null when nothing live has that name, and callers dereference the result directly,
    // so the count is checked with named() first.
    eng::GameObject* firstNamed(const std::string& name) {
        for (const auto& o : rig.scene().objects())
            if (o->name() == name && !o->destroyed()) return o.get();
        return nullptr;
    }
    // All the signs of a death have to hold together. The "Die" count must be exactly 1, so a
    // death played twice fails here as surely as one that never came.
    bool dead() {
        return rig.game->gameOver && !rig.tap->rigidBody->simulated() && rig.craftAnim->triggerCount("Die") == 1 &&
               rig.music->Effect_Die->isPlaying();
    }
    // Reads the store, not the live object, so a match shows that the value was really written
    // out.
    float stored(const char* key) { return rig.fake.prefs->getFloat(key); }
};

TEST(PlayerBody, TheFixtureStartsALiveRunWithTheCraftSimulated) {
    LiveRun run;
    EXPECT_FALSE(run.rig.game->gameOver);
    EXPECT_TRUE(run.rig.tap->rigidBody->simulated());
    // The tests set and read state through the rig's pointers, which proves something only if the
    // craft's handler works on these same objects.
    EXPECT_EQ(run.rig.body->_GameHelper.get(), run.rig.game);
    EXPECT_EQ(run.rig.body->anim.get(), run.rig.craftAnim);
}

TEST(PlayerBody, AnEnemyCostsALifeAndTheLastLifeEndsTheRun) {
    struct Row {
        float lives;
        float livesAfter;
        bool lifeText;  // the floating "- 1" and the damage sound
        bool dies;
    };
    // The last two rows are the edge: at 1 life the touch takes it and ends the run, with text and
    // sound; at 0 there is nothing to take, so the run ends without either and the count stays at
    // 0, not -1.
    for (Row r : {Row{3, 2, true, false}, {2, 1, true, false}, {1, 0, true, true}, {0, 0, false, true}}) {
        SCOPED_TRACE("with " + std::to_string(static_cast<int>(r.lives)) + " lives");
        LiveRun run;
        run.rig.inv->LifeInGame = r.lives;
        // Starting from 7 tells counting on (8) from setting the counter to 1.
        run.rig.achiv->AchivEnemyKill = 7;
        eng::GameObject& enemy = run.put("Mob", {-2.8f, 0.4f, 0});
        // The Ref turns false once its object is gone, so the check after the next frame needs no
        // access to a destroyed enemy.
        eng::Ref<eng::GameObject> enemyRef = enemy;
        run.touch(enemy);

        EXPECT_EQ(run.rig.inv->LifeInGame, r.livesAfter);
        EXPECT_EQ(run.named("LifeText"), r.lifeText ? 1 : 0);
        if (r.lifeText) {
            EXPECT_EQ(run.firstNamed("LifeText")->get<TextLife>()->ThisText->text, "- 1");
        }
        EXPECT_EQ(run.rig.music->Effect_Damage->isPlaying(), r.lifeText);
        EXPECT_EQ(run.dead(), r.dies);
        EXPECT_EQ(run.rig.game->gameOver, r.dies);
        // Every enemy touch counts, the fatal one too.
        EXPECT_EQ(run.rig.achiv->AchivEnemyKill, 8.0f);
        EXPECT_EQ(run.stored("AchivEnemyKill"), 8.0f);
        // The hit effect at the enemy, the shield flash and the shake.
        ASSERT_EQ(run.named("Hit"), 1);
        EXPECT_EQ(run.firstNamed("Hit")->position(), (eng::Vec3{-2.8f, 0.4f, 0}));
        EXPECT_EQ(run.rig.shield->triggerCount("Shield_Anim"), 1);
        EXPECT_EQ(run.rig.cameraRig->triggerCount("Shake"), 1);
        run.rig.frame(0);
        EXPECT_FALSE(enemyRef) << "the enemy stayed";
    }
}

TEST(PlayerBody, TwoLivesTakeTwoEnemiesAndTheSecondEndsTheRun) {
    LiveRun run;
    run.rig.inv->LifeInGame = 2;
    run.touch("Mob");
    EXPECT_FALSE(run.rig.game->gameOver);
    run.touch("Mob");
    EXPECT_TRUE(run.dead());
    // No frame runs between the touches, so both floating texts are still in the scene.
    EXPECT_EQ(run.named("LifeText"), 2);
    EXPECT_EQ(run.rig.game->DeathValue, 1.0f);
}

TEST(PlayerBody, ADeadlyTouchEndsTheRunTakesTheSmallCrystalsAndSavesTheGems) {
    LiveRun run;
    run.rig.inv->LifeInGame = 3;
    run.rig.inv->Gem = 42;
    // The store begins at 5 while the run holds 42, so reading back 42 shows that the death itself
    // saved the gems.
    run.rig.fake.prefs->setFloat("Gem", 5);
    // None of the three crystals is touched; what happens to them comes from the death alone.
    eng::Ref<eng::GameObject> small1 = run.put("CrystalZone", {2, 1, 0});
    eng::Ref<eng::GameObject> small2 = run.put("CrystalZone", {3, -1, 0});
    eng::Ref<eng::GameObject> big = run.put("Big_CrystalZone", {2, 2, 0});
    run.touch("DeadZone");

    EXPECT_TRUE(run.dead());
    EXPECT_EQ(run.rig.inv->LifeInGame, 3.0f) << "lives do not matter";
    EXPECT_EQ(run.rig.cameraRig->triggerCount("Shake"), 1);
    EXPECT_EQ(run.stored("Gem"), 42.0f);
    run.rig.frame(0);
    EXPECT_FALSE(small1);
    EXPECT_FALSE(small2);
    EXPECT_TRUE(big) << "big crystals stay";
}

TEST(PlayerBody, CrystalsPayTheirGemsShowThemAndCountOnce) {
    struct Row {
        const char* tag;
        float gems;
        const char* text;
    };
    for (Row r : {Row{"CrystalZone", 6, "+ 6"}, {"Big_CrystalZone", 10, "+ 10"}}) {
        SCOPED_TRACE(r.tag);
        LiveRun run;
        run.rig.inv->Gem = 100;
        run.rig.achiv->AchivCrystal = 3;
        eng::Ref<eng::GameObject> crystal = run.put(r.tag, {-3, 0, 0});
        run.touch(*crystal);

        // The two rows end at 106 and 110 gems, while the crystal counter goes from 3 to 4 in
        // both.
        EXPECT_EQ(run.rig.inv->Gem, 100 + r.gems);
        EXPECT_EQ(run.stored("Gem"), 100 + r.gems);
        EXPECT_EQ(run.rig.achiv->AchivCrystal, 4.0f) << "it counts crystals, not gems";
        EXPECT_EQ(run.stored("AchivCrystal"), 4.0f);
        EXPECT_TRUE(run.rig.music->Effect_Crystal->isPlaying());
        EXPECT_FALSE(run.rig.game->gameOver);
        ASSERT_EQ(run.named("GoldText"), 1);
        eng::GameObject& text = *run.firstNamed("GoldText");
        EXPECT_EQ(text.get<TextGold>()->ThisText->text, r.text);
        const eng::Vec3 from = run.rig.goldTextAt->position();
        // The sideways offset is held only to a range, 0.3 to 0.6 from the anchor, while the
        // height is a fixed 0.2 above it.
        EXPECT_GE(text.position().x, from.x + 0.3f);
        EXPECT_LE(text.position().x, from.x + 0.6f);
        EXPECT_FLOAT_EQ(text.position().y, from.y + 0.2f);
        EXPECT_EQ(text.rotation(), 0.0f);
        run.rig.frame(0);
        EXPECT_FALSE(crystal);
    }
}

TEST(PlayerBody, TheFirstBonusPortalEverSetsTheLongPeriodLaterOnesLeaveIt) {
    struct Row {
        bool everBeenIn;
        float periodAfter;
    };
    for (Row r : {Row{false, 180}, {true, 160}}) {
        SCOPED_TRACE(r.everBeenIn ? "a later bonus portal" : "the first bonus portal");
        // The flag is seeded in the store before the run begins, standing for a bonus portal taken
        // in an earlier game.
        LiveRun run([&](store::PrefsStore& p) {
            if (r.everBeenIn) p.setFloat("FirstBonus", 1);
        });
        run.rig.achiv->AchivQuorb = 2;
        // None of the timers starts at its expected value except TimerMob: 44 must become 30 and
        // 31 must become 0, while 1.5 has to survive the change of world.
        run.rig.par->TimerPortal = 44;
        run.rig.par->TimerBonusPortal = 31;
        run.rig.par->TimerMob = 1.5f;
        // Follows the first object of the present pool and turns false when that object is
        // destroyed, which is how a newly dealt pool shows.
        const auto oldPool = run.rig.par->poolObjects.front().transform;
        eng::Ref<eng::GameObject> portal = run.put("Portal_Bonus", {-3, 0, 0});
        run.touch(*portal);

        EXPECT_EQ(run.rig.inv->FirstBonus, 1.0f);
        EXPECT_EQ(run.stored("FirstBonus"), 1.0f);
        EXPECT_EQ(run.rig.par->TimeBonusPortal, r.periodAfter);
        EXPECT_EQ(run.rig.par->TimerPortal, 30.0f) << "the way out comes 20 s later";
        EXPECT_EQ(run.rig.par->TimerBonusPortal, 0.0f);
        EXPECT_EQ(run.rig.par->TimerMob, 1.5f);
        EXPECT_TRUE(run.rig.music->Bonus_Level);
        EXPECT_FALSE(run.rig.par->Shifter);
        EXPECT_TRUE(run.rig.music->Effect_BonusPortal->isPlaying());
        EXPECT_EQ(run.rig.achiv->AchivQuorb, 3.0f);
        EXPECT_EQ(run.stored("AchivQuorb"), 3.0f);
        EXPECT_FALSE(run.rig.game->gameOver);
        run.rig.frame(0);
        EXPECT_FALSE(portal);
        EXPECT_FALSE(oldPool) << "the obstacle pool was not dealt anew";
    }
}

TEST(PlayerBody, APortalRestartsTheWorldAndInsideTheBonusLevelLeadsOut) {
    struct Row {
        bool inBonusLevel;
        float bonusTimerAfter;
    };
    // The bonus timer tells the two cases apart: outside the bonus level its 12 is kept, inside it
    // goes back to 0. TimerPortal drops from 44 to 0 in both.
    for (Row r : {Row{false, 12}, {true, 0}}) {
        SCOPED_TRACE(r.inBonusLevel ? "inside the bonus level" : "outside the bonus level");
        LiveRun run;
        // Enters the bonus level through the music switch alone, without a bonus portal touch that
        // would change the timers and the pool as well.
        if (r.inBonusLevel) run.rig.music->Music_Bonus_True();
        run.rig.par->TimerPortal = 44;
        run.rig.par->TimerBonusPortal = 12;
        const eng::ClipPtr trackBefore = run.rig.music->MusicAudioSource->clip;
        const auto oldPool = run.rig.par->poolObjects.front().transform;
        eng::Ref<eng::GameObject> portal = run.put("Portal", {-3, 0, 0});
        run.touch(*portal);

        EXPECT_EQ(run.rig.par->TimerPortal, 0.0f);
        EXPECT_EQ(run.rig.par->TimerBonusPortal, r.bonusTimerAfter);
        EXPECT_FALSE(run.rig.music->Bonus_Level);
        EXPECT_TRUE(run.rig.par->Shifter);
        EXPECT_TRUE(run.rig.music->Effect_Portal->isPlaying());
        if (r.inBonusLevel) {
            // Any of the regular tracks will do, so the test asks for membership in the list and
            // not for a particular clip.
            EXPECT_NE(std::find(run.rig.music->musicClips.begin(), run.rig.music->musicClips.end(),
                                run.rig.music->MusicAudioSource->clip),
                      run.rig.music->musicClips.end())
                << "a regular track follows the bonus level";
        } else {
            EXPECT_EQ(run.rig.music->MusicAudioSource->clip, trackBefore) << "the music changed outside the bonus level";
        }
        run.rig.frame(0);
        EXPECT_FALSE(portal);
        EXPECT_FALSE(oldPool);
    }
}

TEST(PlayerBody, OtherTagsChangeNothing) {
    // "deadzone" and "Mob " differ from real tags only by case and a trailing space, so the match
    // has to be exact.
    for (const char* tag : {"", "Asteroid", "PlayerObject", "deadzone", "Mob "}) {
        SCOPED_TRACE(std::string("tag \"") + tag + "\"");
        LiveRun run;
        run.rig.inv->Gem = 9;
        eng::Ref<eng::GameObject> other = run.put(tag);
        run.touch(*other);
        // The frame gives a wrongly destroyed object the chance to disappear before its Ref is
        // checked.
        run.rig.frame(0);
        EXPECT_FALSE(run.rig.game->gameOver);
        EXPECT_EQ(run.rig.inv->Gem, 9.0f);
        EXPECT_TRUE(other);
        EXPECT_EQ(run.rig.cameraRig->triggerCount("Shake"), 0);
    }
}

TEST(PlayerBody, OnceDeadTheCraftTouchesNothingMore) {
    LiveRun run;
    run.rig.inv->Gem = 9;
    run.touch("DeadZone");
    run.touch("DeadZone");
    run.touch("CrystalZone");
    EXPECT_EQ(run.rig.game->DeathValue, 1.0f);
    // A crystal taken after death would have made this 15.
    EXPECT_EQ(run.rig.inv->Gem, 9.0f);
    EXPECT_EQ(run.rig.fake.analytics.events.size(), 1u) << "one run-length event per death";
}

// The same rules reached through the physics: shapes that overlap the craft's trigger circle.
TEST(PlayerBody, ThePhysicsHandsTheCraftItsTouchesOnceEach) {
    LiveRun run;
    run.rig.inv->Gem = 0;
    // The crystal overlaps the craft from the start, while the two obstacles wait to its right,
    // clear of it, until they are moved.
    eng::GameObject& crystal = run.put("CrystalZone", {-2.9f, 0.1f, 0});
    crystal.add<eng::CircleCollider2D>(0.2f).isTrigger = true;
    // Two deadly parts of one obstacle, both over the craft's path.
    eng::GameObject& a = run.put("DeadZone", {-1.0f, 0, 0});
    a.add<eng::BoxCollider2D>(eng::Vec2{0.5f, 3}).isTrigger = true;
    eng::GameObject& b = run.put("DeadZone", {-1.1f, 0.5f, 0});
    b.add<eng::BoxCollider2D>(eng::Vec2{0.5f, 3}).isTrigger = true;

    run.rig.frames(3);
    // The overlap is given three frames, yet pays 6 once, not 12 or 18.
    EXPECT_EQ(run.rig.inv->Gem, 6.0f);
    EXPECT_FALSE(run.rig.game->gameOver);

    // Both parts are moved before the next frame, so they reach the craft together; the second
    // contact must not add another death.
    a.setPosition({-3, 0, 0});
    b.setPosition({-3, 0.2f, 0});
    run.rig.frames(3);
    EXPECT_TRUE(run.dead());
    EXPECT_EQ(run.rig.game->DeathValue, 1.0f);
}

}  // namespace
