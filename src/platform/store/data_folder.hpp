#pragma once
// The data folder: where the saved progress and the local services' own files live.
#include <string>

namespace store {

// The folder named by --data-dir when given; otherwise $XDG_DATA_HOME/saucer (an absolute
// $XDG_DATA_HOME only), otherwise ~/.local/share/saucer. The folder is created when absent; one that
// cannot be created is logged and returned anyway, and the files in it then fall back to memory.
std::string dataDirectory(const std::string& flagValue);

// What is known to be wrong with the data folder a file lies in: nothing; a folder dataDirectory
// could not create, which it said in one line; or one in which no file can be made (the lock found
// it), which the saved progress says in one line. The other files of such a folder, kept in memory
// as the progress is, say nothing more of it.
enum class FolderTrouble { None, Unmade, Unwritable };
FolderTrouble dataFolderTrouble(const std::string& path);

// Moves a file that cannot be read aside as "<path>.damaged-<local time>" (with "-2", "-3" … when
// that name is taken), so nothing of it is lost. Returns the new path, or empty when it could not.
std::string moveAside(const std::string& path);

// True when the path itself is a symbolic link. The game never writes through one in the data
// folder, so a link planted there cannot make it write anywhere else.
bool isSymbolicLink(const std::string& path);

inline constexpr const char* kLockFileName = "saucer.lock";

// Claims the data folder for this copy of the game: a lock on <dir>/saucer.lock that the system
// drops when the process ends in any way, so the lock of a killed copy never blocks a new start.
class FolderLock {
public:
    enum class State {
        Held,        // this copy is the one that writes here
        InUse,       // another running copy holds the folder
        Unavailable  // no lock file can be made (a read-only folder, a link in its place); logged once
    };
    explicit FolderLock(const std::string& dir);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    State state() const { return m_state; }

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
};

}  // namespace store
