#pragma once
// Every sprite of the game, drawn by code. Each sprite is made once, on first request, and its
// pixels are generated on first draw, so start-up pays only for a table of names and sizes.
//
// World sprites use kWorldPpu pixels per unit (the camera shows about 6.4 units of height);
// backgrounds cover the whole view at kBackgroundPpu; UI sprites are laid out by their widgets'
// rectangles, so their pixels per unit only matter if one is put in the world.
// Pivots are fractions of the sprite with (0, 0) at the bottom-left, as the engine reads them.
#include <string_view>
#include <vector>

#include "platform/engine/sprite.hpp"

namespace content {

constexpr float kWorldPpu = 160;
constexpr float kBackgroundPpu = 90;  // 1024 x 576 covers a 16:9 view of 6.4 units height
constexpr float kUiPpu = 100;
constexpr int kSkinCount = 21;

enum class ArtId {
    // The craft and what it shows.
    ThrustFlame,     // points down; pivot at its top, where the nozzle is
    Smoke,           // a soft puff for the overload and the engine's sputter
    ShieldRing,      // the flash ring shown when a life is lost
    MagnetField,     // the magnet's circle of pull, drawn around the craft
    SuperAura,       // the glow around the craft in the super phase
    Sparkle,         // a four-pointed twinkle for crystals and bonus effects
    // Obstacles.
    Asteroid1,
    Asteroid2,
    Asteroid3,
    Asteroid4,
    AsteroidBig,
    Pillar,          // a column segment that repeats vertically
    PillarCap,       // the end of a column, its flat side at the top
    DeadlyEdge,      // a crackling energy seam that repeats vertically
    // Enemies.
    EnemyDrone,      // spiky drone
    EnemyJelly,      // jelly alien
    EnemyEye,        // eye orb
    // Pickups and portals.
    CrystalSmall,
    CrystalBig,
    CrystalBonus,
    Portal,          // rotation-symmetric rings, spin it freely
    PortalBonus,
    Rocket,          // points right
    WarningMarker,   // the enemy alert
    Explosion,       // one burst for an animator to scale and fade
    ExplosionFrame1,
    ExplosionFrame2,
    ExplosionFrame3,
    ExplosionFrame4,
    ExplosionFrame5,
    ExplosionFrame6,
    // Full-view textures.
    Background1,     // violet nebula and a ringed planet
    Background2,     // blue deep with a gas giant
    Background3,     // ember nebula and a red sun
    Background4,     // green aurora and a moon
    BonusBackground, // golden and pink crystal sky
    PortalFlash,     // bright streaks that race past when a portal is taken (repeats horizontally)
    BonusFlash,      // a golden burst when the bonus level opens
    SpeedLines,      // the super phase's rushing lines (repeats horizontally)
    RedVignette,     // the super phase's red edge glow
    CutSceneBackdrop,
    KeltPortrait,    // the hero of the super cut-scene
    MarnPortrait,    // the mechanic who patches the craft up on a continue
    // Interface.
    IconGem,
    IconFuel,
    IconFuelSuper,   // the green fuel symbol of the super phase
    IconOverload,
    IconHeart,
    IconMagnet,
    IconMultiplier,
    IconRocket,      // the rocket launcher's dial
    IconSuper,       // the super gauge's emblem
    IconPause,
    IconPlay,
    IconSettings,
    IconChest,
    IconChestOpen,
    IconTrophy,
    IconLock,
    IconSoundOn,
    IconSoundOff,
    IconMusic,
    IconHome,
    IconRestart,
    IconClose,
    IconLeaderboard,
    IconStar,
    IconAttention,   // the red "!" badge of a claimable goal
    ButtonRound,
    ButtonWide,      // a rounded-rect button; slice it
    ButtonWideGold,  // the same for buying and other main actions
    Panel,           // slice it
    PanelInset,      // a darker well inside a panel; slice it
    CellFull,        // an upgrade level reached
    CellEmpty,
    FrameGreen,      // the selected skin's card
    FrameBlue,       // every other skin's card
    BarBack,         // a gauge or loading bar's trough; slice it
    BarFill,         // its fill, drawn with a fill amount
    TapHint,         // a pulsing finger-tap mark for the first run
    HintArrow,       // points up
    Logo,            // the title emblem of the logo screen
    Count
};

struct ArtInfo {
    std::string_view name;
    int width;
    int height;
    float ppu;
    eng::Vec2 pivot;
    bool tilesX;     // the left column continues into the right one
    bool tilesY;     // the top row continues into the bottom one
    int sliceBorder; // pixels kept at each edge when stretched as a panel; 0 if not a panel
};

const ArtInfo& info(ArtId id);
eng::SpritePtr sprite(ArtId id);  // the same pointer on every call

// The craft wearing skin `skinIndex` (0…20; 0 is the default helmet, also worn for an index
// out of range, which only damaged saved progress could give).
eng::SpritePtr saucerSprite(int skinIndex);
std::string_view skinName(int skinIndex);

// Lists, in a fixed order.
std::vector<eng::SpritePtr> backgrounds();  // the normal run backgrounds
std::vector<eng::SpritePtr> asteroids();
std::vector<eng::SpritePtr> enemies();      // drone, jelly, eye
std::vector<eng::SpritePtr> explosionFrames();
std::vector<eng::SpritePtr> allSprites();   // every ArtId, then the 21 skins

}  // namespace content
