#include "app/flight_planner.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace app::pilot {

namespace {

// Clearance kept from every shape, and how much more for every second looked ahead: what was
// seen moves on a little differently from what it is expected to do.
constexpr float kClearance = 0.08f;
constexpr float kClearancePerSecond = 0.06f;
// A look-ahead that ends this close to the top or bottom, falling this fast or with the tank
// this low is no way out.
constexpr float kEdgeRoom = 0.45f;
constexpr float kFastestFall = -6.0f;
constexpr float kFuelReserve = 6;
// A look-ahead must end with this much in the tank, and fuel left over is worth a little room.
constexpr float kFuelAtEnd = 15;
constexpr float kFuelWorth = 0.1f;
// How far ahead the press that steers toward the target is judged, in seconds.
constexpr float kSettle = 0.2f;
// A target further above than this is climbed to with the control held, not tapped.
constexpr float kClimbFar = 0.8f;
constexpr int kNodeBudget = 3000;
// Room beyond this is worth nothing more; offsets from the targets cost a little, so the plain
// way wins among equals.
constexpr float kRoomWanted = 0.3f;
constexpr float kOffsetCost = 0.02f;
constexpr float kOffsets[] = {0, -0.4f, 0.4f, -0.8f, 0.8f, -1.3f, 1.3f, -2.0f, 2.0f};
// The way through is chosen among shapes this far past the first one met.
constexpr float kFrontDepth = 1.0f;
// An obstacle that follows the first within this distance shapes the way through the first.
constexpr float kFollowsClose = 4.0f;
// A goal is flown for only if it comes this far before the next obstacle, or lies within this
// much of the way through it.
constexpr float kGoalLead = 3.0f;
constexpr float kGoalOnTheWay = 0.3f;

float extentX(const Hazard& h) { return h.shape == Hazard::Shape::Box ? h.half.x : h.radius; }
float extentY(const Hazard& h) { return h.shape == Hazard::Shape::Box ? h.half.y : h.radius; }

// How far the craft's centre at (x, y) is from touching `h` at time t, less the clearance kept:
// below 0 counts as a touch.
float room(const Hazard& h, float t, float x, float y, float clearance) {
    const float cx = h.centre.x + h.velocity.x * t;
    const float cy = h.centre.y + h.velocity.y * t;
    const float c = clearance + h.caution * t;
    if (h.shape == Hazard::Shape::Circle) return std::hypot(x - cx, y - cy) - h.radius - c;
    const float dx = std::max(std::fabs(x - cx) - h.half.x, 0.0f);
    const float dy = std::max(std::fabs(y - cy) - h.half.y, 0.0f);
    return std::hypot(dx, dy) - c;
}

bool heldAt(Press p, int stepInBlock) {
    return p == Press::Hold || (p == Press::Tap && stepInBlock < kTapSteps);
}

// A shape and the steps of the look-ahead during which it is near enough in x to matter.
struct Window {
    const Hazard* hazard;
    int first, last;
};

class Search {
public:
    Search(const FlightModel& m, const Picture& p, int steps) : m_model(m), m_picture(p) {
        const float horizon = static_cast<float>(steps) * m.step;
        for (const Hazard& h : p.hazards) {
            const float reach = extentX(h) + p.craftRadius + kClearance + kRoomWanted +
                                (kClearancePerSecond + h.caution) * horizon;
            float from = 0, to = horizon;
            if (h.velocity.x == 0) {
                if (std::fabs(h.centre.x - p.craftX) >= reach) continue;
            } else {
                float a = (p.craftX - reach - h.centre.x) / h.velocity.x;
                float b = (p.craftX + reach - h.centre.x) / h.velocity.x;
                if (a > b) std::swap(a, b);
                from = std::max(a, 0.0f);
                to = std::min(b, horizon);
                if (from > to) continue;
            }
            m_windows.push_back({&h, static_cast<int>(std::floor(from / m.step)), static_cast<int>(std::ceil(to / m.step))});
        }
    }

    // The height to steer toward in each block of the look-ahead, as the world will have moved on.
    void planTargets(int firstStep, float craftY) {
        Picture moved = m_picture;
        for (int d = 0; d < kLookAheadBlocks; ++d) {
            const float t = static_cast<float>(firstStep + d * kBlockSteps) * m_model.step;
            for (std::size_t i = 0; i < moved.hazards.size(); ++i) {
                const Hazard& h = m_picture.hazards[i];
                moved.hazards[i].centre = {h.centre.x + h.velocity.x * t, h.centre.y + h.velocity.y * t};
            }
            for (std::size_t i = 0; i < moved.goals.size(); ++i) {
                const Goal& g = m_picture.goals[i];
                moved.goals[i].centre = {g.centre.x + g.velocity.x * t, g.centre.y + g.velocity.y * t};
            }
            m_targets[static_cast<std::size_t>(d)] = chooseTarget(moved, craftY);
        }
    }

    // The least room left to anything at this step and height (large when nothing is near).
    float roomAt(int step, float y) const {
        const float t = static_cast<float>(step) * m_model.step;
        const float clearance = m_picture.craftRadius + kClearance + kClearancePerSecond * t;
        float least = kRoomWanted;
        for (const Window& w : m_windows)
            if (step >= w.first && step <= w.last) least = std::min(least, room(*w.hazard, t, m_picture.craftX, y, clearance));
        return least;
    }

    // Runs one block from `c` at `step`; false if the craft touches something on the way.
    bool block(Craft& c, int& step, Press press, float& least) const {
        for (int i = 0; i < kBlockSteps; ++i) {
            c = stepCraft(m_model, c, heldAt(press, i), m_picture.fuelFree);
            ++step;
            least = std::min(least, roomAt(step, c.y));
            if (least < 0) return false;
        }
        return true;
    }

    bool wayOut(const Craft& c) const {
        return !c.overload && (m_picture.fuelFree || c.fuel >= kFuelAtEnd) && c.vy > kFastestFall && c.y > m_picture.floorY + kEdgeRoom &&
               c.y < m_picture.ceilingY - kEdgeRoom;
    }

    bool may(const Craft& c, Press press) const {
        if (press == Press::Release) return true;
        const int steps = press == Press::Tap ? kTapSteps : kBlockSteps;
        return !c.overload && (m_picture.fuelFree || c.fuel - m_model.fuelCost * static_cast<float>(steps) >= kFuelReserve);
    }

    // How the craft is steered toward a target: a tap when letting go would sink it below, a
    // long press when it is well below, else nothing.
    Press steer(const Craft& c, float target) const {
        if (!wantsPress(c, target)) return Press::Release;
        const Press p = target - c.y > kClimbFar ? Press::Hold : Press::Tap;
        if (may(c, p)) return p;
        return may(c, Press::Tap) ? Press::Tap : Press::Release;
    }

    // A press throws the craft up at once, so it is wanted only when letting go would carry the
    // craft below the target within a moment.
    bool wantsPress(const Craft& c, float target) const {
        const float dropped = c.y + c.vy * kSettle + 0.5f * m_model.gravity * kSettle * kSettle;
        return dropped < target;
    }

    // One way of flying: the first block as given, then steering toward the targets raised by
    // `offset`. Returns the least room it leaves, below 0 if it touches something.
    float rollout(Craft c, int step, Press first, float offset, float& fuelLeft) const {
        float least = kRoomWanted;
        for (int d = 0; d < kLookAheadBlocks; ++d) {
            const Press p = d == 0 ? first : steer(c, m_targets[static_cast<std::size_t>(d)] + offset);
            if (!block(c, step, p, least)) return least;
        }
        fuelLeft = c.fuel;
        return wayOut(c) ? least : -1;
    }

    // Depth first, the press that steers toward the target tried first; true once a whole
    // look-ahead is clear. The last resort when no simple way of flying is clear.
    bool dfs(const Craft& c, int step, int depth) {
        if (depth == kLookAheadBlocks) return wayOut(c);
        if (m_nodes >= kNodeBudget) return false;
        const bool prefer = wantsPress(c, m_targets[static_cast<std::size_t>(depth)]);
        const std::array<Press, 2> order{prefer ? Press::Tap : Press::Release, prefer ? Press::Release : Press::Tap};
        for (Press held : order) {
            if (!may(c, held)) continue;
            ++m_nodes;
            Craft next = c;
            int s = step;
            float least = kRoomWanted;
            const bool clear = block(next, s, held, least);
            m_path[static_cast<std::size_t>(depth)] = held;
            if (!clear) continue;
            // With no clear look-ahead, the press that kept the craft whole the longest.
            if (depth + 1 > m_deepest) m_deepest = depth + 1, m_fallback = m_path[0];
            if (dfs(next, s, depth + 1)) return true;
        }
        return false;
    }

    int nodes() const { return m_nodes; }
    Press firstPress() const { return m_path[0]; }
    Press fallback() const { return m_fallback; }

private:
    const FlightModel& m_model;
    const Picture& m_picture;
    std::vector<Window> m_windows;
    std::array<float, kLookAheadBlocks> m_targets{};
    int m_nodes = 0;
    int m_deepest = 0;
    Press m_fallback = Press::Release;
    std::array<Press, kLookAheadBlocks> m_path{};
};

}  // namespace

Craft stepCraft(const FlightModel& m, Craft c, bool held, bool fuelFree) {
    if (held && !c.overload) {
        if (!fuelFree) c.fuel -= m.fuelCost;
        if (c.fuel <= 0) {
            c.fuel = 0;
            c.overload = true;
        } else {
            c.vy = m.step * m.thrust / m.mass;  // the velocity is zeroed, then the force acts
        }
    } else if (!held) {
        c.fuel = std::min(m.fullTank, c.fuel + (c.overload ? m.overloadRefill : m.refill));
        if (c.fuel >= m.fullTank) c.overload = false;
    }
    c.vy += m.step * m.gravity;
    c.vy *= 1 / (1 + m.step * m.drag);
    c.y += m.step * c.vy;
    return c;
}

namespace {

bool isObstacle(const Hazard& h) { return h.velocity.x < -0.1f && h.caution == 0; }

// The leftmost edge of the obstacles that still lie ahead, beyond `after`; huge if none.
float nextFront(const Picture& p, float after, float r) {
    float front = 1e9f;
    for (const Hazard& h : p.hazards) {
        if (!isObstacle(h)) continue;
        const float left = h.centre.x - extentX(h);
        if (h.centre.x + extentX(h) + r < p.craftX || left <= after) continue;
        front = std::min(front, left);
    }
    return front;
}

// The height to fly through the obstacles whose left edges lie within the front's depth: in the
// free height nearest `aimY`, kept off its edges.
float gapTarget(const Picture& p, float front, float aimY, float craftY, float r, float lo, float hi) {
    std::vector<std::pair<float, float>> blocked;
    for (const Hazard& h : p.hazards) {
        if (!isObstacle(h)) continue;
        const float left = h.centre.x - extentX(h);
        if (left < front - 1e-3f || left > front + kFrontDepth || h.centre.x + extentX(h) + r < p.craftX) continue;
        blocked.emplace_back(h.centre.y - extentY(h) - r, h.centre.y + extentY(h) + r);
    }
    std::sort(blocked.begin(), blocked.end());
    float bestTarget = std::clamp(aimY, lo, hi), bestScore = -1e9f;
    float from = lo;
    auto consider = [&](float a, float b) {
        if (b - a <= 0.05f) return;
        const float width = b - a;
        // A narrow way is flown through its middle; a wide one from the nearest safe height.
        const float inset = std::min(width / 2, 0.55f);
        const float t = std::clamp(aimY, a + inset, b - inset);
        const float score = std::min(width, 1.6f) - 0.4f * std::fabs(t - aimY) - 0.4f * std::fabs(t - craftY);
        if (score > bestScore) bestScore = score, bestTarget = t;
    };
    for (const auto& [a, b] : blocked) {
        if (a > from) consider(from, std::min(a, hi));
        from = std::max(from, b);
        if (from >= hi) break;
    }
    if (from < hi) consider(from, hi);
    return bestTarget;
}

}  // namespace

float chooseTarget(const Picture& p, float craftY) {
    const float r = p.craftRadius + kClearance + 0.05f;
    const float lo = p.floorY + r + 0.15f, hi = p.ceilingY - r - 0.15f;
    // The first obstacle that still lies ahead; enemies are dodged, not steered round.
    const float front = nextFront(p, -1e9f, r);
    // A goal that comes well before it, or lies on the way through it, is worth the detour.
    const Goal* best = nullptr;
    for (const Goal& g : p.goals) {
        if (g.centre.x < p.craftX - 0.1f || g.centre.x > front || g.centre.y < lo || g.centre.y > hi) continue;
        if (front < 1e8f && g.centre.x > front - kGoalLead &&
            std::fabs(gapTarget(p, front, g.centre.y, g.centre.y, r, lo, hi) - g.centre.y) > kGoalOnTheWay)
            continue;
        if (!best || g.worth > best->worth || (g.worth == best->worth && g.centre.x < best->centre.x)) best = &g;
    }
    if (best) return best->centre.y;
    if (front > 1e8f) return std::clamp(0.0f, lo, hi);
    // The way through the first is chosen with the one after it in mind, when it follows close.
    const float second = nextFront(p, front + kFrontDepth, r);
    float aim = craftY;
    if (second < front + kFollowsClose) aim = gapTarget(p, second, craftY, craftY, r, lo, hi);
    return gapTarget(p, front, aim, craftY, r, lo, hi);
}

Decision decide(const FlightModel& m, const Picture& p, Craft now, const std::vector<bool>& committed) {
    const int steps = static_cast<int>(committed.size()) + kBlockSteps * kLookAheadBlocks;
    Search search(m, p, steps);
    int step = 0;
    for (bool held : committed) {
        now = stepCraft(m, now, held, p.fuelFree);
        ++step;
    }
    search.planTargets(step, now.y);
    Decision d;
    // The simple ways of flying first: steer for the targets, a little above or below them; the
    // one that leaves the most room wins, the plainest among equals.
    float best = 0;
    for (float offset : kOffsets) {
        for (Press first : {Press::Release, Press::Tap, Press::Hold}) {
            if (!search.may(now, first)) continue;
            ++d.nodes;
            float fuel = 0;
            const float least = search.rollout(now, step, first, offset, fuel);
            const float score = least - kOffsetCost * std::fabs(offset) + kFuelWorth * std::min(fuel, m.fullTank) / m.fullTank;
            if (least >= 0 && (!d.safe || score > best)) d.safe = true, best = score, d.press = first;
        }
    }
    if (d.safe) return d;
    d.safe = search.dfs(now, step, 0);
    d.press = d.safe ? search.firstPress() : search.fallback();
    d.nodes += search.nodes();
    return d;
}

}  // namespace app::pilot
