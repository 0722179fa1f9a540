#include "app/frontend.hpp"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <vector>

#include "content/art.hpp"
#include "content/art_loader.hpp"
#include "platform/engine/app_events.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"
#include "platform/sdl/audio_device.hpp"
#include "platform/sdl/offscreen.hpp"
#include "platform/sdl/png.hpp"
#include "platform/sdl/window.hpp"

namespace app {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr int kHeadlessWidth = 1280;  // screenshots of a headless run, the window's default size
constexpr int kHeadlessHeight = 720;
constexpr float kMaxWindowFrame = eng::Time::kMaxFrame;
constexpr double kUploadSeconds = 0.002;  // of each frame, for textures of art painted ahead

// The script's and the keyboard's way into the scene, and the screenshots asked for.
class Host final : public ScriptHost {
public:
    Host(eng::Engine& engine, std::function<void(const sdl::InputEvent&)> appEvent)
        : m_engine(engine), m_appEvent(std::move(appEvent)) {}

    // Once per frame, before anything else: keys tapped last frame go up, and a new scene
    // starts with nothing held. Every component of a scene just loaded has started before input
    // or a script reaches it, so a press on its first frame finds the scene put together.
    void beginFrame() {
        eng::Scene* now = &m_engine.scene();
        // Counted by loads, not by address: a scene loaded anew often takes the last one's room.
        const std::uint64_t loads = m_engine.scenes().loads();
        const bool newScene = loads != m_sceneLoads;
        if (newScene) {
            m_router.reset();
            m_section = now->name();
            m_sceneLoads = loads;
        }
        now->runStarts();
        // A scene just loaded was on screen as the last frame ended; its starts have only put
        // its controls in their places, so as it now stands it counts as seen.
        if (newScene) eng::UiInput::drawn(*now);
        // A scene that begins while the player is away hears it as it starts, as if they had left
        // just now: the first run's intro, which starts the run by itself, waits under the pause.
        if (newScene && m_router.away()) eng::notifyFocusLost(*now);
        auto ups = std::move(m_keysUp);
        m_keysUp.clear();
        for (sdl::Key k : ups)
            if (auto e = sdl::keyEvent(k, false)) dispatch(*e);
    }

    void dispatch(const sdl::InputEvent& e) {
        if (!m_router.apply(e, m_engine.scene())) m_appEvent(e);
    }

    bool press(const std::string& name, std::string& why) override {
        eng::GameObject* o = m_engine.scene().findByName(name);
        if (!o) {
            why = "no object of that name in the scene \"" + m_engine.scene().name() + "\"";
            return false;
        }
        if (!o->activeInHierarchy()) {
            why = "it is hidden";
            return false;
        }
        if (!eng::UiInput::usable(*o)) {
            why = "it is not a control that can be used now (no button or toggle, or not interactable)";
            return false;
        }
        // A press is a finger on the control's centre: one the player has not seen yet where it
        // lies (its page opened by a press of this frame) takes no touch.
        if (!eng::UiInput::onScreen(*o)) {
            why = "it has not been on screen where it lies yet (shown or moved in this frame): wait a frame";
            return false;
        }
        // A press is a finger on the control's centre: a page or a dimming cover laid over it
        // takes the touch, so the control cannot be reached.
        const eng::Widget* top = eng::UiInput::hit(m_engine.scene(), o->worldRect().center());
        if (!within(top, *o)) {
            why = top ? "it lies under " + top->gameObject().name() + ", which a touch there reaches instead"
                      : "a touch on its centre reaches nothing";
            return false;
        }
        eng::UiInput::click(*o);
        return true;
    }
    void reseed(std::uint64_t seed) override { m_engine.random().reseed(seed); }
    void hold(const std::string& action) override { dispatch(actionEvent(sdl::InputEvent::Type::ActionDown, action)); }
    void release(const std::string& action) override { dispatch(actionEvent(sdl::InputEvent::Type::ActionUp, action)); }
    void key(sdl::Key k) override {
        if (auto e = sdl::keyEvent(k, true)) dispatch(*e);
        m_keysUp.push_back(k);
    }
    void screenshot(const std::string& path) override { m_shots.push_back(path); }
    void mark(const std::string& name) override { m_section = m_engine.scene().name() + "/" + name; }
    bool shown(const std::string& name) override {
        const eng::GameObject* o = m_engine.scene().findByName(name);
        return o && o->activeInHierarchy();
    }
    // What the frames count under in --stats: the scene, or the scene and the script's mark.
    const std::string& section() const { return m_section; }
    void quit() override { m_engine.quit(); }

    std::vector<std::string> takeScreenshots() {
        auto s = std::move(m_shots);
        m_shots.clear();
        return s;
    }

private:
    // Whether the widget is on the object or on one inside it (a caption laid on a button).
    static bool within(const eng::Widget* w, const eng::GameObject& object) {
        for (const eng::GameObject* g = w ? &w->gameObject() : nullptr; g; g = g->parent())
            if (g == &object) return true;
        return false;
    }
    static sdl::InputEvent actionEvent(sdl::InputEvent::Type type, const std::string& action) {
        sdl::InputEvent e;
        e.type = type;
        e.value = action;
        e.holder = sdl::Holder::Script;
        return e;
    }

    eng::Engine& m_engine;
    std::function<void(const sdl::InputEvent&)> m_appEvent;
    sdl::InputRouter m_router;
    std::uint64_t m_sceneLoads = 0;  // the scene loads seen
    std::vector<sdl::Key> m_keysUp;
    std::vector<std::string> m_shots;
    std::string m_section;
};

// Writes one capture to every path asked for; false if any could not be written.
bool writeShots(const eng::Bitmap& image, const std::vector<std::string>& paths) {
    bool ok = true;
    for (const std::string& p : paths) {
        std::string error;
        if (!sdl::writePng(p, image, false, error)) {
            std::cerr << "saucer: " << error << "\n";
            ok = false;
        }
    }
    return ok;
}

bool scriptStopped(const Session& s) {
    if (!s.script || !s.script->failed()) return false;
    std::cerr << "saucer: " << s.script->failure() << "\n";
    return true;
}

// The art of every image and sprite the scene shows now.
std::vector<eng::SpritePtr> spritesShown(eng::Scene& scene) {
    std::vector<eng::SpritePtr> out;
    for (const eng::Image* i : scene.findAll<eng::Image>())
        if (i->sprite && i->gameObject().activeInHierarchy()) out.push_back(i->sprite);
    for (const eng::SpriteRenderer* r : scene.findAll<eng::SpriteRenderer>())
        if (r->sprite && r->gameObject().activeInHierarchy()) out.push_back(r->sprite);
    return out;
}

bool anyFieldFocused(eng::Scene& scene) {
    for (const eng::InputField* f : scene.findAll<eng::InputField>())
        if (f->focused()) return true;
    return false;
}

}  // namespace

int playHeadless(Session& s) {
    eng::Engine& engine = s.engine;
    Host host(engine, [](const sdl::InputEvent&) {});  // no window: fullscreen and focus mean nothing
    std::unique_ptr<sdl::OffscreenView> view;  // made when the first screenshot is due
    auto shoot = [&](const std::vector<std::string>& paths) {
        if (!view) view = std::make_unique<sdl::OffscreenView>(kHeadlessWidth, kHeadlessHeight);
        if (!view->stats().fontsFound) return false;  // the view said why: no picture without its texts
        view->draw(engine.scene(), engine.time().realtime());
        return writeShots(view->capture(), paths);
    };

    using Clock = std::chrono::steady_clock;
    bool shotsOk = true;
    double elapsed = 0;
    long long frame = 0;
    while (!engine.quitRequested() && !(s.options.frames && frame >= *s.options.frames)) {
        const Clock::time_point began = Clock::now();
        host.beginFrame();
        if (s.script) s.script->update(elapsed, host);
        if (scriptStopped(s)) return kExitScriptStopped;
        if (s.pilot) s.pilot->update(engine, host, elapsed);
        engine.frame(kHeadlessFrame);
        if (s.afterFrame) s.afterFrame();
        elapsed += kHeadlessFrame;
        ++frame;
        if (auto shots = host.takeScreenshots(); !shots.empty()) shotsOk = shoot(shots) && shotsOk;
        if (view && !view->stats().fontsFound) return kExitFailed;
        // Nothing is drawn headless: the first frame is shown when it has run.
        const Clock::time_point ended = Clock::now();
        s.stats.firstFrameShown(ended);
        s.stats.frame(host.section(), std::chrono::duration<double>(ended - began).count());
    }
    if (!s.options.screenshot.empty()) shotsOk = shoot({s.options.screenshot}) && shotsOk;
    if (view && !view->stats().fontsFound) return kExitFailed;
    return shotsOk ? kExitOk : kExitFailed;
}

struct WindowedPlay::Impl {
    using Clock = std::chrono::steady_clock;

    Impl(Session& session, std::unique_ptr<sdl::Window> w, bool waitAway)
        : s(session), window(std::move(w)), waitWhileAway(waitAway),
          host(session.engine, [this](const sdl::InputEvent& e) { appEvent(e); }) {}
    ~Impl() {
        // The device goes before the engine's sources do: they talk to the silent backend after this.
        s.engine.audio().setBackend(nullptr);
    }

    void appEvent(const sdl::InputEvent& e) {
        using T = sdl::InputEvent::Type;
        if (e.type == T::ToggleFullscreen) window->toggleFullscreen();
        if (e.type == T::ToggleStats) overlay = !overlay;
        if (e.type == T::Quit) s.engine.quit();
        // Away and back: the frame after counts from now, so the missed time is never played.
        if (e.type == T::FocusLost || e.type == T::FocusGained) last = Clock::now();
    }

    void draw() {
        window->draw(s.engine.scene(), s.engine.time().realtime(), overlay ? s.stats.overlay() : std::string());
    }

    Session& s;
    std::unique_ptr<sdl::Window> window;
    std::unique_ptr<sdl::AudioDevice> sound;
    bool waitWhileAway;
    Clock::time_point last = Clock::now();
    bool overlay = false;  // F3: the frame rate at the left edge
    Host host;
    bool shotsOk = true;
    double elapsed = 0;
    long long frame = 0;
    bool away = false;  // minimized, or in the background on a phone: no frames, nothing drawn
    bool soundWasPaused = false;
    int exitCode = kExitOk;
    std::unique_ptr<content::ArtLoader> art;
    std::vector<eng::SpritePtr> allArt = content::allSprites();
    bool allArtAsked = false;
};

std::unique_ptr<WindowedPlay> WindowedPlay::open(Session& s, bool waitWhileAway) {
    // The first screen's art is painted (or read from the cache) on workers while the window
    // opens; the rest of the game's art follows once the first frame is up.
    auto art = std::make_unique<content::ArtLoader>();
    art->ask(spritesShown(s.engine.scene()));
    sdl::WindowOptions wo;
    wo.fullscreen = s.options.fullscreen && !s.options.windowed;
    wo.vsync = s.options.vsync;
    std::string error;
    std::unique_ptr<sdl::Window> window = sdl::Window::open(wo, error);
    if (!window) {
        std::cerr << "saucer: cannot open a window: " << error << "; run on a desktop or add --headless\n";
        return nullptr;
    }
    if (!window->stats().fontsFound) return nullptr;  // the drawer said why: a game with no texts is not played
    auto impl = std::make_unique<Impl>(s, std::move(window), waitWhileAway);
    impl->window->expectArt(impl->allArt);
    impl->art = std::move(art);
    return std::unique_ptr<WindowedPlay>(new WindowedPlay(std::move(impl)));
}

WindowedPlay::WindowedPlay(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}
WindowedPlay::~WindowedPlay() = default;

bool WindowedPlay::step() {
    using Clock = Impl::Clock;
    Session& s = m->s;
    eng::Engine& engine = s.engine;
    if (engine.quitRequested() || (s.options.frames && m->frame >= *s.options.frames)) return false;
    m->host.beginFrame();
    for (const sdl::InputEvent& e : m->window->poll(m->away && m->waitWhileAway)) m->host.dispatch(e);
    if (engine.quitRequested()) return false;
    const bool nowAway = !m->window->visible();
    if (nowAway != m->away) {
        // No frames run while away, so the sound holds too, or it would drift from the model.
        if (nowAway) m->soundWasPaused = engine.audio().paused();
        engine.audio().setPaused(nowAway || m->soundWasPaused);
        m->away = nowAway;
    }
    if (m->away) {
        m->last = Clock::now();
        return true;
    }
    const Clock::time_point now = Clock::now();
    const float dt = std::clamp(std::chrono::duration<float>(now - m->last).count(), 0.0f, kMaxWindowFrame);
    // The time since the last frame began is that frame's cost, its wait for the display included.
    if (m->frame > 0) s.stats.frame(m->host.section(), std::chrono::duration<double>(now - m->last).count());
    m->last = now;

    if (s.script) s.script->update(m->elapsed, m->host);
    if (scriptStopped(s)) {
        m->exitCode = kExitScriptStopped;
        return false;
    }
    if (s.pilot) s.pilot->update(engine, m->host, m->elapsed);
    engine.frame(dt);
    m->elapsed += dt;
    ++m->frame;

    m->window->setTextInput(anyFieldFocused(engine.scene()));
    m->draw();
    if (auto shots = m->host.takeScreenshots(); !shots.empty())
        m->shotsOk = writeShots(m->window->capture(), shots) && m->shotsOk;
    m->window->present();
    // Said at once too, so a watch outside the game can time the launch to this line.
    if (s.stats.firstFrameShown(Clock::now()) && s.options.stats)
        std::cout << "saucer stats: first frame shown after " << s.stats.firstFrameSeconds() << " s" << std::endl;
    // The outside services' turn comes once the frame is on screen, so what they write to disk
    // (the reminders the first screen schedules) never holds a frame back.
    if (s.afterFrame) s.afterFrame();
    if (!m->allArtAsked) {
        // The sound device opens once the first frame is up; what started playing in that frame
        // moves to it from where it is.
        std::string error;
        m->sound = sdl::AudioDevice::open(error);
        if (m->sound) engine.audio().setBackend(m->sound.get());
        else std::cerr << "saucer: no sound device (" << error << "); playing without sound\n";
        m->art->ask(m->allArt);
    }
    m->allArtAsked = true;
    // A little of each frame makes the textures of art painted since, so no later screen waits
    // for its uploads.
    m->window->upload(m->allArt, kUploadSeconds);
    return true;
}

int WindowedPlay::finish() {
    if (m->exitCode != kExitOk) return m->exitCode;
    if (!m->s.options.screenshot.empty()) {
        m->draw();
        m->shotsOk = writeShots(m->window->capture(), {m->s.options.screenshot}) && m->shotsOk;
    }
    return m->shotsOk ? kExitOk : kExitFailed;
}

int playWindowed(Session& s) {
    std::unique_ptr<WindowedPlay> play = WindowedPlay::open(s, true);
    if (!play) return kExitFailed;
    while (play->step()) {
    }
    return play->finish();
}

}  // namespace app
