#pragma once
// A live run for the benchmarks: the autopilot plays a returning player's run once while every
// input it gives is written down, frame by frame; the timed frames then replay those inputs on a
// fresh engine with the same seed, so the same run happens without the autopilot's own cost.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/services/local_services.hpp"

class GameHelper;

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;

struct Input {
    enum class Kind { Press, Down, Up, Reseed };
    Kind kind = Kind::Press;
    std::string name;        // the control pressed
    std::uint64_t seed = 0;  // Reseed: the random source starts again from it
};

// What one frame of the recorded run was like.
struct FrameFacts {
    std::vector<Input> inputs;  // given before the frame
    bool alive = false;         // the craft alive (time may stand still: the cut-scene)
    bool live = false;          // alive, and time running
    bool super = false;         // in the super phase
    bool bonus = false;         // in the bonus level
    float runSeconds = 0;
    int objects = 0;            // objects alive in the scene after the frame
    int contacts = 0;           // pairs of shapes the physics worked on
};

struct Recording {
    std::uint64_t seed = 0;
    std::vector<FrameFacts> frames;
    // The first frame from which the run stays live for `length` frames and that `accept`s.
    template <class Accept>
    long findWindow(long length, Accept accept) const;
};

// Plays up to `frames` frames with the autopilot; the recording ends where the run does.
Recording record(std::uint64_t seed, long frames);

// A fresh run scene that replays a recording.
class Replay {
public:
    explicit Replay(const Recording& recording);
    ~Replay();
    // Gives the inputs of the next frame and runs it.
    void frame();
    void frames(long n) {
        for (long i = 0; i < n; ++i) frame();
    }
    long at() const { return m_next; }
    bool live() const;  // the craft alive and time running after the last frame
    eng::Engine& engine() { return *m_engine; }

private:
    const Recording& m_recording;
    std::unique_ptr<services::LocalServices> m_outside;
    services::GameContext m_context;
    std::unique_ptr<eng::Engine> m_engine;
    GameHelper* m_game = nullptr;
    long m_next = 0;
};

template <class Accept>
long Recording::findWindow(long length, Accept accept) const {
    const long n = static_cast<long>(frames.size());
    long liveFrom = -1;
    for (long i = 0; i < n; ++i) {
        if (!frames[static_cast<std::size_t>(i)].live) {
            liveFrom = -1;
            continue;
        }
        if (liveFrom < 0) liveFrom = i;
        const long start = i - length + 1;
        if (start >= liveFrom && accept(start)) return start;
    }
    return -1;
}

}  // namespace bench
