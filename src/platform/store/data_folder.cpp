/*
 * Chooses and creates the data folder, remembers which folders are in trouble, moves damaged files
 * aside and locks the folder for one process. The record of troubles is shared by the whole
 * process behind a mutex: dataDirectory() and FolderLock add to it, and dataFolderTrouble() lets
 * other code keep quiet about a failure already reported. dataDirectory() belongs before
 * FolderLock, since the lock file needs an existing folder.
 */
#include "platform/store/data_folder.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/engine/log.hpp"

namespace store {
namespace fs = std::filesystem;

namespace {

// An empty HOME counts as unset, and the user database is asked instead. An empty result means
// neither source gave a folder.
std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when the system states no size, hence the fallback of 16384 bytes.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        // pw_dir points into the buffer; returning a string copies it before the buffer goes.
        return found->pw_dir;
    }
    return {};
}

std::string localStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The data folders found in trouble. Analytics asks from its start-up thread.
struct Troubles {
    std::mutex lock;
    std::vector<std::pair<fs::path, FolderTrouble>> folders;
};
// A local static is made on first use, and the language makes that safe between threads.
Troubles& troubles() {
    static Troubles t;
    return t;
}
void noteTrouble(const fs::path& dir, FolderTrouble trouble) {
    Troubles& t = troubles();
    const std::lock_guard<std::mutex> hold(t.lock);
    t.folders.emplace_back(dir.lexically_normal(), trouble);
}

}  // namespace

// Takes the path of a file, not of the folder: /d/saucer/language.txt asks about /d/saucer. Paths
// are compared as normalized text, so /d/./saucer matches too, but symbolic links are not
// resolved.
FolderTrouble dataFolderTrouble(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path().lexically_normal();
    Troubles& t = troubles();
    const std::lock_guard<std::mutex> hold(t.lock);
    for (const auto& [f, trouble] : t.folders)
        if (f == folder) return trouble;
    return FolderTrouble::None;
}

std::string dataDirectory(const std::string& flagValue) {
    fs::path dir;
    if (!flagValue.empty()) {
        dir = flagValue;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        dir = fs::path(xdg) / "saucer";
    } else if (std::string home = homeDirectory(); !home.empty()) {
        dir = fs::path(home) / ".local" / "share" / "saucer";
    } else {
        dir = "saucer-data";
        eng::log("data folder: no home folder found; using ./saucer-data");
    }
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) {
            eng::log("data folder: cannot create " + dir.string() + " (" + ec.message() +
                     "); progress and the services' files are kept in memory only");
            noteTrouble(dir, FolderTrouble::Unmade);
        }
    }
    return dir.string();
}

std::string moveAside(const std::string& path) {
    const std::string base = path + ".damaged-" + localStamp();
    std::error_code ec;
    // The first try has no number, later ones end in -2 up to -99. The existence check matters
    // because rename() would replace a file already there. A failed rename ends the search with an
    // empty result.
    for (int n = 1; n < 100; ++n) {
        std::string target = n == 1 ? base : base + "-" + std::to_string(n);
        if (fs::exists(target, ec)) continue;
        fs::rename(path, target, ec);
        return ec ? std::string() : target;
    }
    return {};
}

bool isSymbolicLink(const std::string& path) {
    std::error_code ec;
    // symlink_status() looks at the link itself, where status() would follow it. A path that does
    // not exist gives false.
    return fs::is_symlink(fs::symlink_status(path, ec));
}

FolderLock::FolderLock(const std::string& dir) {
    const std::string path = (fs::path(dir) / kLockFileName).string();
    // O_NOFOLLOW makes the open fail when the lock file is a symbolic link. O_CLOEXEC keeps
    // programs started from the game from inheriting the descriptor, which would hold the lock
    // after the game has ended.
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        if (dataFolderTrouble(path) != FolderTrouble::None) return;  // said once already
        if (errno == EROFS || errno == EACCES) {
            // Nothing can be made here: the saved progress says so, for every file of the folder.
            noteTrouble(dir, FolderTrouble::Unwritable);
            return;
        }
        eng::log("data folder: cannot make the lock file " + path + " (" + std::strerror(errno) +
                 "); another copy of the game on this folder would not be noticed");
        return;
    }
    // flock belongs to the open file, which ends with the process: a killed copy leaves no lock.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        // The descriptor stays open from here on, because closing it would drop the lock.
        m_state = State::Held;
        return;
    }
    // LOCK_NB makes flock() return at once, with EWOULDBLOCK when another holder has the lock.
    // errno is read before close(), which may change it.
    m_state = errno == EWOULDBLOCK ? State::InUse : State::Unavailable;
    if (m_state == State::Unavailable) eng::log("data folder: cannot lock " + path + " (" + std::strerror(errno) + ")");
    ::close(m_fd);
    // Keeps the destructor from closing a descriptor number that may by then belong to another
    // file.
    m_fd = -1;
}

FolderLock::~FolderLock() {
    // Closing releases a held lock; the lock file itself stays in the folder.
    if (m_fd >= 0) ::close(m_fd);
}

}  // namespace store
