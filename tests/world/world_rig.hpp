#pragma once
// A headless run scene cut down to the world: the camera, the inventory holder, the achievement
// counters, a run controller that the test drives by hand (its own start and frames are off, so
// gameOver, GameSpeed and the flags are whatever the test sets), the music helper with short
// clips, and the scroller with simple tagged templates. A test adds what else it needs.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/audio.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/sprite.hpp"
#include "progress/achiv_helper.hpp"
#include "progress/inv_helper.hpp"
#include "run/game_helper.hpp"
#include "support/fake_context.hpp"
#include "world/music_helper.hpp"
#include "world/parallaxer.hpp"

namespace worldtest {

inline constexpr float kFrame = 1.0f / 60.0f;

// A clip of the given length in seconds, silent; the audio model only counts its time.
inline eng::ClipPtr clip(const std::string& name, float seconds) {
    const int rate = 1000;
    return eng::makePcmClip(name, std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f), rate);
}

struct RigOptions {
    int obstacles = 4;          // pool templates "Obstacle1" … "ObstacleN"
    int enemies = 2;            // enemy templates "Mob1" … (tag "Mob", with an AlertInMob)
    bool withParallaxer = true;
    float cameraAspect = 16.0f / 9.0f;
    std::function<void(eng::Scene&)> more;  // the test's own objects, built with the scene
};

struct WorldRig {
    testing_support::FakeContext fake;
    eng::Engine engine;
    RigOptions options;

    GameHelper* game = nullptr;
    InvHelper* inv = nullptr;
    AchivHelper* achiv = nullptr;
    MusicHelper* music = nullptr;
    Parallaxer* par = nullptr;
    eng::Camera* camera = nullptr;
    eng::GameObject* alert = nullptr;
    std::vector<const eng::Template*> obstacleTemplates, enemyTemplates, bonusCrystalTemplates;
    const eng::Template* crystalTemplate = nullptr;
    const eng::Template* portalTemplate = nullptr;
    const eng::Template* bonusPortalTemplate = nullptr;

    explicit WorldRig(RigOptions o = {}, std::function<void(store::PrefsStore&)> beforeLoad = {}) : options(std::move(o)) {
        if (beforeLoad) beforeLoad((*fake.prefs));
        engine.scenes().add("world", [this](eng::Scene& s) { build(s); });
        engine.scenes().load(0);
    }

    eng::Scene& scene() { return engine.scene(); }
    void frames(int n, float seconds = kFrame) {
        for (int i = 0; i < n; ++i) engine.frame(seconds);
    }
    void frame(float seconds = kFrame) { engine.frame(seconds); }

    // Puts the run live at a speed, as the end of a countdown does.
    void goLive(float speed = 1.2f) {
        game->gameOver = false;
        game->GameSpeed = speed;
        game->StartAnimBG = true;
        inv->PauseCounter = 0;
    }

    std::vector<eng::GameObject*> tagged(std::string_view tag) { return scene().findAllWithTag(tag); }
    int count(std::string_view tag) { return static_cast<int>(tagged(tag).size()); }

private:
    static const eng::Template& taggedTemplate(eng::Scene& s, std::string name, std::string tag,
                                               std::function<void(eng::GameObject&)> more = {}) {
        return s.addTemplate(std::move(name), [tag = std::move(tag), more = std::move(more)](eng::GameObject& root) {
            root.setTag(tag);
            if (more) more(root);
        });
    }

    void build(eng::Scene& s);
};

}  // namespace worldtest
