#pragma once
// Room for the scene's objects, components and their small lists that goes back to a free list of
// its size, not to the heap, when they are removed: what a warm frame makes (a crystal, a text,
// an enemy) reuses the room of what an earlier frame removed, and takes nothing from the heap.
// Each thread keeps its own free lists; room larger than the largest size class is the heap's.
#include <cstddef>

namespace eng::recycler {

void* take(std::size_t bytes);
void give(void* p, std::size_t bytes) noexcept;

// For the standard containers and shared pointers of the engine's objects.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { give(p, n * sizeof(T)); }
    template <class U>
    friend bool operator==(const Allocator&, const Allocator<U>&) noexcept {
        return true;
    }
};

}  // namespace eng::recycler
