#pragma once
// The real run scene in a headless engine, over a memory store and fake services, driven frame by
// frame at 60 frames per second.
#include <cmath>
#include <functional>

#include "fake_context.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"
#include "progress/inv_helper.hpp"
#include "progress/prefs_keys.hpp"
#include "run/game_helper.hpp"
#include "run/tap_controller.hpp"
#include "scenes/scene_list.hpp"

namespace testing_support {

class RunFixture {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `before` fills the store before the scene is built (a returning player, say).
    explicit RunFixture(const std::function<void(store::PrefsStore&)>& before = {})
        : RunFixture([&](FakeContext& f) {
              if (before) before(*f.prefs);
          }) {}
    // `setUp` may also set the fakes up (a refused sign-in, say).
    explicit RunFixture(const std::function<void(FakeContext&)>& setUp) {
        setUp(fake);
        scenes::registerScenes(engine.scenes(), fake.context);
        engine.scenes().load(scenes::kRunScene);
        frames(1);
    }

    eng::Scene& scene() { return engine.scene(); }

    void steer() {
        eng::GameObject* craft = scene().findWithTag("PlayerObject");
        const bool want = craft && craft->position().y < 0;
        if (want == m_holding) return;
        want ? eng::UiInput::actionDown(scene(), "thrust") : eng::UiInput::actionUp(scene(), "thrust");
        m_holding = want;
    }
    GameHelper& game() { return *scene().find<GameHelper>(); }
    TapController& tap() { return *scene().find<TapController>(); }
    InvHelper& inv() { return *scene().find<InvHelper>(); }
    eng::GameObject& object(std::string_view name) { return *scene().findByName(name); }
    bool shown(std::string_view name) { return object(name).activeInHierarchy(); }

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            if (autopilot) steer();
            engine.frame(dt);
            fake.gameServices.pump();
        }
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }
    bool press(std::string_view name) { return eng::UiInput::click(object(name)); }
    // From the start page to a live run.
    void startRun() {
        press("StartGame");
        seconds(3.05f);
    }

    // A steady player: holds the thrust below the middle of the view and lets go above it, so a
    // test that waits through a live run is not cut short by a fall. Obstacles still kill.
    bool autopilot = false;

    FakeContext fake;
    eng::Engine engine{eng::EngineConfig{42}};

private:
    bool m_holding = false;
};

// A player past the first run's tutorial.
inline void returningPlayer(store::PrefsStore& p) { p.setFloat(keys::TrainingCount, 10); }

}  // namespace testing_support
