/*
 * Turns effect and music plans into clips and hands them out by game event. A getter keeps its
 * clips in a function-local static, so its plans are built on the first call, later calls return
 * copies of the same shared pointers, and the language guards that first call against racing
 * threads. For an effect the plan carries just a recipe, which waits until something reads the
 * clip's samples. The getters share no other state and may be called in any order.
 */
#include "content/sound.hpp"

#include "content/music_tracks.hpp"
#include "content/sound_effects.hpp"

namespace content {
namespace {

// Every clip is made once, on first request; making one costs nothing until it is played.
eng::ClipPtr once(fx::EffectPlan (*plan)()) { return fx::makeEffect(plan()); }

// Takes the plans by value so that each can be moved into makeTrack; the clips keep the order of
// the plans.
std::vector<eng::ClipPtr> tracks(std::vector<music::TrackPlan> plans) {
    std::vector<eng::ClipPtr> out;
    for (auto& p : plans) out.push_back(music::makeTrack(std::move(p)));
    return out;
}

}  // namespace

std::vector<eng::ClipPtr> dieClips() {
    static const std::vector<eng::ClipPtr> clips{once(fx::dieA), once(fx::dieB)};
    return clips;
}
std::vector<eng::ClipPtr> crystalClips() {
    static const std::vector<eng::ClipPtr> clips{once(fx::crystalA), once(fx::crystalB), once(fx::crystalC)};
    return clips;
}
std::vector<eng::ClipPtr> startClips() {
    static const std::vector<eng::ClipPtr> clips{once(fx::start)};
    return clips;
}
std::vector<eng::ClipPtr> overloadClips() {
    static const std::vector<eng::ClipPtr> clips{once(fx::overloadA), once(fx::overloadB)};
    return clips;
}
std::vector<eng::ClipPtr> damageClips() {
    static const std::vector<eng::ClipPtr> clips{once(fx::damageA), once(fx::damageB)};
    return clips;
}
std::vector<eng::ClipPtr> keltClips() {
    static const std::vector<eng::ClipPtr> clips{once(fx::kelt)};
    return clips;
}
eng::ClipPtr portalClip() {
    static const eng::ClipPtr clip = once(fx::portal);
    return clip;
}
eng::ClipPtr bonusPortalClip() {
    static const eng::ClipPtr clip = once(fx::bonusPortal);
    return clip;
}
eng::ClipPtr rocketClip() {
    static const eng::ClipPtr clip = once(fx::rocket);
    return clip;
}
eng::ClipPtr clickClip() {
    static const eng::ClipPtr clip = once(fx::click);
    return clip;
}
eng::ClipPtr purchaseClip() {
    static const eng::ClipPtr clip = once(fx::purchase);
    return clip;
}
eng::ClipPtr chestClip() {
    static const eng::ClipPtr clip = once(fx::chest);
    return clip;
}

// Collects through the getters above, so it shares their clips, creating those not yet requested
// but rendering none. The 11 clips from the lists come first, then the 6 single ones; music is
// left out.
std::vector<eng::ClipPtr> allEffectClips() {
    std::vector<eng::ClipPtr> out;
    for (auto list : {dieClips(), crystalClips(), startClips(), overloadClips(), damageClips(), keltClips()})
        out.insert(out.end(), list.begin(), list.end());
    for (auto c : {portalClip(), bonusPortalClip(), rocketClip(), clickClip(), purchaseClip(), chestClip()}) out.push_back(c);
    return out;
}

std::vector<eng::ClipPtr> musicRegular() {
    static const std::vector<eng::ClipPtr> clips = tracks(music::regularTracks());
    return clips;
}
std::vector<eng::ClipPtr> musicTop() {
    static const std::vector<eng::ClipPtr> clips = tracks(music::topTracks());
    return clips;
}
std::vector<eng::ClipPtr> musicBonus() {
    static const std::vector<eng::ClipPtr> clips = tracks(music::bonusTracks());
    return clips;
}

}  // namespace content
