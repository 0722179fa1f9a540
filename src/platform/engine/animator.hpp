#pragma once
// The animator: named states with clips, named triggers that jump to a state, and calls bound to
// the end of a clip. A clip may sample its object each frame (scale, colour, frame of a strip).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.hpp"

namespace eng {

struct AnimationClip {
    std::string state;
    float length = 1;            // seconds
    bool loop = false;
    bool unscaledTime = false;   // plays on while the game is frozen (cut-scenes)
    std::string next;            // where a non-looping clip goes when it ends; empty: it holds
    std::function<void(GameObject&, float normalized)> sample;  // 0…1 over the clip
    std::function<void()> onEnd;  // the clip's end event (a looping clip fires it every lap)
    // Events at points of the clip, in seconds from its start; each fires once per play.
    std::vector<std::pair<float, std::function<void()>>> events;
};

class Animator : public Component {
public:
    void addState(AnimationClip clip);
    void addTrigger(std::string trigger, std::string state);
    void setDefaultState(std::string state) { m_default = std::move(state); }

    // Jumps to the trigger's state from its beginning; an unknown trigger does nothing.
    void setTrigger(const std::string& trigger);
    void play(const std::string& state);  // from its beginning

    const std::string& currentState() const { return m_current; }
    float stateTime() const { return static_cast<float>(m_time); }
    int triggerCount(const std::string& trigger) const;  // how often it has been fired (tests, effects)

    // A held animator stands where it is, on scaled and unscaled time alike, and goes on from
    // there once let go: a pause over a clip that would play on while the game is frozen.
    bool held = false;

    void onEnable() override;  // an object shown again starts from its default state
    void update() override;

private:
    const AnimationClip* clip(const std::string& state) const;
    const AnimationClip* currentClip();  // clip(m_current), looked up again only after a change
    // An effect's animator is made with it in the frame: its lists reuse freed room.
    std::vector<AnimationClip, recycler::Allocator<AnimationClip>> m_clips;
    std::vector<std::pair<std::string, std::string>, recycler::Allocator<std::pair<std::string, std::string>>> m_triggers;
    std::vector<std::pair<std::string, int>, recycler::Allocator<std::pair<std::string, int>>> m_fired;
    std::string m_default;
    std::string m_current;
    double m_time = 0;  // seconds into the current clip; a double, so sums of frames end clips on time
    bool m_currentFound = false;  // m_currentAt holds: no state played, no clip added since it was found
    std::ptrdiff_t m_currentAt = -1;  // the current clip's place in m_clips, or -1 for none
};

}  // namespace eng
