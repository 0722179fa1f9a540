#pragma once
// A player of our own (--autopilot). It looks at the scene as it is drawn — the craft, the
// shapes that kill, enemies and their marker, crystals, portals, the fuel gauge, the pages —
// decides with a player's reaction delay and acts only as a player does: it holds and lets go
// of the thrust, and presses the controls it sees, from the logo screen on (the first launch's
// language choice too). It starts runs, continues once, restarts or goes back to the hub, so a
// whole session plays itself. The game's behaviours do not know it is there.
#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/flight_planner.hpp"
#include "app/script_player.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/ref.hpp"

namespace eng {
class Engine;
class GameObject;
class Scene;
}  // namespace eng

namespace app {

struct AutopilotOptions {
    std::uint64_t seed = 1;
    int reactionMs = 150;           // from seeing to the press taking effect
    std::optional<int> runs;        // stop the session after this many runs, printing each
    std::ostream* out = nullptr;    // where the run lines and the closing summary go
};

// One run as the autopilot saw it end.
struct RunRecord {
    int index = 0;
    std::uint64_t seed = 0;  // the game's random source started from it as the run was started
    double seconds = 0;   // live time, the continued part included
    float distance = 0;
    float gems = 0;
    std::string cause;    // "obstacle", "enemy", "top", "bottom", "cut" (given up at the bound), "stopped"
    bool continued = false;
    bool bonus = false;   // it flew in the bonus level
    bool super = false;   // it reached the super phase
};

class Autopilot {
public:
    explicit Autopilot(AutopilotOptions options);

    // Once a frame, before the engine's: looks at the scene as the last frame left it and acts
    // through `host`. `elapsed` is the session's real seconds of frames so far.
    void update(eng::Engine& engine, ScriptHost& host, double elapsed);

    // The session is over: a run still going is recorded as stopped, and with --runs the closing
    // summary is printed.
    void finish(eng::Engine& engine);

    const std::vector<RunRecord>& runs() const { return m_records; }

    // The seed of run `index` (from 1) of a session: the first run's is the session's.
    static std::uint64_t runSeed(std::uint64_t sessionSeed, int index);

    // A run that has lasted this long is given up: the pilot lets go and the craft falls.
    static constexpr double kCutSeconds = 900;

private:
    struct Tracked {
        eng::Ref<eng::GameObject> ref;
        const eng::GameObject* raw = nullptr;
        float x = 0, y = 0;
        pilot::Vec velocity;
        bool known = false;
    };

    void runScene(eng::Engine& engine, eng::Scene& scene, ScriptHost& host, double elapsed);
    void fly(eng::Engine& engine, eng::Scene& scene, ScriptHost& host, double elapsed);
    void menus(eng::Scene& scene, ScriptHost& host, double elapsed, const std::vector<std::string>& order);
    // Presses the first control of `names` that is shown, once the pilot has had time to see it.
    bool pressWhenSeen(eng::Scene& scene, ScriptHost& host, double elapsed, const std::vector<std::string>& names);
    // The same in two steps: the control of `names` due to be pressed now (or null), then the press.
    const std::string* dueControl(eng::Scene& scene, double elapsed, const std::vector<std::string>& names);
    bool press(ScriptHost& host, const std::string& control);
    void setHeld(ScriptHost& host, bool held);
    void look(eng::Scene& scene, pilot::Picture& picture, float gameDt);
    void beginRun(eng::Scene& scene);
    void endRun(eng::Scene& scene, const std::string& cause);
    void printRun(const RunRecord& r);
    void printSummary(const eng::Engine& engine);

    AutopilotOptions m_options;
    eng::Random m_random;
    double m_reaction = 0.15;
    // Menus: what was shown first when, so a press comes a player's moment later.
    std::string m_seenControl;
    double m_seenAt = 0, m_thinkFor = 0;
    // Flight: the presses decided and waiting for the reaction delay, and the next decision.
    std::deque<std::pair<double, bool>> m_queue;
    bool m_held = false;
    double m_nextDecision = 0;
    pilot::FlightModel m_model;
    bool m_modelRead = false;
    std::vector<Tracked> m_tracked;
    std::vector<Tracked> m_trackedNext;
    float m_scroll = -3;  // how fast the obstacles were last seen to scroll
    std::uint64_t m_runSeed = 0;  // the seed the run being started or played began from
    const eng::Scene* m_scene = nullptr;
    // The run being played.
    bool m_inRun = false;
    bool m_sawGameOver = false;
    bool m_givingUp = false;
    bool m_wentAway = false;  // left the run scene for the hub; the next game-over choice restarts
    RunRecord m_run;
    float m_gemsAtStart = 0;
    float m_lastY = 0;
    bool m_enemyNear = false;
    std::vector<RunRecord> m_records;
    std::vector<double> m_residentAfterRun;  // megabytes, as each run ended
    std::vector<bool> m_committed;
    std::size_t m_peakObjects = 0;
    bool m_done = false;
};

}  // namespace app
