// The obstacle pool: one copy of every template in a random order, scrolled left while the run is
// live, placed at the right edge on a timer, recycled past the left limit, and dealt anew by the
// restarters, each with its own sweep of tagged objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/world_rig.hpp"

namespace {

using worldtest::kFrame;
using worldtest::RigOptions;
using worldtest::WorldRig;

// Follows the obstacle pool from its deal through spawning, scrolling and recycling to the
// restarters. A deal leaves each copy free at kParked; the spawn timer moves the lowest free entry
// to the right edge, scrolling carries it left, and past -40 it is parked and free again. Many
// tests set timers, speeds and positions by hand and then run frame(0), which applies the rules
// without letting time pass. Copies are compared by address, so a replaced copy shows even when
// the count is unchanged.
constexpr eng::Vec3 kParked{50, 50, 50};

// Collects addresses in a set, so a comparison asks for the same objects in whatever order. Two
// entries that shared one copy would make the set smaller than the pool.
std::set<const eng::GameObject*> copiesOf(const Parallaxer& par) {
    std::set<const eng::GameObject*> all;
    for (const PoolObject& e : par.poolObjects) all.insert(e.transform.get());
    return all;
}

// Brings the scene's tagged objects into the same form, so equality with copiesOf means that the
// pool holds all of them and nothing else.
std::set<const eng::GameObject*> asSet(const std::vector<eng::GameObject*>& v) { return {v.begin(), v.end()}; }

// Pool entry i is a fresh copy of template TakeList[i] - 1, parked, free, under the scroller.
void expectDealtPool(const Parallaxer& par, int n) {
    // The sizes are asserted first because the loops below index both lists up to n. A failed
    // ASSERT leaves just this helper, and the calling test runs on.
    ASSERT_EQ(par.poolSize, n);
    ASSERT_EQ(par.TakeList.size(), static_cast<std::size_t>(n));
    ASSERT_EQ(par.poolObjects.size(), static_cast<std::size_t>(n));
    // A sorted copy must read 1 to n: 3, 1, 4, 2 becomes 1, 2, 3, 4, while a repeated or missing
    // number breaks the row. TakeList keeps its own order, which the next loop needs.
    std::vector<int> sorted(par.TakeList.begin(), par.TakeList.end());
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < n; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i + 1) << "TakeList is not a permutation";
    for (int i = 0; i < n; ++i) {
        const PoolObject& e = par.poolObjects[static_cast<std::size_t>(i)];
        ASSERT_TRUE(e.transform);
        // The numbers count from one, as the names do: a 3 in TakeList stands for Obstacle3, the
        // template at index 2.
        EXPECT_EQ(e.transform->name(), "Obstacle" + std::to_string(par.TakeList[static_cast<std::size_t>(i)]));
        EXPECT_FALSE(e.inUse);
        EXPECT_EQ(e.transform->position(), kParked);
        EXPECT_EQ(e.transform->parent(), &par.gameObject());
    }
}

TEST(ParallaxerPool, StartDealsOneCopyOfEveryTemplateInARandomOrder) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        WorldRig rig({.obstacles = 7});
        // The seed goes in before the first frame, so that the deal made at the start draws from
        // it.
        rig.engine.random().reseed(seed);
        rig.frame(0);
        SCOPED_TRACE("seed " + std::to_string(seed));
        expectDealtPool(*rig.par, 7);
        EXPECT_EQ(rig.count("Asteroid"), 7);
    }
}

TEST(ParallaxerPool, TheRunsStartDealsThePoolOnceAndAContinueOrARestartOnceMore) {
    // The scroller's templates count every copy made of them; the run controller starts for real.
    int made = 0;
    // The template builder keeps a reference to made and runs again on later deals, so the counter
    // is declared before the rig and outlives it.
    WorldRig rig({.withRun = true, .more = [&made](eng::Scene& s) {
                      Parallaxer& par = *s.find<Parallaxer>();
                      // The rig's own templates are dropped, so that each copy dealt passes
                      // through the counting builder.
                      par.Prefabs.clear();
                      for (int i = 1; i <= 4; ++i)
                          par.Prefabs.push_back(&s.addTemplate("Obstacle" + std::to_string(i), [&made](eng::GameObject& root) {
                              ++made;
                              root.setTag("Asteroid");
                          }));
                  }});
    rig.frame(0);
    EXPECT_EQ(made, 4) << "the scene's start dealt the pool more than once";
    expectDealtPool(*rig.par, 4);
    struct Row {
        const char* what;
        void (GameHelper::*after)();
    };
    for (const Row r : {Row{"a continue", &GameHelper::ContinueGame}, Row{"a restart", &GameHelper::ConfirmGameOver}}) {
        SCOPED_TRACE(r.what);
        rig.startRun();
        rig.game->OnPlayerDied();
        // The counter only grows, so it is read after the death and just before the call; the
        // difference is what the way on itself has dealt.
        const int before = made;
        (rig.game->*r.after)();
        rig.frame(0);
        EXPECT_EQ(made - before, 4) << "the game over's way on deals one fresh pool";
        EXPECT_EQ(rig.count("Asteroid"), 4);
    }
}

TEST(ParallaxerPool, AnEmptyTemplateListGivesAnEmptyPoolThatNeverSpawns) {
    WorldRig rig({.obstacles = 0});
    rig.goLive();
    // Ten seconds are far beyond the longest interval of the speed ladder, 2.5 s, so a spawn is
    // due at once and finds no entry to take.
    rig.par->spawnTimer = 10;
    rig.frames(30);
    EXPECT_EQ(rig.par->poolSize, 0);
    EXPECT_TRUE(rig.par->poolObjects.empty());
    EXPECT_EQ(rig.count("Asteroid"), 0);
}

// Between two builds the copies are recycled, never created or removed.
TEST(ParallaxerPool, ALiveRunRecyclesTheSameCopies) {
    WorldRig rig({.obstacles = 3});
    rig.frame(0);
    // At this speed a copy moves 2.5 x 1.8 = 4.5 units a second and needs about 10.6 s for the
    // 47.5 units from 7.5 to -40. Even with waits for the timer, a minute holds four placements of
    // each entry.
    rig.goLive(1.8f);
    const auto copies = copiesOf(*rig.par);
    std::vector<int> placed(3, 0);
    std::vector<bool> wasInUse(3, false);
    for (int f = 0; f < 60 * 60; ++f) {  // a minute of run
        rig.frame();
        ASSERT_EQ(copiesOf(*rig.par), copies) << "frame " << f;
        // The first check says that the pool keeps its objects, this one that the scene holds no
        // tagged object outside it.
        ASSERT_EQ(asSet(rig.tagged("Asteroid")), copies) << "frame " << f;
        for (std::size_t i = 0; i < 3; ++i) {
            const bool used = rig.par->poolObjects[i].inUse;
            // Counts the change from free to in use, not the frames spent in use.
            if (used && !wasInUse[i]) ++placed[i];
            wasInUse[i] = used;
        }
    }
    // Each copy crosses from the spawn point to the limit in about 10.5 s at this speed.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_GE(placed[i], 4) << "entry " << i << " was not reused";
}

TEST(ParallaxerPool, ACopyIsFreedOnlyOnceItIsPastMinusForty) {
    struct Row {
        float x;
        bool staysInUse;
    };
    // The comparison is strict: at exactly -40 the copy stays where it is, at -40.01 it is freed
    // and sent back to the parking place in the same frame.
    for (Row r : {Row{-39.99f, true}, {-40.0f, true}, {-40.01f, false}, {-55.0f, false}}) {
        WorldRig rig({.obstacles = 2});
        rig.frame(0);
        rig.goLive();
        PoolObject& entry = rig.par->poolObjects[0];
        // The entry has to be marked as taken first, since a free one would read as not in use at
        // whatever x.
        entry.Use();
        entry.transform->setPosition({r.x, 1, 0});
        rig.frame(0);  // the shift runs with a step of nothing
        EXPECT_EQ(entry.inUse, r.staysInUse) << "at x " << r.x;
        EXPECT_EQ(entry.transform->position(), (r.staysInUse ? eng::Vec3{r.x, 1, 0} : kParked)) << "at x " << r.x;
    }
}

TEST(ParallaxerPool, EveryCopyScrollsAtShiftSpeedTimesGameSpeedParkedOnesToo) {
    WorldRig rig({.obstacles = 2});
    rig.frame(0);
    rig.goLive(1.5f);
    PoolObject& placed = rig.par->poolObjects[0];
    placed.Use();
    placed.transform->setPosition({3, 0, 0});
    rig.frames(30);  // half a second
    // The way is 2.5 x 1.5 x 0.5 = 1.875 units, so the placed copy goes from 3 to 1.125 and the
    // parked one from 50 to 48.125.
    EXPECT_NEAR(placed.transform->position().x, 3 - 2.5f * 1.5f * 0.5f, 1e-4);
    EXPECT_NEAR(rig.par->poolObjects[1].transform->position().x, 50 - 2.5f * 1.5f * 0.5f, 1e-4);
    EXPECT_EQ(rig.par->poolObjects[1].transform->position().y, 50);
}

TEST(ParallaxerPool, TheTimerMustExceedTheRateAndStartsOverAtNothing) {
    WorldRig rig({.obstacles = 3});
    rig.frame(0);
    rig.goLive();
    // A timer set to exactly the rate, with a frame that adds no time, tests the border itself.
    rig.par->spawnTimer = rig.par->spawnRate;
    rig.frame(0);
    for (const PoolObject& e : rig.par->poolObjects) EXPECT_FALSE(e.inUse) << "a timer equal to the rate spawned";

    rig.frame(0.05f);  // now past the rate by 0.05 s
    // Subtracting the rate would leave 0.05 here; the timer goes back to 0 instead.
    EXPECT_EQ(rig.par->spawnTimer, 0.0f) << "the timer kept its excess";
    EXPECT_TRUE(rig.par->poolObjects[0].inUse) << "the lowest free entry is taken first";
    EXPECT_FALSE(rig.par->poolObjects[1].inUse);
    const eng::Vec3 p = rig.par->poolObjects[0].transform->position();
    // The frame had time in it, yet x is still the spawn point: a copy is not scrolled in the
    // frame that places it.
    EXPECT_FLOAT_EQ(p.x, 7.5f);
    EXPECT_GE(p.y, -2.0f);
    EXPECT_LE(p.y, 2.0f);
    EXPECT_EQ(p.z, 0.0f);
}

TEST(ParallaxerPool, WithEveryCopyBusyNothingIsPlacedAndTheTimerStillRestarts) {
    WorldRig rig({.obstacles = 2});
    rig.frame(0);
    rig.goLive();
    // Both entries are taken and stand at x 0, far from the limit, so none becomes free during the
    // frame.
    for (PoolObject& e : rig.par->poolObjects) {
        e.Use();
        e.transform->setPosition({0, 1, 0});
    }
    rig.par->spawnTimer = 3;
    rig.frame(0);
    // The due spawn is dropped, not held back: the next attempt waits a whole interval again.
    EXPECT_EQ(rig.par->spawnTimer, 0.0f);
    for (const PoolObject& e : rig.par->poolObjects) EXPECT_EQ(e.transform->position(), (eng::Vec3{0, 1, 0}));
}

TEST(ParallaxerPool, TheSpawnPointFollowsTheScreensAspect) {
    struct Row {
        float aspect;
        float x;
    };
    // The spawn point grows in proportion to the aspect. Twice 16:9 gives 2 x 7.5 = 15, and 4:3,
    // three quarters of 16:9, gives 0.75 x 7.5 = 5.625.
    for (Row r : {Row{16.0f / 9.0f, 7.5f}, {32.0f / 9.0f, 15.0f}, {4.0f / 3.0f, 5.625f}}) {
        WorldRig rig({.obstacles = 1});
        rig.frame(0);
        rig.goLive();
        rig.camera->aspect = r.aspect;  // the window changed shape after the start
        rig.par->spawnTimer = 3;
        rig.frame(0);
        ASSERT_TRUE(rig.par->poolObjects[0].inUse);
        EXPECT_NEAR(rig.par->poolObjects[0].transform->position().x, r.x, 1e-4) << "aspect " << r.aspect;
    }
}

TEST(ParallaxerPool, TheSpeedLadderSetsTheIntervalsAndLeavesThemAt1Point3) {
    WorldRig rig({.obstacles = 1});
    rig.frame(0);
    rig.goLive();
    // Unchanged values show which speeds leave both alone.
    rig.par->spawnRate = 9;
    rig.par->TimeMob = 9;
    rig.game->GameSpeed = 1.3f;
    rig.frame(0);
    EXPECT_EQ(rig.par->spawnRate, 9.0f) << "1.3 must change nothing";
    EXPECT_EQ(rig.par->TimeMob, 9.0f);

    // One rig goes through all rows, so each row starts with the values the row before it left.
    // That is why 1.25 at the end expects 1.8 and 2: it matches no step and keeps what 2.0 had
    // set.
    struct Row {
        float speed, spawnRate, timeMob;
    };
    // In the order a run climbs them: at 1.3 the 1.2 values stay in force.
    for (Row r : {Row{1.2f, 2.5f, 4}, {1.3f, 2.5f, 4}, {1.4f, 2.2f, 3}, {1.5f, 2.2f, 3}, {1.7f, 2.2f, 3},
                  {1.8f, 1.8f, 2}, {2.0f, 1.8f, 2}, {1.25f, 1.8f, 2}}) {
        rig.game->GameSpeed = r.speed;
        rig.frame(0);
        EXPECT_EQ(rig.par->spawnRate, r.spawnRate) << "at speed " << r.speed;
        EXPECT_EQ(rig.par->TimeMob, r.timeMob) << "at speed " << r.speed;
    }
}

TEST(ParallaxerPool, NothingMovesOrSpawnsWhileTheRunIsOver) {
    WorldRig rig({.obstacles = 2});
    rig.frame(0);
    rig.game->gameOver = true;
    // With a speed in place, the game-over flag is what has to stop the pool.
    rig.game->GameSpeed = 1.2f;
    PoolObject& e = rig.par->poolObjects[0];
    e.Use();
    e.transform->setPosition({2, 0, 0});
    rig.par->spawnTimer = 1;
    rig.par->TimerMob = 1;
    // Two seconds would carry both timers from 1 to 3 if they still ran.
    rig.frames(120);
    EXPECT_EQ(e.transform->position(), (eng::Vec3{2, 0, 0}));
    EXPECT_EQ(rig.par->spawnTimer, 1.0f);
    EXPECT_EQ(rig.par->TimerMob, 1.0f);
    EXPECT_EQ(rig.count("Mob"), 0);
}

TEST(ParallaxerPool, WithShifterOffThePoolHoldsButTimedSpawnsGoOn) {
    WorldRig rig({.obstacles = 2});
    rig.frame(0);
    rig.goLive();
    rig.par->Shifter = false;
    PoolObject& e = rig.par->poolObjects[0];
    e.Use();
    e.transform->setPosition({2, 0, 0});
    rig.par->spawnTimer = 2;
    // Five seconds exceed the longest enemy interval of the ladder, 4 s, so at least one enemy is
    // due, while the obstacle timer must still read the 2 it was given.
    rig.frames(5 * 60);
    EXPECT_EQ(e.transform->position(), (eng::Vec3{2, 0, 0}));
    EXPECT_EQ(rig.par->spawnTimer, 2.0f);
    EXPECT_FALSE(rig.par->poolObjects[1].inUse);
    EXPECT_GE(rig.count("Mob"), 1) << "enemies keep arriving";
}

// --- restarters and their sweeps -----------------------------------------------------------------

struct Counts {
    int crystal, bigCrystal, portal, bonusPortal, mob;
    // Compares all five counts at once, which lets a row be checked with a single EXPECT_EQ.
    friend bool operator==(const Counts&, const Counts&) = default;
};

Counts countsOf(WorldRig& rig) {
    return {rig.count("CrystalZone"), rig.count("Big_CrystalZone"), rig.count("Portal"), rig.count("Portal_Bonus"),
            rig.count("Mob")};
}

// Lets a failed comparison print the counts by name; it stands in the namespace of Counts so that
// the test library finds it.
std::ostream& operator<<(std::ostream& os, const Counts& c) {
    return os << "{crystal " << c.crystal << ", big " << c.bigCrystal << ", portal " << c.portal << ", bonus portal "
              << c.bonusPortal << ", mob " << c.mob << "}";
}

TEST(ParallaxerRestarters, EachSweepRemovesExactlyItsShareAndTheResetsDealAFreshPool) {
    struct Row {
        const char* name;
        void (Parallaxer::*call)();
        Counts left;
        bool dealsNewPool;
    };
    // The scene holds two objects of each kind, so a 2 means the sweep spares the kind, a 1 that
    // it takes one, a 0 that it clears it. KeltRestarter, for example, removes the enemies and
    // leaves crystals and portals alone.
    const Row rows[] = {
        {"OnGameOverConfirmed", &Parallaxer::OnGameOverConfirmed, {1, 1, 1, 1, 0}, true},
        {"Restarter", &Parallaxer::Restarter, {1, 1, 1, 1, 0}, true},
        {"KeltRestarter", &Parallaxer::KeltRestarter, {2, 2, 2, 2, 0}, true},
        {"KeltRestarterEnd", &Parallaxer::KeltRestarterEnd, {2, 2, 2, 2, 2}, true},
        {"Bonus_Restarter", &Parallaxer::Bonus_Restarter, {1, 1, 1, 1, 0}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WorldRig rig({.obstacles = 4, .more = [](eng::Scene& s) {
                          for (const char* tag : {"CrystalZone", "Big_CrystalZone", "Portal", "Portal_Bonus", "Mob"})
                              for (int i = 0; i < 2; ++i) s.create(std::string(tag) + std::to_string(i)).setTag(tag);
                      }});
        rig.frame(0);
        rig.goLive();
        // The marker is shown first, since otherwise finding it hidden afterwards would prove
        // nothing.
        rig.alert->show();
        rig.par->poolObjects[1].Use();
        // The values differ from 0, so a restarter that cleared a timer would be caught.
        rig.par->TimerPortal = 11, rig.par->TimerMob = 1, rig.par->TimerCrystal = 12, rig.par->spawnTimer = 1.5f;
        rig.par->Shifter = false;
        const auto oldCopies = copiesOf(*rig.par);
        // These references turn false once their object is gone, so they can be asked after the
        // sweep, when the plain addresses in oldCopies may no longer be followed.
        std::vector<eng::Ref<eng::GameObject>> oldRefs;
        for (const PoolObject& e : rig.par->poolObjects) oldRefs.push_back(e.transform);

        (rig.par->*r.call)();
        if (r.dealsNewPool) {
            // Before the frame ends the old copies are thrown out of the way.
            for (const auto& ref : oldRefs) EXPECT_EQ(ref->position(), (eng::Vec3{1000, 1000, 1000}));
        }
        // Removed objects leave the scene when a frame ends, so the counts have to wait for this
        // one.
        rig.frame(0);

        EXPECT_EQ(countsOf(rig), r.left);
        EXPECT_FALSE(rig.alert->activeSelf()) << "the alert marker stays up";
        for (const auto& ref : oldRefs) EXPECT_FALSE(ref) << "an old copy survived the sweep";
        if (r.dealsNewPool) {
            expectDealtPool(*rig.par, 4);
            EXPECT_EQ(asSet(rig.tagged("Asteroid")), copiesOf(*rig.par));
        } else {
            EXPECT_EQ(rig.count("Asteroid"), 0);
        }
        // The restarter itself leaves the timers and the shifter alone.
        EXPECT_EQ(rig.par->TimerPortal, 11.0f);
        EXPECT_EQ(rig.par->TimerCrystal, 12.0f);
        EXPECT_EQ(rig.par->spawnTimer, 1.5f);
        EXPECT_FALSE(rig.par->Shifter);
    }
}

}  // namespace
