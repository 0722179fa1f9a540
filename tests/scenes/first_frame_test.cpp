// A scene another one loads is drawn first as the frame that swapped it in leaves it. That picture
// is the started scene: nothing its start hides may show in it, or the player sees it flash for a
// frame as the scene opens (the super phase's red vignette and every background at once as a run
// opens, say). Each scene, for a first launch and for a returning player, against the frame after.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fake_context.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene.hpp"
#include "progress/prefs_keys.hpp"
#include "scenes/scene_list.hpp"

namespace {

struct Seen {
    std::string name;
    eng::Ref<eng::GameObject> ref;  // empty once the object has been removed
};

std::vector<Seen> shown(const eng::Scene& s) {
    std::vector<Seen> all;
    for (const auto& o : s.objects())
        if (o->activeInHierarchy() && !o->destroyed()) all.push_back({o->name(), eng::Ref<eng::GameObject>(o.get())});
    return all;
}

TEST(FirstFrame, NothingAScenesStartHidesIsShownBeforeIt) {
    struct Player {
        const char* name;
        std::function<void(store::PrefsStore&)> saved;
    };
    const Player players[] = {
        {"a first launch", [](store::PrefsStore&) {}},
        {"a returning player", [](store::PrefsStore& p) {
             p.setFloat(keys::TrainingCount, 10);
             p.setFloat(keys::LanguageFistStart, 1);
         }},
    };
    for (const Player& player : players) {
        for (int scene : {scenes::kLogoScene, scenes::kMenuScene, scenes::kRunScene}) {
            testing_support::FakeContext fake;
            player.saved(*fake.prefs);
            eng::Engine engine{eng::EngineConfig{7}};
            scenes::registerScenes(engine.scenes(), fake.context);
            engine.scenes().load(scenes::kPhysicsDemoScene);
            engine.frame(1.0f / 60);
            engine.scenes().load(scene);
            engine.frame(1.0f / 60);  // the scene is swapped in at the end of this frame
            ASSERT_EQ(engine.scenes().currentIndex(), scene);
            const std::vector<Seen> before = shown(engine.scene());
            engine.frame(1.0f / 60);
            for (const Seen& o : before) {
                const eng::GameObject* now = o.ref.get();
                EXPECT_TRUE(!now || now->activeInHierarchy())
                    << player.name << ", scene " << scene << ": " << o.name << " shows in the first frame and is hidden by the start";
            }
        }
    }
}

}  // namespace
