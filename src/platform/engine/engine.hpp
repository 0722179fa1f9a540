#pragma once
// One engine: the clock, the random source, the audio model, the scenes, and the frame.
#include <cstdint>
#include <memory>

#include "platform/engine/audio.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/time.hpp"

namespace eng {

struct EngineConfig {
    std::uint64_t seed = 1;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Time& time() { return m_time; }
    Random& random() { return m_random; }
    AudioSystem& audio() { return m_audio; }
    SceneManager& scenes() { return m_scenes; }
    Scene& scene() { return m_scenes.current(); }

    // One whole frame of the given real length: starts, fixed steps (with physics), updates,
    // timers and routines, audio, removals, then any scene change that is due, with the starts of
    // the scene it brings in (the frame's picture is that scene as started).
    void frame(float realSeconds);

    void quit() { m_quit = true; }
    bool quitRequested() const { return m_quit; }

private:
    Time m_time;
    Random m_random;
    AudioSystem m_audio;
    SceneManager m_scenes;
    bool m_quit = false;
};

}  // namespace eng
