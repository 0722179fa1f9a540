/*
 * Keeps the numbered scenes and replaces the current one between frames. Except for the very first
 * load, which swaps at once, a request only records an index, and afterFrame() acts on it once the
 * frame's walks are over. An asynchronous load first spreads its warmups over several calls of
 * afterFrame(), then goes through the same pending index.
 */
#include "platform/engine/scene_manager.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"

namespace eng {

SceneManager::SceneManager(Engine& engine) : m_engine(engine) {}
SceneManager::~SceneManager() = default;

int SceneManager::add(std::string name, SceneBuilder builder, std::vector<std::function<void()>> warmups) {
    m_entries.push_back({std::move(name), std::move(builder), std::move(warmups)});
    return count() - 1;
}

void SceneManager::load(int index) {
    if (index < 0 || index >= count()) throw std::out_of_range("no scene with number " + std::to_string(index));
    if (!m_current) {
        swapTo(index);
        return;
    }
    m_pendingIndex = index;
}

std::shared_ptr<const LoadOperation> SceneManager::loadAsync(int index) {
    if (index < 0 || index >= count()) throw std::out_of_range("no scene with number " + std::to_string(index));
    m_async = std::make_shared<LoadOperation>();
    m_asyncIndex = index;
    m_asyncStep = 0;
    return m_async;
}

void SceneManager::afterFrame() {
    if (m_async && !m_async->m_done) {
        const Entry& e = m_entries[static_cast<std::size_t>(m_asyncIndex)];
        // One warmup runs per call, and at least one call follows the last. With a total of 4,
        // progress reads 0.225, 0.45, 0.675, 0.9; it reaches 1 only after the swap.
        const int total = std::max(kMinLoadFrames, static_cast<int>(e.warmups.size()) + 1);
        if (m_asyncStep < static_cast<int>(e.warmups.size())) e.warmups[static_cast<std::size_t>(m_asyncStep)]();
        ++m_asyncStep;
        m_async->m_progress = std::min(0.9f, 0.9f * static_cast<float>(m_asyncStep) / static_cast<float>(total));
        if (m_asyncStep >= total) m_pendingIndex = m_asyncIndex;
    }
    if (m_pendingIndex < 0) return;
    const int index = m_pendingIndex;
    // Cleared before the swap, so a load asked for by the new scene's builder stays pending for
    // the next call.
    m_pendingIndex = -1;
    swapTo(index);
    // A plain load of the same index completes the asynchronous operation too.
    if (m_async && m_asyncIndex == index) {
        m_async->m_progress = 1;
        m_async->m_done = true;
        m_async.reset();
    }
}

void SceneManager::swapTo(int index) {
    std::vector<std::vector<std::unique_ptr<GameObject>>> survivors;
    if (m_current) {
        std::vector<GameObject*> roots;
        for (const auto& o : m_current->objects())
            if (o->m_survivesLoad && !o->m_parent && !o->destroyed()) roots.push_back(o.get());
        // Releasing takes objects out of the list walked above, so the roots are gathered first.
        for (GameObject* r : roots) survivors.push_back(m_current->release(*r));
        m_current.reset();
    }
    const Entry& e = m_entries.at(static_cast<std::size_t>(index));
    auto next = std::make_unique<Scene>(m_engine, e.name);
    for (auto& s : survivors) next->adopt(std::move(s));
    // Made current, with the survivors adopted, before the builder runs, so the builder can find
    // them.
    m_current = std::move(next);
    m_currentIndex = index;
    ++m_loads;
    m_current->build(e.builder);
}

}  // namespace eng
