#pragma once
// Paints sprites (or reads them from the art cache) on worker threads ahead of their first draw,
// so no frame waits for its art. A sprite the drawer asks for first is painted by the drawer's own
// thread as before; one a worker has in hand is waited for, never painted twice.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/sprite.hpp"

namespace content {

class ArtLoader {
public:
    // `threads` workers; 0 takes the machine's cores less one, at most four. Where threads cannot
    // be started (a browser build without them), asking does nothing and art is painted on first draw.
    explicit ArtLoader(unsigned threads = 0);
    ArtLoader(const ArtLoader&) = delete;
    ArtLoader& operator=(const ArtLoader&) = delete;
    // Drops what is still waiting, lets each worker finish the sprite in hand, joins them.
    ~ArtLoader();

    // Queued behind what was asked before; sprites already painted are skipped.
    void ask(const std::vector<eng::SpritePtr>& sprites);
    // True once everything asked for is painted.
    bool done() const;
    std::size_t workers() const { return m_threads.size(); }

private:
    void work();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<eng::SpritePtr> m_queue;
    std::size_t m_busy = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace content
