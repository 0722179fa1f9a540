#include "platform/engine/recycler.hpp"

#include <array>
#include <new>

namespace eng::recycler {

namespace {
constexpr std::size_t kGrain = 16;  // every block is aligned for any ordinary type
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

// The free blocks of one thread, by size class; they go back to the heap when the thread ends.
struct Shelf {
    std::array<FreeBlock*, kClasses> free{};
    ~Shelf();
};

thread_local bool t_shelfGone = false;  // a block given back after the shelf went goes to the heap
thread_local Shelf t_shelf;

Shelf::~Shelf() {
    for (FreeBlock*& head : free)
        while (head) {
            FreeBlock* next = head->next;
            ::operator delete(head);
            head = next;
        }
    t_shelfGone = true;
}

std::size_t classOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

// Under the address checker every block is the heap's, so a use after removal is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
#else
constexpr bool kRecycle = true;
#endif
}  // namespace

void* take(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (!kRecycle || bytes > kLargest || t_shelfGone) return ::operator new(bytes);
    const std::size_t c = classOf(bytes);
    if (FreeBlock* b = t_shelf.free[c]) {
        t_shelf.free[c] = b->next;
        return b;
    }
    return ::operator new((c + 1) * kGrain);
}

void give(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (bytes == 0) bytes = 1;
    if (!kRecycle || bytes > kLargest || t_shelfGone) {
        ::operator delete(p);
        return;
    }
    const std::size_t c = classOf(bytes);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = t_shelf.free[c];
    t_shelf.free[c] = b;
}

}  // namespace eng::recycler
