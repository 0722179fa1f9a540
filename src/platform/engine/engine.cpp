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
    const std::uint64_t loads = m_scenes.loads();
    m_scenes.afterFrame();
    // A scene swapped in just now starts before it is shown, so its first picture is the started
    // scene, not the builder's (every background at once, the super phase's effects).
    if (m_scenes.hasScene() && m_scenes.loads() != loads) m_scenes.current().runStarts();
    // What the frame leaves is what the player sees next: a scene loaded just now included.
    if (m_scenes.hasScene()) UiInput::drawn(m_scenes.current());
}

}  // namespace eng
