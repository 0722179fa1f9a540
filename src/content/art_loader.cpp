#include "content/art_loader.hpp"

#include <algorithm>
#include <system_error>

namespace content {

namespace {
constexpr unsigned kMaxWorkers = 4;
}

ArtLoader::ArtLoader(unsigned threads) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return;  // a browser build without threads: art is painted where it is first drawn
#endif
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 2u, kMaxWorkers + 1) - 1;
    try {
        for (unsigned i = 0; i < threads; ++i) m_threads.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        // No threads here: the ones started still work; with none, art is painted where it is drawn.
    }
}

ArtLoader::~ArtLoader() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) t.join();
}

void ArtLoader::ask(const std::vector<eng::SpritePtr>& sprites) {
    if (m_threads.empty()) return;
    {
        const std::lock_guard lock(m_mutex);
        for (const eng::SpritePtr& s : sprites)
            if (s && !s->generated()) m_queue.push_back(s);
    }
    m_wake.notify_all();
}

bool ArtLoader::done() const {
    const std::lock_guard lock(m_mutex);
    return m_queue.empty() && m_busy == 0;
}

void ArtLoader::work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) return;
        eng::SpritePtr next = std::move(m_queue.front());
        m_queue.pop_front();
        ++m_busy;
        lock.unlock();
        next->image();  // painted once, whoever asks first
        next.reset();
        lock.lock();
        --m_busy;
    }
}

}  // namespace content
