// The world inside the real run scene: a minute of a live run brings scrolling obstacles, enemies
// behind the alert marker, rockets that get them, crystals, the bonus portal and the portal, with
// the music playing and the background drifting; and one seed gives the same run each time. The
// craft is kept out of harm's way: it hovers with its contact handler switched off.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/art.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/physics.hpp"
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
#include "world/texture_scroller.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

bool inView(const eng::GameObject& o) {
    const eng::Vec3 p = o.position();
    return p.x > -5.7f && p.x < 5.7f && p.y > -3.2f && p.y < 3.2f;
}

// The run scene of a player past the tutorial, loaded from a seed and one frame in.
struct RunScene {
    testing_support::FakeContext fake;
    eng::Engine engine;
    explicit RunScene(std::uint64_t seed) : engine({.seed = seed}) {
        fake.prefs->setFloat("TrainingCount", 10);
        engine.scenes().add("run", [this](eng::Scene& s) { scenes::buildRunScene(s, fake.context); });
        engine.scenes().load(0);
        engine.frame(kFrame);
    }
    eng::Scene& scene() { return engine.scene(); }

    // Starts a run, waits out the countdown, and leaves the craft hovering where it is with its
    // contact handler off. False if the countdown never ended.
    bool goLive() {
        auto* game = scene().find<GameHelper>();
        auto* tap = scene().find<TapController>();
        if (!game || !tap) return false;
        game->StartGame();
        for (int i = 0; i < 60 * 4 && game->gameOver; ++i) engine.frame(kFrame);
        tap->gameObject().get<PlayerBody>()->setEnabled(false);
        tap->rigidBody->gravityScale = 0;
        tap->rigidBody->setVelocity({0, 0});
        return !game->gameOver;
    }
};

// Objects met during a run, each counted once. A removed object's memory is often taken by a later
// one, so an object is known by a reference, which reads empty once it is gone, never by address.
class Seen {
public:
    void note(eng::GameObject& o) {
        for (const auto& known : m_known)
            if (known.get() == &o) return;
        m_known.emplace_back(o);
    }
    std::size_t size() const { return m_known.size(); }

private:
    std::vector<eng::Ref<eng::GameObject>> m_known;
};

// The whole scene at the end of a frame as one number: every object's name, tag, activity and pose,
// in the scene's order.
std::uint64_t digest(const eng::Scene& s) {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const auto& o : s.objects()) {
        for (char c : o->name()) mix(static_cast<unsigned char>(c));
        mix('/');
        for (char c : o->tag()) mix(static_cast<unsigned char>(c));
        mix(o->activeSelf());
        const eng::Vec3 p = o->position();
        for (float v : {p.x, p.y, p.z, o->rotation()}) mix(std::bit_cast<std::uint32_t>(v));
    }
    return h;
}

TEST(RunWorld, AMinuteOfALiveRunBringsEveryKindOfPieceAndTheRocketsGetEnemies) {
    RunScene run(7);
    eng::Scene& s = run.scene();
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
    ASSERT_TRUE(run.goLive()) << "the countdown did not end";

    Seen obstaclesSeen, enemies;
    int crystalsSeen = 0, portals = 0, bonusPortals = 0, alertShown = 0;
    for (int f = 0; f < 60 * 60; ++f) {
        run.engine.frame(kFrame);
        for (eng::GameObject* o : s.findAllWithTag("Asteroid"))
            if (inView(*o)) obstaclesSeen.note(*o);
        for (eng::GameObject* o : s.findAllWithTag("Mob")) enemies.note(*o);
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

// A texture that scrolls across a repeating renderer shows its right edge beside its left one, so
// every scrolling background and flash must be art made to repeat sideways.
TEST(RunWorld, EveryScrollingTextureRepeatsSideways) {
    RunScene run(3);
    int scrollers = 0;
    for (const auto& o : run.scene().objects()) {
        if (!o->get<TextureScroller>()) continue;
        ++scrollers;
        const auto* r = o->get<eng::SpriteRenderer>();
        ASSERT_NE(r, nullptr) << o->name();
        EXPECT_TRUE(r->tiled) << o->name();
        bool repeats = false, known = false;
        for (int i = 0; i < static_cast<int>(content::ArtId::Count); ++i) {
            const auto id = static_cast<content::ArtId>(i);
            if (content::sprite(id) != r->sprite) continue;
            known = true;
            repeats = content::info(id).tilesX;
        }
        EXPECT_TRUE(known) << o->name() << " shows no sprite of the art table";
        EXPECT_TRUE(repeats) << o->name() << " scrolls a texture that does not repeat sideways";
    }
    EXPECT_GE(scrollers, 7) << "four run backgrounds, the bonus sky and the two portal flashes";
}

// The second run is played with the heap laid out differently, so anything that follows addresses
// (an order by pointer, a hash of one, a value never set) shows as a frame that differs.
TEST(RunWorld, OneSeedGivesTheSameRunFrameByFrame) {
    auto play = [](std::vector<std::uint64_t>& frames, float& kills) {
        RunScene run(11);
        ASSERT_TRUE(run.goLive());
        for (int f = 0; f < 60 * 30; ++f) {
            run.engine.frame(kFrame);
            frames.push_back(digest(run.scene()));
        }
        kills = run.scene().find<AchivHelper>()->AchivEnemyKill;
    };
    std::vector<std::uint64_t> first, second;
    float firstKills = 0, secondKills = 0;
    play(first, firstKills);
    std::vector<std::unique_ptr<char[]>> ballast;
    for (std::size_t n = 8; n < 600; n += 24) ballast.push_back(std::make_unique<char[]>(n));
    for (std::size_t i = 0; i < ballast.size(); i += 2) ballast[i].reset();
    play(second, secondKills);

    ASSERT_GT(firstKills, 0.0f) << "the run met no enemy a rocket got, so it proves little";
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t f = 0; f < first.size(); ++f) ASSERT_EQ(first[f], second[f]) << "the runs part at frame " << f;
    EXPECT_EQ(firstKills, secondKills);
}

}  // namespace
