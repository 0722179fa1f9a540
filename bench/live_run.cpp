/*
 * Plays a run once under the autopilot and steps a second engine through the inputs it gave.
 * Recording and replay share the same setup: the same stored player values, seed, scene and fixed
 * time step, so a frame number means the same moment in both. Within a frame the inputs go in
 * first and the engine steps after. Frame 0 is the scene's start and carries no input, so both
 * sides begin giving inputs at frame 1.
 */
#include "live_run.hpp"

#include "app/autopilot.hpp"
#include "platform/engine/physics.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"
#include "progress/prefs_keys.hpp"
#include "run/game_helper.hpp"
#include "scenes/scene_list.hpp"

namespace bench {

namespace {

std::unique_ptr<services::LocalServices> returningPlayer() {
    services::LocalServicesOptions o;
    o.assetDir = SAUCER_ASSET_DIR;
    o.memoryOnly = true;
    o.openBrowser = false;
    auto outside = std::make_unique<services::LocalServices>(o);
    outside->prefs().setFloat(keys::TrainingCount, 10);
    // The first write of a key ever adds it to the store, once in a player's life. A returning
    // player's store holds the keys a run writes (crystals, kills, distance, the bonus level) at
    // the values they read as when absent, so what is counted in a frame is the frame's own.
    for (std::string_view key : {keys::Gem, keys::AchivCrystal, keys::AchivEnemyKill, keys::AchivDist, keys::FirstBonus,
                                 keys::AchivQuorb})
        outside->prefs().setFloat(key, 0);
    return outside;
}

// The scenes keep a reference to the context: it must outlive the engine.
std::unique_ptr<eng::Engine> runScene(const services::GameContext& context, std::uint64_t seed) {
    auto engine = std::make_unique<eng::Engine>(eng::EngineConfig{seed});
    scenes::registerScenes(engine->scenes(), context);
    engine->scenes().load(scenes::kRunScene);
    return engine;
}

// Gives one input to the scene. A press whose control is not found is skipped silently, and the
// result of the click is not looked at.
void give(eng::Scene& scene, const Input& in) {
    switch (in.kind) {
        case Input::Kind::Press:
            if (eng::GameObject* o = scene.findByName(in.name)) eng::UiInput::click(*o);
            break;
        case Input::Kind::Down: eng::UiInput::actionDown(scene, "thrust"); break;
        case Input::Kind::Up: eng::UiInput::actionUp(scene, "thrust"); break;
        case Input::Kind::Reseed: scene.engine().random().reseed(in.seed); break;
    }
}

// The autopilot's hands: every input is given at once and written down for the frame.
class RecordingHost final : public app::ScriptHost {
public:
    explicit RecordingHost(eng::Engine& engine) : m_engine(engine) {}
    std::vector<Input> taken;

    // Does not go through give(), because it needs the result of the click: only a press that
    // landed is written down, a refused one just sets `why`.
    bool press(const std::string& name, std::string& why) override {
        eng::GameObject* o = m_engine.scene().findByName(name);
        if (!o || !eng::UiInput::click(*o)) {
            why = "not there";
            return false;
        }
        taken.push_back({Input::Kind::Press, name, 0});
        return true;
    }
    // The control's name is dropped: holding or releasing anything acts on "thrust".
    void hold(const std::string&) override { act(Input::Kind::Down); }
    void release(const std::string&) override { act(Input::Kind::Up); }
    void key(sdl::Key) override {}
    void screenshot(const std::string&) override {}
    void mark(const std::string&) override {}
    bool shown(const std::string& name) override {
        const eng::GameObject* o = m_engine.scene().findByName(name);
        return o && o->activeInHierarchy();
    }
    void quit() override {}
    void reseed(std::uint64_t seed) override {
        Input in{Input::Kind::Reseed, {}, seed};
        give(m_engine.scene(), in);
        taken.push_back(in);
    }

private:
    void act(Input::Kind kind) {
        Input in{kind, {}, 0};
        give(m_engine.scene(), in);
        taken.push_back(in);
    }
    eng::Engine& m_engine;
};

// False without a game object, so a caller may pass the result of a failed find.
bool liveNow(eng::Engine& engine, const GameHelper* game) {
    return game && !game->gameOver && engine.time().timeScale() != 0;
}

}  // namespace

// `frames` counts the starting frame: 600 gives at most entries 0 to 599, and 1 or less still
// gives one entry.
Recording record(std::uint64_t seed, long frames) {
    Recording r;
    r.seed = seed;
    auto outside = returningPlayer();
    const services::GameContext context = outside->context();
    auto engine = runScene(context, seed);
    app::AutopilotOptions po;
    po.seed = seed;
    app::Autopilot pilot(po);
    RecordingHost host(*engine);
    engine->frame(kFrame);  // the scene starts
    r.frames.push_back({});
    const GameHelper* game = engine->scene().find<GameHelper>();
    bool started = false;
    for (long i = 1; i < frames; ++i) {
        // Emptied every frame, so each entry holds only the inputs given just before its own step.
        host.taken.clear();
        pilot.update(*engine, host, static_cast<double>(i) * kFrame);
        FrameFacts f;
        f.inputs = host.taken;
        engine->frame(kFrame);
        eng::Scene& s = engine->scene();
        f.alive = game && !game->gameOver;
        f.live = liveNow(*engine, game);
        started = started || f.live;
        // `started` can only be true when `game` is not null. The frame that ends the run is not
        // kept.
        if (started && game->gameOver) break;  // the run is over: the recording ends with it
        f.super = game->SuperBool && !game->SuperKeltBool;
        f.bonus = s.findByName("BonusLevel_BG")->activeInHierarchy();
        f.runSeconds = game->TimeInGame;
        f.objects = static_cast<int>(s.objects().size());
        f.contacts = static_cast<int>(s.physics().contactCount());
        r.frames.push_back(std::move(f));
    }
    return r;
}

// The recording is held by reference and must outlive the replay. The members are built in the
// order the class declares them, each from the one before, and destroyed in reverse, so the engine
// goes before its context.
Replay::Replay(const Recording& recording)
    : m_recording(recording), m_outside(returningPlayer()), m_context(m_outside->context()),
      m_engine(runScene(m_context, recording.seed)) {
    m_engine->frame(kFrame);
    m_game = m_engine->scene().find<GameHelper>();
    m_next = 1;
}

Replay::~Replay() = default;

void Replay::frame() {
    // `m_next` is the frame about to run: from 1, 599 calls leave it at 600. Past the recording's
    // end the engine still steps, with no inputs.
    if (m_next < static_cast<long>(m_recording.frames.size()))
        for (const Input& in : m_recording.frames[static_cast<std::size_t>(m_next)].inputs) give(m_engine->scene(), in);
    m_engine->frame(kFrame);
    ++m_next;
}

bool Replay::live() const { return liveNow(*m_engine, m_game); }

}  // namespace bench
