#pragma once
// The list of scenes by number, and loading: at once (at the end of the frame) or in the
// background over several frames, with a progress value from 0 to 0.9 while it loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class LoadOperation {
public:
    float progress() const { return m_progress; }  // 0 … 0.9 while loading
    bool isDone() const { return m_done; }

private:
    friend class SceneManager;
    float m_progress = 0;
    bool m_done = false;
};

class SceneManager {
public:
    // Work spread over the frames of a background load; at least this many frames pass.
    static constexpr int kMinLoadFrames = 6;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Adds a scene to the list; returns its number. `warmups` are done one per loading frame.
    int add(std::string name, SceneBuilder builder, std::vector<std::function<void()>> warmups = {});
    int count() const { return static_cast<int>(m_entries.size()); }
    const std::string& nameOf(int index) const { return m_entries.at(static_cast<std::size_t>(index)).name; }

    // Replaces the current scene at the end of this frame (the first load happens at once).
    void load(int index);
    std::shared_ptr<const LoadOperation> loadAsync(int index);

    bool hasScene() const { return m_current != nullptr; }
    Scene& current() { return *m_current; }
    int currentIndex() const { return m_currentIndex; }
    // How many scenes have been loaded so far: a scene loaded anew (even the same one again, in
    // the room the last one left) counts one more.
    std::uint64_t loads() const { return m_loads; }

    // Called by the engine after each frame: advances a background load, swaps scenes.
    void afterFrame();

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
        std::vector<std::function<void()>> warmups;
    };
    void swapTo(int index);

    Engine& m_engine;
    std::vector<Entry> m_entries;
    std::unique_ptr<Scene> m_current;
    int m_currentIndex = -1;
    std::uint64_t m_loads = 0;
    int m_pendingIndex = -1;
    std::shared_ptr<LoadOperation> m_async;
    int m_asyncIndex = -1;
    int m_asyncStep = 0;
};

}  // namespace eng
