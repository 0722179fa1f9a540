#include "platform/engine/engine.hpp"

#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"

namespace eng {

Engine::Engine(EngineConfig config) : m_random(config.seed), m_scenes(*this) {}
Engine::~Engine() = default;

void Engine::frame(float realSeconds) {
    if (!m_scenes.hasScene()) return;
    const int steps = m_time.beginFrame(realSeconds);
    Scene& s = m_scenes.current();
    s.runStarts();
    for (int i = 0; i < steps; ++i) {
        m_time.setInFixedStep(true);
        s.runFixedStep();
        m_time.setInFixedStep(false);
    }
    s.runUpdate();
    s.runTimers();
    m_audio.update(m_time.unscaledDelta());
    s.endFrame();
    m_scenes.afterFrame();
    // What the frame leaves is what the player sees next: a scene loaded just now included.
    if (m_scenes.hasScene()) UiInput::drawn(m_scenes.current());
}

}  // namespace eng
