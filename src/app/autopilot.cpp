/*
 * Plays the game from outside, one call of update() per frame: it finds which scene and page are
 * up, then either presses a control after a human pause or flies the craft. In flight, look()
 * turns the scene into a picture, the planner decides on it, and the decision waits in a queue for
 * the reaction delay before setHeld() passes it to the host. beginRun() and endRun() bracket each
 * run, and the records they leave decide when the session quits and feed the closing summary. Page
 * checks come before flying, and the tracked positions carry over from frame to frame, since
 * speeds are measured from them.
 */
#include "app/autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>

#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/physics.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"
#include "progress/inv_helper.hpp"
#include "run/game_helper.hpp"
#include "run/tap_controller.hpp"

namespace app {

namespace {

// At a reaction of 0.15 s, decisions 0.083 s apart overlap: one or two are still waiting when the
// next is made, which is why fly() hands the planner the presses already committed.
constexpr double kDecisionPeriod = 5.0 / 60;  // a decision every five frames of a 60 Hz screen
// Must stay shorter than kDecisionPeriod: a tap's release is then queued ahead of anything the
// next decision adds, and the queue stays in time order.
constexpr double kTapSeconds = 2.0 / 60;      // a tap holds the control for two frames
// A player looks at a new control for a moment before pressing it.
constexpr float kMinThink = 0.25f, kMaxThink = 0.8f;
// One game-over page in this many is left for the hub instead of a restart.
constexpr int kMenuEvery = 4;
// Enemies bob and turn; the pilot keeps this much more room from them per second looked ahead.
constexpr float kEnemyCaution = 0.35f;
// One second ahead this asks for 0.5 more room, against 0.35 for an enemy in sight.
constexpr float kMarkerCaution = 0.5f;
// Motion seen between two looks counts only if it is no jump (a pooled obstacle put back).
constexpr float kLargestSeenStep = 1.0f;
constexpr const char* kLanguages[] = {"en", "ru", "de", "es"};
// The pilot's own random source is kept apart from the game's, though both start from one seed.
constexpr std::uint64_t kPilotSeedMix = 0x9e3779b97f4a7c15ULL;
constexpr float kFirstScroll = -3;  // what the pilot expects of the obstacles before it has seen them move

// A name the scene lacks counts as hidden, so callers can ask for any page without checking that
// it exists.
bool shown(const eng::Scene& scene, const std::string& name) {
    const eng::GameObject* o = scene.findByName(name);
    return o && o->activeInHierarchy();
}

// A control a player could press: shown, and on top where a finger would touch it.
bool reachable(eng::Scene& scene, const std::string& name) {
    eng::GameObject* o = scene.findByName(name);
    if (!o || !o->activeInHierarchy()) return false;
    // Only the centre is tried, so a control whose middle lies under another panel is not
    // reachable even if its rim is visible.
    const eng::Widget* top = eng::UiInput::hit(scene, o->worldRect().center());
    // The widget hit may be a child of the control, such as its label, so the search climbs the
    // parents until it meets the control or runs out.
    for (const eng::GameObject* g = top ? &top->gameObject() : nullptr; g; g = g->parent())
        if (g == o) return true;
    return false;
}

// The resident memory now and at its peak, in megabytes, as the kernel counts them.
double statusMegabytes(const char* field) {
    // Where there is no such file the loop never runs and the figure is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    // The kernel writes kilobytes: for a line "VmRSS: 20480 kB", strtod skips the blanks, stops at
    // the unit and gives 20480, returned as 20.
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::strtod(line.c_str() + std::strlen(field), nullptr) / 1024.0;
    return 0;
}
double residentMegabytes() { return statusMegabytes("VmRSS:"); }
double peakResidentMegabytes() { return statusMegabytes("VmHWM:"); }

// Takes a copy because it sorts. Between two ranks it interpolates: for 10, 20, 40 and p = 0.9 the
// rank is 1.8, so the result is 20 + 20 * 0.8 = 36. An empty list gives 0, and the upper index is
// capped for p = 1.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double at = p * static_cast<double>(v.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(at));
    const std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

}  // namespace

// The output stream is kept as a plain pointer, so it has to outlive the pilot.
Autopilot::Autopilot(AutopilotOptions options)
    : m_options(options), m_random(options.seed ^ kPilotSeedMix), m_reaction(options.reactionMs / 1000.0),
      m_runSeed(options.seed) {}

// Run 1 takes the session seed unchanged, so the seed printed for a later run can be given as a
// session seed to start from it again.
std::uint64_t Autopilot::runSeed(std::uint64_t sessionSeed, int index) {
    if (index <= 1) return sessionSeed;
    // splitmix64 of the session's seed and the run's number: runs of one session share no seeds.
    std::uint64_t z = sessionSeed + static_cast<std::uint64_t>(index) * 0x9e3779b97f4a7c15ULL;
    // Each of these steps can be undone, and unsigned overflow merely wraps, so two different
    // indexes from 2 up never end in the same seed.
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Tells the host only about changes. m_held mirrors what it was last told, so callers may ask for
// the same state every frame.
void Autopilot::setHeld(ScriptHost& host, bool held) {
    if (held == m_held) return;
    if (held) host.hold("thrust");
    else host.release("thrust");
    m_held = held;
}

// The first reachable name wins, so the order of `names` is the priority. Its first sighting
// starts a clock and returns null; with a reaction of 0.15 s it falls due 0.40 to 0.95 s later. If
// a control of higher priority turns up meanwhile, the wait begins again for that one. The result
// points into `names`, which must outlive its use.
const std::string* Autopilot::dueControl(eng::Scene& scene, double elapsed, const std::vector<std::string>& names) {
    const std::string* seen = nullptr;
    for (const std::string& n : names)
        if (reachable(scene, n)) {
            seen = &n;
            break;
        }
    if (!seen) return nullptr;
    if (*seen != m_seenControl) {
        m_seenControl = *seen;
        m_seenAt = elapsed;
        m_thinkFor = m_reaction + m_random.floatRange(kMinThink, kMaxThink);
        return nullptr;
    }
    if (elapsed < m_seenAt + m_thinkFor) return nullptr;
    return seen;
}

// A press the host refuses is forgotten too, so the next attempt comes only after another full
// wait.
bool Autopilot::press(ScriptHost& host, const std::string& control) {
    std::string why;
    const bool pressed = host.press(control, why);
    m_seenControl.clear();  // the next control, or this one again, is looked at afresh
    return pressed;
}

bool Autopilot::pressWhenSeen(eng::Scene& scene, ScriptHost& host, double elapsed, const std::vector<std::string>& names) {
    const std::string* due = dueControl(scene, elapsed, names);
    return due && press(host, *due);
}

void Autopilot::update(eng::Engine& engine, ScriptHost& host, double elapsed) {
    if (m_done) return;
    eng::Scene& scene = engine.scene();
    if (&scene != m_scene) {
        // A new scene: nothing is held, nothing seen yet.
        m_scene = &scene;
        // Set directly, with no release sent to the host. The queued presses and tracked objects
        // belong to the old scene and must not reach the new one; the flight model is read again
        // from the new craft.
        m_held = false;
        m_queue.clear();
        m_tracked.clear();
        m_modelRead = false;
        m_seenControl.clear();
        // A run left for another scene before it ended gets no record, and its number goes to the
        // next run.
        if (m_inRun && scene.name() != "run") m_inRun = false;
    }
    const std::string& name = scene.name();
    if (name == "logo") {
        if (shown(scene, "LoadingPanel")) return;
        // Seed 6 gives 6 % 4 = 2, so "de". The 4 is the length of kLanguages and has to change
        // with it.
        const std::string language = std::string("ButtonTest_") + kLanguages[m_options.seed % 4];
        pressWhenSeen(scene, host, elapsed, {language, "LoadingPanelActive"});
    } else if (name == "menu") {
        if (shown(scene, "LoadingGamePanel") || shown(scene, "LanguageLoadingPanel")) return;
        // Prompts first, then the tutorial's doors in their order, then the way into a run.
        pressWhenSeen(scene, host, elapsed,
                      {"LikePanel_Close", "NagradaPanel_False", "Training_Step_4", "Training_Step_6", "Training_Step_8",
                       "Training_Play", "LoadingGamePanelProv"});
    } else if (name == "run") {
        // Sampled every frame in the run scene, its pages included; menus do not count.
        m_peakObjects = std::max(m_peakObjects, scene.objects().size());
        runScene(engine, scene, host, elapsed);
    }
    // Checked after the scene has acted, so the session quits in the very frame that records its
    // last run. Without a run count this never fires.
    if (m_options.runs && static_cast<int>(m_records.size()) >= *m_options.runs) {
        m_done = true;
        engine.quit();
    }
}

// The first page found takes the whole frame, so the order of these checks decides what is handled
// when several are up. Flying is reached only when none is.
void Autopilot::runScene(eng::Engine& engine, eng::Scene& scene, ScriptHost& host, double elapsed) {
    if (shown(scene, "LoadingGamePanel")) return;
    if (shown(scene, "LikePanel")) {
        setHeld(host, false);
        pressWhenSeen(scene, host, elapsed, {"LikePanel_Close"});
        return;
    }
    if (shown(scene, "PausePanel")) {
        setHeld(host, false);
        pressWhenSeen(scene, host, elapsed, {"ResumeGame"});
        return;
    }
    if (shown(scene, "GameOverPage")) {
        setHeld(host, false);
        m_queue.clear();
        // The page stays up for many frames, but the death is judged once; the flag is cleared
        // when the page has gone, ready for a second death after a continue.
        if (!m_sawGameOver && m_inRun) {
            m_sawGameOver = true;
            // The cause is inferred from the last look, first match first: at height 2.8 an enemy
            // close by gives "enemy", otherwise "top"; at height 1 with no enemy it stays
            // "obstacle". A run given up is tested first because look() has stopped by then and
            // its figures are old.
            std::string cause = "obstacle";
            if (m_givingUp) cause = "cut";
            else if (m_enemyNear) cause = "enemy";
            else if (m_lastY > 2.6f) cause = "top";
            else if (m_lastY < -2.6f) cause = "bottom";
            // A continue keeps the run going; it ends at a game-over page that offers none.
            if (shown(scene, "ContinueButton")) m_run.continued = true;
            else endRun(scene, cause);
        }
        if (shown(scene, "ContinueButton")) pressWhenSeen(scene, host, elapsed, {"ContinueButton"});
        else if (m_wentAway || !shown(scene, "RestartButton")) pressWhenSeen(scene, host, elapsed, {"MenuButton"});
        else pressWhenSeen(scene, host, elapsed, {"RestartButton"});
        return;
    }
    m_sawGameOver = false;
    if (shown(scene, "CountdownPage") || shown(scene, "Training_Panel") || shown(scene, "KeltObj")) return;
    if (shown(scene, "StartPage")) {
        setHeld(host, false);
        // Static because dueControl() returns a pointer into it that is used after the call.
        static const std::vector<std::string> kStart{"StartGame"};
        if (const std::string* due = dueControl(scene, elapsed, kStart)) {
            // A run is its own seed's: both random sources start from it as the run is started,
            // so the runs of a session draw apart, and `--seed S --runs 1` plays a first run again.
            m_runSeed = runSeed(m_options.seed, static_cast<int>(m_records.size()) + 1);
            // Reseeded in the same frame as the press and just before it, so the random waits
            // spent on earlier pages have no effect on how the run draws.
            host.reseed(m_runSeed);
            m_random.reseed(m_runSeed ^ kPilotSeedMix);
            m_scroll = kFirstScroll;
            press(host, *due);
        }
        return;
    }
    // After a continue m_inRun is still set, so both parts of the flight go into one record.
    if (!m_inRun) beginRun(scene);
    fly(engine, scene, host, elapsed);
}

void Autopilot::beginRun(eng::Scene& scene) {
    m_inRun = true;
    m_givingUp = false;
    m_wentAway = false;
    m_run = RunRecord{};
    m_run.index = static_cast<int>(m_records.size()) + 1;
    m_run.seed = m_runSeed;
    const InvHelper* inv = scene.find<InvHelper>();
    // The gem count is a running total: 120 here and 135 at the end make 15 for the run.
    m_gemsAtStart = inv ? inv->Gem : 0;
}

void Autopilot::endRun(eng::Scene& scene, const std::string& cause) {
    // The figures come from the game itself: the pilot only reports them.
    if (const GameHelper* game = scene.find<GameHelper>()) {
        m_run.seconds = game->TimeInGame;
        m_run.distance = game->DistanceValue;
    }
    if (const InvHelper* inv = scene.find<InvHelper>()) m_run.gems = inv->Gem - m_gemsAtStart;
    m_run.cause = cause;
    m_records.push_back(m_run);
    // One sample per record, in the same order, so the summary can compare the first run with the
    // last.
    m_residentAfterRun.push_back(residentMegabytes());
    printRun(m_run);
    // Keeps finish() and the game-over page still showing from recording the run twice.
    m_inRun = false;
    // Drawn once per run, not per frame: a choice that flickered between two buttons would restart
    // the wait in dueControl() each time.
    m_wentAway = m_random.intRange(0, kMenuEvery) == 0;
}

// Two clocks meet here: `dt` is game time and measures speeds, while `elapsed` is session time and
// schedules decisions and presses.
void Autopilot::fly(eng::Engine& engine, eng::Scene& scene, ScriptHost& host, double elapsed) {
    const float dt = engine.time().delta();  // the last frame's game time
    if (shown(scene, "BonusLevel_BG")) m_run.bonus = true;
    if (shown(scene, "SuperEffectObj")) m_run.super = true;
    // Stays set until the next beginRun(). With the thrust off for good, the run then closes
    // through the ordinary game-over page as "cut".
    if (const GameHelper* game = scene.find<GameHelper>(); game && game->TimeInGame > kCutSeconds) m_givingUp = true;
    if (m_givingUp) {
        m_queue.clear();
        setHeld(host, false);
        return;
    }
    // Once per scene. Without a TapController the model keeps its defaults and is not looked for
    // again.
    if (!m_modelRead) {
        // What a practised player knows of the craft: how a press lifts it and what it costs.
        if (const TapController* tap = scene.find<TapController>()) {
            m_model.thrust = tap->tapForce;
            m_model.fuelCost = tap->BenzineCost_Value;
            m_model.refill = tap->BenzineRegenerate_Value;
            m_model.overloadRefill = tap->BenzineRegenerateOverload_Value;
            m_model.fullTank = TapController::kFullTank;
            if (const auto* body = tap->gameObject().get<eng::Rigidbody2D>()) {
                m_model.mass = body->mass;
                m_model.drag = body->linearDrag;
                m_model.gravity = scene.physics().gravity().y * body->gravityScale;
            }
        }
        m_modelRead = true;
    }
    // A frame without game time would make look() divide by zero, and there is nothing new to see
    // in it.
    if (dt > 0) {
        pilot::Picture picture;
        // Done every frame, not just when a decision is due: speeds come from the step between
        // neighbouring frames, and the cause of death from the latest height.
        look(scene, picture, dt);
        // The small tolerance keeps a sum of frame times that rounds just short of the due time
        // from costing a whole extra frame.
        if (elapsed + 1e-9 >= m_nextDecision) {
            m_nextDecision = elapsed + kDecisionPeriod;
            const eng::GameObject* craftObj = scene.findWithTag("PlayerObject");
            const auto* body = craftObj ? craftObj->get<eng::Rigidbody2D>() : nullptr;
            const eng::GameObject* gauge = scene.findByName("BarSlider");
            const auto* fill = gauge ? gauge->get<eng::Image>() : nullptr;
            if (craftObj && body) {
                pilot::Craft craft;
                craft.y = craftObj->position().y;
                craft.vy = body->velocity().y;
                // The gauge shows a fraction of the tank; with no gauge to read, the tank is taken
                // as full.
                craft.fuel = fill ? fill->fillAmount * m_model.fullTank : m_model.fullTank;
                craft.overload = shown(scene, "Overload_Img");
                // The presses already on their way, step by step, until this decision can act.
                const int ahead = static_cast<int>(std::lround(m_reaction / m_model.step));
                m_committed.assign(static_cast<std::size_t>(ahead), m_held);
                for (int k = 0; k < ahead; ++k) {
                    // Each step is judged at its middle. The queue is in time order, so the last
                    // entry due by then is the state that holds.
                    const double at = elapsed + (k + 0.5) * m_model.step;
                    bool held = m_held;
                    for (const auto& [due, h] : m_queue)
                        if (due <= at) held = h;
                    m_committed[static_cast<std::size_t>(k)] = held;
                }
                const pilot::Decision d = pilot::decide(m_model, picture, craft, m_committed);
                // Compared with the state the queue will end in, not with the present one;
                // otherwise a press already on its way would be queued again.
                const bool last = m_queue.empty() ? m_held : m_queue.back().second;
                const bool hold = d.press != pilot::Press::Release;
                if (hold != last) m_queue.emplace_back(elapsed + m_reaction, hold);
                if (d.press == pilot::Press::Tap) m_queue.emplace_back(elapsed + m_reaction + kTapSeconds, false);
            }
        }
    }
    // Entries that fell due together are applied in order, so the last one stands. This runs even
    // when no game time has passed.
    while (!m_queue.empty() && m_queue.front().first <= elapsed + 1e-9) {
        setHeld(host, m_queue.front().second);
        m_queue.pop_front();
    }
}

void Autopilot::look(eng::Scene& scene, pilot::Picture& p, float gameDt) {
    const eng::GameObject* camObj = scene.findWithTag("MainCamera");
    const eng::Camera* cam = camObj ? camObj->get<eng::Camera>() : nullptr;
    // The fallback figures stand in for a view without a camera. Top and bottom are measured from
    // height 0, not from the camera's own height.
    const float viewRight = cam ? camObj->position().x + cam->halfWidth() : 5.7f;
    const float half = cam ? cam->orthographicSize : 3.2f;
    p.floorY = -half;
    p.ceilingY = half;
    const eng::GameObject* craftObj = scene.findWithTag("PlayerObject");
    if (craftObj) {
        p.craftX = craftObj->position().x;
        if (const auto* c = craftObj->get<eng::CircleCollider2D>()) p.craftRadius = c->radius;
        // Must be set before the enemies are gone through, as their distance is measured from it.
        m_lastY = craftObj->position().y;
    }
    p.fuelFree = shown(scene, "GreenBenzObj");

    m_trackedNext.clear();
    // Finds the object in the last frame's list and divides its step by the frame time: from x
    // 2.00 to 1.95 in 1/60 s is -3 per second. A first sighting, or a step of 1 or more on either
    // axis, keeps the fallback speed and is not marked as known.
    auto seen = [&](eng::GameObject& o, float x, float y, pilot::Vec fallback) {
        Tracked t;
        t.raw = &o;
        t.x = x, t.y = y;
        t.velocity = fallback;
        for (const Tracked& old : m_tracked) {
            // An address alone could belong to a new object put where an old one was freed, so the
            // stored ref must still lead to this one as well.
            if (old.raw != &o || old.ref.get() != &o) continue;
            const float dx = x - old.x, dy = y - old.y;
            if (std::fabs(dx) < kLargestSeenStep && std::fabs(dy) < kLargestSeenStep) {
                t.velocity = {dx / gameDt, dy / gameDt};
                t.known = true;
            }
            break;
        }
        t.ref = eng::Ref<eng::GameObject>(&o);
        m_trackedNext.push_back(t);
        return t;
    };

    std::vector<float> scrolls;
    for (eng::GameObject* o : scene.findAllWithTag("DeadZone")) {
        pilot::Hazard h;
        const eng::Vec3 at = o->position();
        if (const auto* box = o->get<eng::BoxCollider2D>()) {
            h.shape = pilot::Hazard::Shape::Box;
            h.half = {box->size.x / 2, box->size.y / 2};
            h.centre = {at.x + box->offset.x, at.y + box->offset.y};
        } else if (const auto* circle = o->get<eng::CircleCollider2D>()) {
            h.radius = circle->radius;
            h.centre = {at.x + circle->offset.x, at.y + circle->offset.y};
        } else {
            // A zone with neither collider has no shape to avoid; it is not tracked either.
            continue;
        }
        // Tracked before the screen test below, so its speed is already measured when it comes
        // into view.
        const Tracked t = seen(*o, at.x, at.y, {m_scroll, 0});
        h.velocity = t.velocity;
        // Guessed speeds are left out, or the estimate would feed on itself; so are shapes that
        // stand still or barely drift.
        if (t.known && h.velocity.x < -0.5f) scrolls.push_back(h.velocity.x);
        const float extent = h.shape == pilot::Hazard::Shape::Box ? h.half.x : h.radius;
        if (h.centre.x - extent > viewRight) continue;  // not on the screen yet
        p.hazards.push_back(h);
    }
    if (!scrolls.empty()) {
        // The median, so one oddly moving shape does not sway it: -3.1, -3 and -2 give -3. When
        // nothing qualifies, the last estimate stands.
        std::nth_element(scrolls.begin(), scrolls.begin() + static_cast<long>(scrolls.size() / 2), scrolls.end());
        m_scroll = scrolls[scrolls.size() / 2];
    }
    m_enemyNear = false;
    for (eng::GameObject* o : scene.findAllWithTag("Mob")) {
        const eng::Vec3 at = o->position();
        const Tracked t = seen(*o, at.x, at.y, {m_scroll, 0});
        pilot::Hazard h;
        h.radius = 0.2f;
        if (const auto* circle = o->get<eng::CircleCollider2D>()) h.radius = circle->radius;
        h.centre = {at.x, at.y};
        h.velocity = t.velocity;
        h.caution = kEnemyCaution;
        // Touching distance plus 0.3: radii of 0.2 and 0.25 make it 0.75. It is worked out afresh
        // at each look, for the cause of death.
        if (std::hypot(at.x - p.craftX, at.y - m_lastY) < h.radius + p.craftRadius + 0.3f) m_enemyNear = true;
        if (at.x - h.radius > viewRight) continue;
        p.hazards.push_back(h);
    }
    // The marker says where an enemy is about to come in.
    if (const eng::GameObject* marker = scene.findByName("Alert_Obj"); marker && marker->activeInHierarchy()) {
        pilot::Hazard h;
        h.radius = 0.2f;
        h.centre = {viewRight + 0.3f, marker->position().y};
        h.velocity = {m_scroll * 1.3f, 0};
        h.caution = kMarkerCaution;
        p.hazards.push_back(h);
    }
    // The planner compares these worths before distance, so among goals it can reach a portal
    // beats a nearer crystal.
    const std::pair<const char*, float> goals[] = {
        {"CrystalZone", 1}, {"Big_CrystalZone", 1.5f}, {"Portal", 3}, {"Portal_Bonus", 6}};
    for (const auto& [tag, worth] : goals) {
        for (eng::GameObject* o : scene.findAllWithTag(tag)) {
            const eng::Vec3 at = o->position();
            const Tracked t = seen(*o, at.x, at.y, {m_scroll, 0});
            if (at.x > viewRight) continue;
            p.goals.push_back({{at.x, at.y}, t.velocity, worth});
        }
    }
    // Only after every call of seen(), which reads the old list while filling the new one. Objects
    // not met this frame drop out here.
    std::swap(m_tracked, m_trackedNext);
}

void Autopilot::printRun(const RunRecord& r) {
    if (!m_options.runs || !m_options.out) return;
    char line[256];
    std::snprintf(line, sizeof line, "run %d seed %llu: %.1f s, distance %.2f, gems %.0f, death %s%s%s%s\n", r.index,
                  static_cast<unsigned long long>(r.seed), r.seconds, static_cast<double>(r.distance),
                  static_cast<double>(r.gems), r.cause.c_str(), r.continued ? ", continued" : "", r.bonus ? ", bonus" : "",
                  r.super ? ", super" : "");
    *m_options.out << line << std::flush;
}

void Autopilot::finish(eng::Engine& engine) {
    // endRun() reads its figures from the current scene, so the engine must still have it when
    // this is called.
    if (m_inRun && !m_done) {
        eng::Scene& scene = engine.scene();
        endRun(scene, "stopped");
    }
    printSummary(engine);
}

void Autopilot::printSummary(const eng::Engine&) {
    if (!m_options.runs || !m_options.out) return;
    std::vector<double> seconds;
    std::map<std::string, int> causes;
    for (const RunRecord& r : m_records) {
        ++causes[r.cause];
        // A stopped run would have lasted longer, so its time is kept out of the survival figures,
        // though it still counts among the causes.
        if (r.cause != "stopped") seconds.push_back(r.seconds);
    }
    char line[512];
    if (seconds.empty())
        std::snprintf(line, sizeof line, "summary: %zu runs, none ended before the session did\n", m_records.size());
    else
        std::snprintf(line, sizeof line,
                      "summary: %zu runs ended, survival median %.1f s, 10th percentile %.1f s, 90th percentile %.1f s\n",
                      seconds.size(), percentile(seconds, 0.5), percentile(seconds, 0.1), percentile(seconds, 0.9));
    *m_options.out << line;
    *m_options.out << "deaths:";
    // The map sorts by name, so the causes come out in alphabetical order.
    for (const auto& [cause, n] : causes) *m_options.out << " " << cause << " " << n;
    *m_options.out << "\n";
    // After a single run both figures are the same sample; with no runs both are 0.
    const double first = m_residentAfterRun.empty() ? 0 : m_residentAfterRun.front();
    const double last = m_residentAfterRun.empty() ? 0 : m_residentAfterRun.back();
    std::snprintf(line, sizeof line,
                  "peak objects alive %zu; resident memory %.1f MB after the first run, %.1f MB after the last, peak %.1f MB\n",
                  m_peakObjects, first, last, peakResidentMegabytes());
    *m_options.out << line << std::flush;
}

}  // namespace app
