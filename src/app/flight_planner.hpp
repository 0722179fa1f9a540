#pragma once
// The autopilot's flying: what it has seen of the run in one picture (the craft, the shapes that
// hurt, what it wants to reach) and a look-ahead over its own possible presses that picks the
// next one. It knows the craft as a practised player does: how a press lifts it, how it falls,
// what a press costs in fuel. Nothing here touches the engine, so it is tested on its own.
#include <vector>

namespace app::pilot {

struct Vec {
    float x = 0, y = 0;
};

// Something the craft must not touch, as seen now, and how it was seen to move.
struct Hazard {
    enum class Shape { Box, Circle };
    Shape shape = Shape::Circle;
    Vec centre;
    Vec half;         // a box's half extents
    float radius = 0; // a circle's
    Vec velocity;     // units per second
    // Extra clearance kept per second of look-ahead: enemies that bob are less predictable.
    float caution = 0;
};

// Something worth flying through (a crystal, a portal).
struct Goal {
    Vec centre;
    Vec velocity;
    float worth = 1;  // portals are worth more than crystals
};

// How the craft flies, in its own fixed steps.
struct FlightModel {
    float step = 0.02f;         // seconds per fixed step
    float gravity = -9.81f * 1.6f;
    float thrust = 150;         // newtons, after the velocity is zeroed, for one step
    float mass = 1;
    float drag = 0.5f;
    float fuelCost = 2;         // per held step
    float refill = 0.5f;        // per released step
    float overloadRefill = 2.3f;
    float fullTank = 100;
};

struct Craft {
    float y = 0, vy = 0;
    float fuel = 100;
    bool overload = false;
};

struct Picture {
    float craftX = -3;
    float craftRadius = 0.3f;
    float floorY = -3.2f, ceilingY = 3.2f;  // the view's bottom and top: beyond them lies death
    bool fuelFree = false;                  // the super phase burns no fuel
    std::vector<Hazard> hazards;
    std::vector<Goal> goals;
};

// One step of the craft under the model, the control held or not.
Craft stepCraft(const FlightModel& model, Craft c, bool held, bool fuelFree);

// The height the pilot steers toward: the middle of the nearest way through what comes next,
// or a goal that comes before it, or the middle of the view.
float chooseTarget(const Picture& picture, float craftY);

// What a decision does with the control for one block: lets go, taps it for a moment (the
// cheap way to hold height: a press throws the craft up whatever its length) or holds it.
enum class Press { Release, Tap, Hold };

struct Decision {
    Press press = Press::Release;
    bool safe = false;   // a whole look-ahead without a touch was found
    int nodes = 0;       // look-ahead blocks tried
};

// Picks what the control does in the block of steps after `committed` (the presses
// already decided, one per step, that take effect before this decision can).
Decision decide(const FlightModel& model, const Picture& picture, Craft now, const std::vector<bool>& committed);

inline constexpr int kBlockSteps = 4;    // one decision holds for this many steps
inline constexpr int kTapSteps = 2;      // of them a tap holds the control this many
inline constexpr int kLookAheadBlocks = 18;

}  // namespace app::pilot
