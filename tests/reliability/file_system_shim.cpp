// A stand-in for a file system in trouble, loaded into the game with LD_PRELOAD by the damaged-store
// table. It acts only on files under SAUCER_SHIM_DIR:
//   SAUCER_SHIM_MODE=full      the first SAUCER_SHIM_FULL_WRITES writes fail with ENOSPC (a disk
//                              that fills, then has room again); the mapped -shm files are spared,
//                              as a full disk spares pages already mapped
//   SAUCER_SHIM_MODE=readonly  every open for writing, every new name and every removal fails with
//                              EROFS, as on a read-only file system (which stops root too)
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Stands in front of the C library's file calls and makes some of them fail, so that a program
// meets a full or read-only disk without one being there. Each exported function first asks
// diskFull, refusedOpen or refusedName; a refusal sets errno and returns -1, and otherwise the
// call goes on to the next definition of the same name. The mode, the folder and the count of
// failing writes come from the environment, are read once, and are shared by every wrapper.
enum class Mode { Off, Full, ReadOnly };

struct Settings {
    Mode mode = Mode::Off;
    std::string dir;  // with a trailing '/'
    // Atomic because the program's threads may write at the same time and all draw on this one
    // count.
    std::atomic<long> writesToFail{0};
    Settings() {
        const char* d = std::getenv("SAUCER_SHIM_DIR");
        const char* m = std::getenv("SAUCER_SHIM_MODE");
        // Without both a folder and a mode the shim stays Off and dir stays empty, which under()
        // takes as matching nothing.
        if (!d || !*d || !m) return;
        // The added slash keeps the match to whole folder names: "/tmp/d/" matches "/tmp/d/x" but
        // not "/tmp/data/x", nor "/tmp/d" itself.
        dir = std::string(d) + "/";
        if (std::strcmp(m, "full") == 0) mode = Mode::Full;
        if (std::strcmp(m, "readonly") == 0) mode = Mode::ReadOnly;
        const char* n = std::getenv("SAUCER_SHIM_FULL_WRITES");
        writesToFail = n ? std::atol(n) : 0;
    }
};

// Built on first use, not as a global, because a wrapped call may come from another library's
// start-up code before this library's own globals are constructed.
Settings& settings() {
    static Settings s;
    return s;
}

// RTLD_NEXT looks past this library in the load order; a plain call to the same name would come
// back into the wrapper without end. F must match the real signature exactly, as the cast checks
// nothing.
template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool under(const std::string& path) {
    const std::string& dir = settings().dir;
    return !dir.empty() && path.compare(0, dir.size(), dir) == 0;
}

// A relative path is joined to the current folder before the comparison. A null path or a failing
// getcwd counts as outside, so the call goes through to the real function.
bool pathUnder(const char* path) {
    if (!path) return false;
    if (path[0] == '/') return under(path);
    char cwd[4096];
    return getcwd(cwd, sizeof cwd) && under(std::string(cwd) + "/" + path);
}

// Finds the file behind a descriptor from its /proc link, which holds the resolved absolute path,
// so SAUCER_SHIM_DIR has to be given in that form for writes to match. Pipes and sockets have
// links that are not paths and so never match.
bool fdUnder(int fd) {
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    // readlink adds no terminating zero, so the length has to come from its result.
    const std::string path(target, static_cast<std::size_t>(n));
    // The size test comes first because size() - 4 would wrap around on a shorter path.
    return under(path) && !(path.size() > 4 && path.compare(path.size() - 4, 4, "-shm") == 0);
}

// True when this write must fail with ENOSPC.
bool diskFull(int fd) {
    Settings& s = settings();
    // The cheap tests run first, and the descriptor is looked up only while failures remain.
    // Writes outside the folder do not use up the count.
    if (s.mode != Mode::Full || s.writesToFail.load() <= 0 || !fdUnder(fd)) return false;
    // Two threads can both pass the test above with one failure left. fetch_sub returns the value
    // before the subtraction, so only the one that saw 1 fails. With a count of 12, the twelfth
    // write takes it to 0 and the thirteenth goes through.
    if (s.writesToFail.fetch_sub(1) <= 0) return false;
    errno = ENOSPC;
    return true;
}

bool refusedOpen(const char* path, int flags) {
    if (settings().mode != Mode::ReadOnly) return false;
    // O_RDONLY has no bit of its own, so a plain read carries none of these flags and is let
    // through.
    if ((flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) == 0 || !pathUnder(path)) return false;
    errno = EROFS;
    return true;
}

// Does not look whether the name exists, so a missing file in the folder also gives EROFS, not
// ENOENT.
bool refusedName(const char* path) {
    if (settings().mode != Mode::ReadOnly || !pathUnder(path)) return false;
    errno = EROFS;
    return true;
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t n) {
    if (diskFull(fd)) return -1;
    // Looked up once, on the first call that gets this far, and kept for later calls.
    static auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    return next(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
    if (diskFull(fd)) return -1;
    static auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return next(fd, buf, n, at);
}

// A separate symbol from pwrite: programs built for 64-bit offsets may bind to this name, and
// would pass the shim by without it.
ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t at) {
    if (diskFull(fd)) return -1;
    static auto next = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return next(fd, buf, n, at);
}

// One call uses up one failure, however many buffers it carries.
ssize_t writev(int fd, const struct iovec* v, int count) {
    if (diskFull(fd)) return -1;
    static auto next = real<ssize_t (*)(int, const struct iovec*, int)>("writev");
    return next(fd, v, count);
}

// #name turns the macro's argument into the symbol to look up, so open64 forwards to the next
// open64. The refusal comes before the real call, so a refused O_TRUNC leaves the file's bytes as
// they were.
#define SAUCER_SHIM_OPEN(name)                                             \
    int name(const char* path, int flags, ...) {                           \
        mode_t mode = 0;                                                   \
        if (flags & (O_CREAT | O_TMPFILE)) {                               \
            va_list args;                                                  \
            va_start(args, flags);                                         \
            mode = static_cast<mode_t>(va_arg(args, int));                 \
            va_end(args);                                                  \
        }                                                                  \
        if (refusedOpen(path, flags)) return -1;                           \
        static auto next = real<int (*)(const char*, int, ...)>(#name);   \
        return next(path, flags, mode);                                    \
    }
SAUCER_SHIM_OPEN(open)
SAUCER_SHIM_OPEN(open64)

#define SAUCER_SHIM_OPENAT(name)                                                \
    int name(int dirfd, const char* path, int flags, ...) {                     \
        mode_t mode = 0;                                                        \
        if (flags & (O_CREAT | O_TMPFILE)) {                                    \
            va_list args;                                                       \
            va_start(args, flags);                                              \
            mode = static_cast<mode_t>(va_arg(args, int));                      \
            va_end(args);                                                       \
        }                                                                       \
        if (refusedOpen(path, flags)) return -1;                                \
        static auto next = real<int (*)(int, const char*, int, ...)>(#name);   \
        return next(dirfd, path, flags, mode);                                  \
    }
SAUCER_SHIM_OPENAT(openat)
SAUCER_SHIM_OPENAT(openat64)

int rename(const char* from, const char* to) {
    // Both ends count: moving a file out removes a name from the folder, and moving one in adds a
    // name.
    if (refusedName(from) || refusedName(to)) return -1;
    static auto next = real<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}

int unlink(const char* path) {
    if (refusedName(path)) return -1;
    static auto next = real<int (*)(const char*)>("unlink");
    return next(path);
}

// Needs its own wrapper, since the C library's remove need not go through the unlink defined
// above.
int remove(const char* path) {
    if (refusedName(path)) return -1;
    static auto next = real<int (*)(const char*)>("remove");
    return next(path);
}

int mkdir(const char* path, mode_t mode) {
    if (refusedName(path)) return -1;
    static auto next = real<int (*)(const char*, mode_t)>("mkdir");
    return next(path, mode);
}

}  // extern "C"
