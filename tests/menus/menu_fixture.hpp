#pragma once
// The real scenes (logo, menu, run) in a headless engine over a memory store and fake services,
// driven frame by frame at 60 frames per second. A relaunch keeps the store and the services and
// starts a new engine, as ending the game and starting it again does.
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fake_context.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"
#include "platform/services/local_game_services.hpp"
#include "progress/inv_helper.hpp"
#include "progress/prefs_keys.hpp"
#include "scenes/scene_list.hpp"

namespace testing_support {

// A localization table that records the language chosen; a key without a text reads as itself,
// prefixed by the language when it is not English, so a change of language shows.
class RecordingLocalization final : public services::Localization {
public:
    std::map<std::string, std::string, std::less<>> texts;  // English texts of some keys
    std::vector<std::string> chosen;

    std::string text(std::string_view key) const override {
        auto it = texts.find(key);
        const std::string base = it == texts.end() ? std::string(key) : it->second;
        return m_language == "en" ? base : m_language + ":" + base;
    }
    std::string language() const override { return m_language; }
    void setLanguage(std::string_view code) override {
        m_language = std::string(code);
        chosen.push_back(m_language);
    }
    std::vector<std::string> languages() const override { return {"en", "ru", "de", "es"}; }

private:
    std::string m_language = "en";
};

struct MenuOptions {
    int scene = scenes::kMenuScene;
    bool localGameServices = false;  // the local services, whose screens the menu draws
    bool runFirstFrame = true;       // false: the scene is built, nothing has started yet
};

class MenuFixture {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit MenuFixture(const std::function<void(store::PrefsStore&)>& before = {}, MenuOptions options = {})
        : m_options(options) {
        if (before) before(*prefs);
        launch();
    }

    // Ends this engine and starts a new one over the same store, on the given scene.
    void relaunch(MenuOptions options) {
        m_options = options;
        engine.reset();
        launch();
    }
    void relaunch() { relaunch(m_options); }

    eng::Scene& scene() { return engine->scene(); }
    int sceneIndex() { return engine->scenes().currentIndex(); }
    template <class T>
    T& find() {
        T* t = scene().find<T>();
        if (!t) throw std::runtime_error("no such component in the scene");
        return *t;
    }
    InvHelper& inv() { return find<InvHelper>(); }
    eng::GameObject& object(std::string_view name) {
        eng::GameObject* o = scene().findByName(name);
        if (!o) throw std::runtime_error("no object named " + std::string(name));
        return *o;
    }
    bool shown(std::string_view name) { return object(name).activeInHierarchy(); }
    std::string textOf(std::string_view name) { return object(name).get<eng::Text>()->text; }

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            engine->frame(dt);
            gameServices().pump();
        }
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }
    // Presses a control as a finger would, then lets a frame pass.
    bool press(std::string_view name) {
        const bool pressed = eng::UiInput::click(object(name));
        frames(1);
        return pressed;
    }
    services::GameServices& gameServices() {
        return m_options.localGameServices ? static_cast<services::GameServices&>(local) : fake.gameServices;
    }

    std::unique_ptr<store::PrefsStore> prefs = store::makeMemoryStore();
    FakeContext fake;  // its own store is not used: the fixture's outlives relaunches
    RecordingLocalization localization;
    services::LocalGameServices local{services::LocalGameServicesOptions{}};
    std::unique_ptr<services::GameContext> context;
    std::unique_ptr<eng::Engine> engine;

private:
    void launch() {
        context = std::make_unique<services::GameContext>(services::GameContext{
            *prefs, gameServices(), fake.analytics, fake.notifications, localization, fake.browser, fake.clock,
            fake.config});
        engine = std::make_unique<eng::Engine>(eng::EngineConfig{42});
        scenes::registerScenes(engine->scenes(), *context);
        engine->scenes().load(m_options.scene);
        if (m_options.runFirstFrame) frames(1);
    }
    MenuOptions m_options;
};

// A player past the first run's tutorial and the language choice.
inline void pastTutorialAndLanguage(store::PrefsStore& p) {
    p.setFloat(keys::TrainingCount, 10);
    p.setFloat(keys::LanguageFistStart, 1);
}

}  // namespace testing_support
