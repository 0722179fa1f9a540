#include "scenes/templates/world_templates.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "content/art.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/physics.hpp"
#include "platform/engine/sprite.hpp"
#include "platform/engine/text_renderer.hpp"
#include "world/alert_in_mob.hpp"
#include "world/destoy_when_anim_end.hpp"
#include "world/move_crystal.hpp"
#include "world/move_left.hpp"
#include "world/move_portal.hpp"
#include "world/move_up_down.hpp"
#include "world/portal_rotation.hpp"
#include "world/remove_below_screen.hpp"
#include "world/remove_when_empty.hpp"
#include "world/rocket.hpp"
#include "world/rocket_aim.hpp"
#include "world/text_gold.hpp"
#include "world/text_life.hpp"

namespace scenes {

namespace {

using content::ArtId;
using eng::GameObject;
using eng::Vec2;

// Drawing order within the world layer: portals behind, then crystals, obstacles, enemies, the
// rocket, effects and texts in front (the craft is at 10).
constexpr int kWorldLayer = 1;
constexpr int kPortalOrder = 2, kCrystalOrder = 4, kObstacleOrder = 5, kEnemyOrder = 6, kRocketOrder = 9;
constexpr int kEffectOrder = 12, kTextOrder = 20;

// Columns reach well past the view's edge from any spawn height, so nobody flies round them.
constexpr float kColumnLength = 6.5f;
constexpr float kColumnWidth = 0.7f;
constexpr float kColumnHitWidth = 0.56f;  // a little inside the art, to forgive a grazing pass
constexpr float kRockHitShare = 0.42f;    // of the drawn size: the rocks' hit circles

// Enemies hit the craft when the centres are 0.5 apart (its circle is 0.3), and a rocket (0.04)
// must come within 0.24, so a homing rocket sometimes arrives before its shape has touched.
constexpr float kEnemySize = 0.75f;
constexpr float kEnemyHitRadius = 0.2f;
constexpr float kRocketHitRadius = 0.04f;

eng::SpriteRenderer& drawn(GameObject& o, ArtId art, Vec2 size, int order) {
    auto& r = o.add<eng::SpriteRenderer>();
    r.sprite = content::sprite(art);
    r.size = size;
    r.sortingLayer = kWorldLayer;
    r.sortingOrder = order;
    return r;
}

GameObject& child(GameObject& parent, std::string name, eng::Vec3 local, std::string tag = {}) {
    GameObject& o = parent.scene().create(std::move(name), &parent);
    o.setLocalPosition(local);
    if (!tag.empty()) o.setTag(std::move(tag));
    return o;
}

// --- obstacles: a root tagged "Asteroid", each deadly part a child with its own shape ------------

// A column whose open end is at `endY` (relative to the root); it reaches up (+1) or down (-1).
void column(GameObject& root, float x, float endY, float reach, ArtId art = ArtId::Pillar, float width = kColumnWidth,
            float hitWidth = kColumnHitWidth) {
    const float centreY = endY + reach * kColumnLength / 2;
    GameObject& part = child(root, "Column", {x, centreY, 0}, "DeadZone");
    auto& r = drawn(part, art, {width, kColumnLength}, kObstacleOrder);
    r.tiled = true;
    auto& hit = part.add<eng::BoxCollider2D>(Vec2{hitWidth, kColumnLength});
    hit.isTrigger = true;
    if (art == ArtId::Pillar) {
        // The cap sits on the open end, its flat side against the column.
        GameObject& cap = child(part, "Cap", {0, -reach * (kColumnLength / 2), 0});
        auto& c = drawn(cap, ArtId::PillarCap, {width + 0.08f, 0.45f}, kObstacleOrder + 1);
        c.flipY = reach < 0;
    }
}

void rock(GameObject& root, float x, float y, float size, ArtId art) {
    GameObject& part = child(root, "Rock", {x, y, 0}, "DeadZone");
    drawn(part, art, {size, size}, kObstacleOrder);
    part.setLocalRotation(std::fmod(x * 97 + y * 53, 360.0f));
    part.add<eng::CircleCollider2D>(size * kRockHitShare).isTrigger = true;
}

const eng::Template& obstacle(eng::Scene& s, std::string name, std::function<void(GameObject&)> parts) {
    return s.addTemplate(std::move(name), [parts = std::move(parts)](GameObject& root) {
        root.setTag("Asteroid");
        parts(root);
    });
}

std::vector<const eng::Template*> addObstacles(eng::Scene& s) {
    std::vector<const eng::Template*> all;
    // A gate: one column from above, one from below, a gap of 2.2 at the spawn height.
    all.push_back(&obstacle(s, "ColumnGate", [](GameObject& r) {
        column(r, 0, 1.1f, +1);
        column(r, 0, -1.1f, -1);
    }));
    // One column hanging from above; the way is beneath it.
    all.push_back(&obstacle(s, "HangingColumn", [](GameObject& r) { column(r, 0, 0.9f, +1); }));
    // One column standing from below; the way is over it.
    all.push_back(&obstacle(s, "StandingColumn", [](GameObject& r) { column(r, 0, -0.9f, -1); }));
    // An energy seam with a gap of 2.4.
    all.push_back(&obstacle(s, "EnergyWall", [](GameObject& r) {
        column(r, 0, 1.2f, +1, ArtId::DeadlyEdge, 0.4f, 0.3f);
        column(r, 0, -1.2f, -1, ArtId::DeadlyEdge, 0.4f, 0.3f);
    }));
    // Two gates in a row, their gaps 1.4 apart in height and 2.6 apart in x.
    all.push_back(&obstacle(s, "DoubleGate", [](GameObject& r) {
        column(r, -1.3f, 0.7f + 1.1f, +1);
        column(r, -1.3f, 0.7f - 1.1f, -1);
        column(r, 1.3f, -0.7f + 1.1f, +1);
        column(r, 1.3f, -0.7f - 1.1f, -1);
    }));
    // One big rock at the spawn height.
    all.push_back(&obstacle(s, "BigRock", [](GameObject& r) { rock(r, 0, 0, 1.6f, ArtId::AsteroidBig); }));
    // Two rocks with a gap of 2.1 between them.
    all.push_back(&obstacle(s, "RockPair", [](GameObject& r) {
        rock(r, 0, 1.5f, 0.95f, ArtId::Asteroid1);
        rock(r, 0, -1.5f, 0.95f, ArtId::Asteroid3);
    }));
    // A falling line of three rocks; the ways are between them.
    all.push_back(&obstacle(s, "RockDiagonal", [](GameObject& r) {
        rock(r, -1.0f, 2.4f, 0.85f, ArtId::Asteroid2);
        rock(r, 0, 0, 0.85f, ArtId::Asteroid4);
        rock(r, 1.0f, -2.4f, 0.85f, ArtId::Asteroid1);
    }));
    // A loose cluster with a passage just above the spawn height.
    all.push_back(&obstacle(s, "RockCluster", [](GameObject& r) {
        rock(r, -0.8f, 2.0f, 0.75f, ArtId::Asteroid4);
        rock(r, 0.4f, -0.4f, 0.95f, ArtId::Asteroid3);
        rock(r, 1.2f, 3.0f, 0.75f, ArtId::Asteroid2);
        rock(r, -0.2f, -2.6f, 0.8f, ArtId::Asteroid1);
    }));
    return all;
}

// --- enemies: a root tagged "Mob" with the alert hook, a mover and a hit circle ------------------

const eng::Template& enemy(eng::Scene& s, std::string name, ArtId art, std::function<void(GameObject&)> mover) {
    return s.addTemplate(std::move(name), [art, mover = std::move(mover)](GameObject& root) {
        root.setTag("Mob");
        drawn(root, art, {kEnemySize, kEnemySize}, kEnemyOrder);
        root.add<eng::CircleCollider2D>(kEnemyHitRadius).isTrigger = true;
        root.add<AlertInMob>().Reach = kEnemySize / 2;
        mover(root);
        root.add<RemoveBelowScreen>();
    });
}

std::vector<const eng::Template*> addEnemies(eng::Scene& s) {
    return {
        &enemy(s, "Drone", ArtId::EnemyDrone, [](GameObject& o) { o.add<MoveLeft>(); }),
        &enemy(s, "Jelly", ArtId::EnemyJelly,
               [](GameObject& o) {
                   auto& bob = o.add<MoveUpDown>();
                   bob.distance = 1.2f;
                   bob.SpeedValue = 0.9f;
               }),
        &enemy(s, "Eye", ArtId::EnemyEye,
               [](GameObject& o) { o.add<MoveLeft>().SpeedX = -3.2f; }),
        &enemy(s, "DroneBobbing", ArtId::EnemyDrone,
               [](GameObject& o) {
                   auto& bob = o.add<MoveUpDown>();
                   bob.distance = 0.8f;
                   bob.SpeedValue = 1.4f;
                   bob.direction = 1;
               }),
    };
}

// --- crystals: a group that slides left; each crystal its own tagged piece ------------------------

void crystalPiece(GameObject& group, Vec2 at, bool big, ArtId art) {
    GameObject& c = child(group, big ? "BigCrystal" : "Crystal", {at.x, at.y, 0}, big ? "Big_CrystalZone" : "CrystalZone");
    const float size = big ? 0.62f : 0.45f;
    drawn(c, art, {size, size}, kCrystalOrder);
    c.add<eng::CircleCollider2D>(size * 0.45f).isTrigger = true;
    c.add<RemoveBelowScreen>();
}

const eng::Template& crystalGroup(eng::Scene& s, std::string name, float speed, std::function<void(GameObject&)> pieces) {
    return s.addTemplate(std::move(name), [speed, pieces = std::move(pieces)](GameObject& root) {
        root.add<MoveCrystal>().SpeedX = speed;
        root.add<RemoveWhenEmpty>();
        pieces(root);
    });
}

}  // namespace

WorldTemplates addWorldTemplates(eng::Scene& s, store::PrefsStore& prefs) {
    WorldTemplates t;
    t.obstacles = addObstacles(s);
    t.enemies = addEnemies(s);

    // A big crystal with four small ones around it.
    t.crystal = &crystalGroup(s, "Crystals", -1.3f, [](GameObject& g) {
        crystalPiece(g, {0, 0}, true, ArtId::CrystalBig);
        for (Vec2 at : {Vec2{0.65f, 0}, Vec2{-0.65f, 0}, Vec2{0, 0.65f}, Vec2{0, -0.65f}})
            crystalPiece(g, at, false, ArtId::CrystalSmall);
    });

    // The bonus level's showers: a wave, a ring round a big crystal, a block.
    t.bonusCrystals.push_back(&crystalGroup(s, "BonusWave", -2.0f, [](GameObject& g) {
        for (int i = 0; i < 9; ++i)
            crystalPiece(g, {i * 0.6f, 1.8f * std::sin(i * 0.7f)}, false, ArtId::CrystalBonus);
    }));
    t.bonusCrystals.push_back(&crystalGroup(s, "BonusRing", -2.0f, [](GameObject& g) {
        crystalPiece(g, {1.3f, 0}, true, ArtId::CrystalBig);
        for (int i = 0; i < 8; ++i) {
            const float a = i * 0.785398f;
            crystalPiece(g, {1.3f + 1.2f * std::cos(a), 1.2f * std::sin(a)}, false, ArtId::CrystalBonus);
        }
    }));
    t.bonusCrystals.push_back(&crystalGroup(s, "BonusBlock", -2.0f, [](GameObject& g) {
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 3; ++row)
                crystalPiece(g, {col * 0.7f, (row - 1) * 0.8f}, col == 1 && row == 1, ArtId::CrystalBonus);
    }));

    // Portals slide in with the world and spin their rings (on a child, so the slide stays level).
    auto portal = [&s](std::string name, std::string tag, ArtId art) {
        return &s.addTemplate(std::move(name), [tag = std::move(tag), art](GameObject& root) {
            root.setTag(tag);
            root.add<eng::CircleCollider2D>(0.75f).isTrigger = true;
            root.add<MovePortal>(-2.5f);
            root.add<RemoveBelowScreen>();
            GameObject& rings = child(root, "Rings", {0, 0, 0});
            drawn(rings, art, {1.9f, 1.9f}, kPortalOrder);
            rings.add<PortalRotation>();
        });
    };
    t.portal = portal("Portal", "Portal", ArtId::Portal);
    t.bonusPortal = portal("PortalBonus", "Portal_Bonus", ArtId::PortalBonus);

    t.rocket = &s.addTemplate("Rocket", [&prefs](GameObject& root) {
        drawn(root, ArtId::Rocket, {0.5f, 0.21f}, kRocketOrder);
        root.add<eng::CircleCollider2D>(kRocketHitRadius).isTrigger = true;
        root.add<RocketAim>(prefs);
        root.add<Rocket>(prefs);
    });

    // The hit effect plays its six frames once and removes itself at the end of the clip.
    t.hitEffect = &s.addTemplate("HitEffect", [](GameObject& root) {
        auto& r = drawn(root, ArtId::ExplosionFrame1, {1.2f, 1.2f}, kEffectOrder);
        auto& hook = root.add<DestoyWhenAnimEnd>();
        auto& anim = root.add<eng::Animator>();
        eng::AnimationClip burst;
        burst.state = "Burst";
        burst.length = 0.45f;
        burst.sample = [&r](GameObject&, float k) {
            static const std::vector<eng::SpritePtr> frames = content::explosionFrames();
            const auto i = std::min(frames.size() - 1, static_cast<std::size_t>(k * static_cast<float>(frames.size())));
            r.sprite = frames[i];
        };
        burst.onEnd = [&hook] { hook.Destroy(); };
        anim.addState(std::move(burst));
    });

    auto floating = [&s](std::string name, eng::Color color, bool gold) {
        return &s.addTemplate(std::move(name), [color, gold](GameObject& root) {
            auto& text = root.add<eng::TextRenderer>();
            text.size = 0.26f;
            text.color = color;
            text.bold = true;
            text.sortingLayer = kWorldLayer;
            text.sortingOrder = kTextOrder;
            FloatingText& f = gold ? static_cast<FloatingText&>(root.add<TextGold>()) : root.add<TextLife>();
            f.ThisText = text;
        });
    };
    t.goldText = floating("GoldText", eng::Color::rgba8(255, 214, 92), true);
    t.lifeText = floating("LifeText", eng::Color::rgba8(255, 96, 120), false);
    return t;
}

}  // namespace scenes
