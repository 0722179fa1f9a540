/*
 * Turns a sprite id or a skin number into a shared sprite object, and builds the lists that other
 * code asks for. A request looks in a static array of pointers under one mutex and creates the
 * sprite if its slot is still empty. The new sprite gets its name, size, scale and pivot at once,
 * plus a closure that later fetches the pixels from the disk cache or has them painted. The
 * declared order of ArtId matters throughout: rows of kTable are found by position, and both the
 * choice of painter and the lists work on spans of neighbouring ids.
 */
#include "content/art.hpp"

#include <array>
#include <mutex>
#include <string>

#include "content/art_cache.hpp"
#include "content/art_parts.hpp"
#include "platform/engine/check.hpp"

namespace content {
namespace {

constexpr eng::Vec2 kMid{0.5f, 0.5f};

// The one table of every sprite: name, size, pixels per unit, pivot, tiling and slicing.
constexpr std::array<ArtInfo, static_cast<std::size_t>(ArtId::Count)> kTable{{
    {"ThrustFlame", 64, 128, kWorldPpu, {0.5f, 1.0f}, false, false, 0},
    {"Smoke", 128, 128, kWorldPpu, kMid, false, false, 0},
    {"ShieldRing", 256, 256, kWorldPpu, kMid, false, false, 0},
    {"MagnetField", 512, 512, kWorldPpu, kMid, false, false, 0},
    {"SuperAura", 320, 320, kWorldPpu, kMid, false, false, 0},
    {"Sparkle", 64, 64, kWorldPpu, kMid, false, false, 0},
    {"Asteroid1", 160, 160, kWorldPpu, kMid, false, false, 0},
    {"Asteroid2", 144, 128, kWorldPpu, kMid, false, false, 0},
    {"Asteroid3", 176, 160, kWorldPpu, kMid, false, false, 0},
    {"Asteroid4", 128, 128, kWorldPpu, kMid, false, false, 0},
    {"AsteroidBig", 288, 256, kWorldPpu, kMid, false, false, 0},
    {"Pillar", 128, 256, kWorldPpu, kMid, false, true, 0},
    {"PillarCap", 128, 96, kWorldPpu, kMid, false, false, 0},
    {"DeadlyEdge", 64, 256, kWorldPpu, kMid, false, true, 0},
    {"EnemyDrone", 176, 176, kWorldPpu, kMid, false, false, 0},
    {"EnemyJelly", 160, 192, kWorldPpu, kMid, false, false, 0},
    {"EnemyEye", 176, 176, kWorldPpu, kMid, false, false, 0},
    {"CrystalSmall", 112, 112, kWorldPpu, kMid, false, false, 0},
    {"CrystalBig", 160, 160, kWorldPpu, kMid, false, false, 0},
    {"CrystalBonus", 112, 112, kWorldPpu, kMid, false, false, 0},
    {"Portal", 384, 384, kWorldPpu, kMid, false, false, 0},
    {"PortalBonus", 384, 384, kWorldPpu, kMid, false, false, 0},
    {"Rocket", 192, 80, kWorldPpu, kMid, false, false, 0},
    {"WarningMarker", 144, 128, kWorldPpu, kMid, false, false, 0},
    {"Explosion", 256, 256, kWorldPpu, kMid, false, false, 0},
    {"ExplosionFrame1", 256, 256, kWorldPpu, kMid, false, false, 0},
    {"ExplosionFrame2", 256, 256, kWorldPpu, kMid, false, false, 0},
    {"ExplosionFrame3", 256, 256, kWorldPpu, kMid, false, false, 0},
    {"ExplosionFrame4", 256, 256, kWorldPpu, kMid, false, false, 0},
    {"ExplosionFrame5", 256, 256, kWorldPpu, kMid, false, false, 0},
    {"ExplosionFrame6", 256, 256, kWorldPpu, kMid, false, false, 0},
    {"Background1", 1024, 576, kBackgroundPpu, kMid, true, false, 0},
    {"Background2", 1024, 576, kBackgroundPpu, kMid, true, false, 0},
    {"Background3", 1024, 576, kBackgroundPpu, kMid, true, false, 0},
    {"Background4", 1024, 576, kBackgroundPpu, kMid, true, false, 0},
    {"BonusBackground", 1024, 576, kBackgroundPpu, kMid, true, false, 0},
    {"PortalFlash", 1024, 576, kBackgroundPpu, kMid, true, false, 0},
    {"BonusFlash", 1024, 576, kBackgroundPpu, kMid, true, false, 0},
    {"SpeedLines", 1024, 576, kBackgroundPpu, kMid, true, false, 0},
    {"RedVignette", 512, 288, kBackgroundPpu / 2, kMid, false, false, 0},
    {"CutSceneBackdrop", 1024, 384, kUiPpu, kMid, false, false, 0},
    {"KeltPortrait", 512, 512, kUiPpu, kMid, false, false, 0},
    {"MarnPortrait", 512, 512, kUiPpu, kMid, false, false, 0},
    {"IconGem", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconFuel", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconFuelSuper", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconOverload", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconHeart", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconMagnet", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconMultiplier", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconRocket", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconSuper", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconPause", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconPlay", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconSettings", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconChest", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconChestOpen", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconTrophy", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconLock", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconSoundOn", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconSoundOff", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconMusic", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconHome", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconRestart", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconClose", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconLeaderboard", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconStar", 128, 128, kUiPpu, kMid, false, false, 0},
    {"IconAttention", 64, 64, kUiPpu, kMid, false, false, 0},
    {"ButtonRound", 192, 192, kUiPpu, kMid, false, false, 0},
    {"ButtonWide", 384, 144, kUiPpu, kMid, false, false, 56},
    {"ButtonWideGold", 384, 144, kUiPpu, kMid, false, false, 56},
    {"Panel", 256, 256, kUiPpu, kMid, false, false, 72},
    {"PanelInset", 128, 128, kUiPpu, kMid, false, false, 40},
    {"CellFull", 64, 96, kUiPpu, kMid, false, false, 0},
    {"CellEmpty", 64, 96, kUiPpu, kMid, false, false, 0},
    {"FrameGreen", 256, 320, kUiPpu, kMid, false, false, 64},
    {"FrameBlue", 256, 320, kUiPpu, kMid, false, false, 64},
    {"BarBack", 256, 48, kUiPpu, kMid, false, false, 22},
    {"BarFill", 256, 48, kUiPpu, kMid, false, false, 22},
    {"TapHint", 192, 192, kUiPpu, kMid, false, false, 0},
    {"HintArrow", 128, 160, kUiPpu, kMid, false, false, 0},
    {"Logo", 768, 384, kUiPpu, kMid, false, false, 0},
}};

constexpr int kSaucerWidth = 192;
constexpr int kSaucerHeight = 160;

// Picks the painter by comparing enum positions, so an id must sit inside its family's span.
// Asteroid1 comes after Sparkle and before ExplosionFrame6 and so goes to drawWorld; an icon
// placed before MarnPortrait would go to drawScreen. A new last member of a family needs its bound
// changed here.
eng::Bitmap generate(ArtId id, int w, int h) {
    if (id <= ArtId::Sparkle) return art::drawCraftPart(id, w, h);
    if (id <= ArtId::ExplosionFrame6) return art::drawWorld(id, w, h);
    if (id <= ArtId::MarnPortrait) return art::drawScreen(id, w, h);
    return art::drawUi(id, w, h);
}

// Made on first use, so it is ready even for a call during static initialisation. Both sprite
// caches share it, and it is not recursive: code that holds it must not call sprite() or
// saucerSprite().
std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

// The reference points into a constant table and stays valid for the whole run. Count itself is
// refused, being one past the last row. A row left out of kTable still compiles: the rows after it
// shift by one and the last entry has an empty name and zero size.
const ArtInfo& info(ArtId id) {
    const auto i = static_cast<std::size_t>(id);
    ENG_CHECK(i < kTable.size(), "art: no such sprite");
    return kTable[i];
}

eng::SpritePtr sprite(ArtId id) {
    static std::array<eng::SpritePtr, kTable.size()> cache;
    const std::lock_guard lock(cacheMutex());
    auto& slot = cache[static_cast<std::size_t>(id)];
    if (!slot) {
        const ArtInfo& a = info(id);
        // The closure copies the id and the table row, since it runs after this call has returned.
        // The inner lambda may capture by reference because cachedArt calls it, if at all, before
        // returning. The closure does not take the cache mutex, so painting one sprite does not
        // hold up requests for others.
        slot = std::make_shared<const eng::Sprite>(
            std::string(a.name), a.width, a.height,
            [id, a] { return cachedArt(a.name, a.width, a.height, [&] { return generate(id, a.width, a.height); }); },
            a.ppu, a.pivot);
    }
    return slot;
}

// A bad index is replaced before the slot is chosen, so -1 and 21 share slot 0 with the default
// and make no extra sprite.
eng::SpritePtr saucerSprite(int skinIndex) {
    // the index comes from saved progress: one out of range wears the default helmet
    if (skinIndex < 0 || skinIndex >= kSkinCount) skinIndex = 0;
    static std::array<eng::SpritePtr, kSkinCount> cache;
    const std::lock_guard lock(cacheMutex());
    auto& slot = cache[static_cast<std::size_t>(skinIndex)];
    if (!slot) {
        // The name also becomes the cache file's name: artFile changes a space to an underscore,
        // so the Star Captain skin is kept in Saucer_Star_Captain.art. Skin names must stay
        // different after that change, or two skins would share one file.
        const std::string name = "Saucer_" + std::string(art::skinName(skinIndex));
        slot = std::make_shared<const eng::Sprite>(
            name, kSaucerWidth, kSaucerHeight,
            [skinIndex, name] {
                return cachedArt(name, kSaucerWidth, kSaucerHeight,
                                 [&] { return art::drawSaucer(skinIndex, kSaucerWidth, kSaucerHeight); });
            },
            kWorldPpu, kMid);
    }
    return slot;
}

// art::skinName checks its argument, so an index out of range is mapped to 0 first, the same
// choice saucerSprite makes.
std::string_view skinName(int skinIndex) {
    return art::skinName(skinIndex >= 0 && skinIndex < kSkinCount ? skinIndex : 0);
}

namespace {
// Both ends are included, and the ids between must be consecutive. The lock is taken and released
// inside sprite() once per item, so this must be called without it. If first lies after last, the
// result is empty.
std::vector<eng::SpritePtr> range(ArtId first, ArtId last) {
    std::vector<eng::SpritePtr> out;
    for (int i = static_cast<int>(first); i <= static_cast<int>(last); ++i) out.push_back(sprite(static_cast<ArtId>(i)));
    return out;
}
}  // namespace

// BonusBackground comes right after Background4 and stays out of the list; a new normal background
// must go between them and move the upper bound.
std::vector<eng::SpritePtr> backgrounds() { return range(ArtId::Background1, ArtId::Background4); }
std::vector<eng::SpritePtr> asteroids() { return range(ArtId::Asteroid1, ArtId::AsteroidBig); }
std::vector<eng::SpritePtr> enemies() { return range(ArtId::EnemyDrone, ArtId::EnemyEye); }
std::vector<eng::SpritePtr> explosionFrames() { return range(ArtId::ExplosionFrame1, ArtId::ExplosionFrame6); }

// Count is a marker and not a sprite, hence the minus one. This fills both caches, but it creates
// the sprite objects without asking for their pixels.
std::vector<eng::SpritePtr> allSprites() {
    std::vector<eng::SpritePtr> out = range(static_cast<ArtId>(0), static_cast<ArtId>(static_cast<int>(ArtId::Count) - 1));
    for (int i = 0; i < kSkinCount; ++i) out.push_back(saucerSprite(i));
    return out;
}

}  // namespace content
