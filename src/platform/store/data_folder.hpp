#pragma once
// The data folder: where the saved progress and the local services' own files live.
#include <string>

namespace store {

// The folder named by --data-dir when given; otherwise $XDG_DATA_HOME/saucer (an absolute
// $XDG_DATA_HOME only), otherwise ~/.local/share/saucer. The folder is created when absent; one that
// cannot be created is logged and returned anyway, and the files in it then fall back to memory.
std::string dataDirectory(const std::string& flagValue);

// Moves a file that cannot be read aside as "<path>.damaged-<local time>" (with "-2", "-3" … when
// that name is taken), so nothing of it is lost. Returns the new path, or empty when it could not.
std::string moveAside(const std::string& path);

}  // namespace store
