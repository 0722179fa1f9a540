// The bench's own operator new: every allocation of the program goes through it, and while
// counting is on it is counted. The frees are not counted: a warm frame must not allocate at all.
//
// With SAUCER_ALLOC_TRACE set, each counted allocation also keeps its call stack, and at exit the
// distinct stacks are printed to stderr with how often each was seen (addresses are module
// offsets: `addr2line -f -C -e saucer_bench 0x...` names them).
#include "alloc_counter.hpp"

#include <execinfo.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<std::uint64_t> g_count{0};

// The stacks seen while tracing, in fixed storage: the tracer itself must not allocate.
constexpr int kDepth = 28;
constexpr int kStacks = 4096;
struct Stack {
    void* frames[kDepth];
    int depth = 0;
    std::uint64_t seen = 0;
};
Stack g_stacks[kStacks];
int g_stackCount = 0;
std::uint64_t g_untraced = 0;  // allocations past the table's room
thread_local bool t_inTrace = false;

void printStacks() {
    std::fprintf(stderr, "alloc trace: %d distinct stacks (%llu allocations past the table)\n", g_stackCount,
                 static_cast<unsigned long long>(g_untraced));
    for (int i = 0; i < g_stackCount; ++i) {
        std::fprintf(stderr, "--- %llu allocations from:\n", static_cast<unsigned long long>(g_stacks[i].seen));
        backtrace_symbols_fd(g_stacks[i].frames, g_stacks[i].depth, 2);
    }
}

bool tracing() {
    static const bool on = [] {
        const bool wanted = std::getenv("SAUCER_ALLOC_TRACE") != nullptr;
        if (wanted) std::atexit(printStacks);
        return wanted;
    }();
    return on;
}

void trace() {
    if (t_inTrace) return;
    t_inTrace = true;
    void* frames[kDepth];
    const int depth = backtrace(frames, kDepth);
    int i = 0;
    while (i < g_stackCount &&
           (g_stacks[i].depth != depth || std::memcmp(g_stacks[i].frames, frames, sizeof(void*) * static_cast<std::size_t>(depth)) != 0))
        ++i;
    if (i == g_stackCount && g_stackCount < kStacks) {
        std::memcpy(g_stacks[i].frames, frames, sizeof frames);
        g_stacks[i].depth = depth;
        ++g_stackCount;
    }
    if (i < g_stackCount)
        ++g_stacks[i].seen;
    else
        ++g_untraced;
    t_inTrace = false;
}

void* allocate(std::size_t size, std::size_t align = alignof(std::max_align_t)) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_count.fetch_add(1, std::memory_order_relaxed);
        if (tracing()) trace();
    }
    if (size == 0) size = 1;
    void* p = align <= alignof(std::max_align_t) ? std::malloc(size) : std::aligned_alloc(align, (size + align - 1) / align * align);
    return p;
}
}  // namespace

namespace bench {
void countAllocations(bool on) {
    if (on) tracing();  // decided before the first counted allocation
    g_counting.store(on);
}
std::uint64_t allocationsCounted() { return g_count.load(); }
}  // namespace bench
void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) {
    if (void* p = allocate(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) {
    if (void* p = allocate(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
