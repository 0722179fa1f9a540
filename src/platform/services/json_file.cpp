/*
 * Reads and writes small files for the local services and reports failure through return values
 * and log lines rather than exceptions for ordinary file trouble. Reading sends text that does not
 * parse to setAside, so the caller starts from nothing while the damaged file is kept if it can be
 * moved. Both writers go through writeAll on a raw descriptor and turn errno into words with
 * refusal; they differ in that writeWhole replaces the file by a rename, while append adds to it
 * in place.
 */
#include "platform/services/json_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/engine/log.hpp"
#include "platform/store/data_folder.hpp"

namespace services::files {
namespace fs = std::filesystem;

void setAside(const std::string& path, std::string_view what, std::string_view why) {
    std::string aside = store::moveAside(path);
    std::string name = fs::path(path).filename().string();
    if (aside.empty()) {
        eng::log(std::string(what) + ": " + name + " cannot be read (" + std::string(why) + ") nor moved aside; starting afresh");
    } else {
        eng::log(std::string(what) + ": " + name + " cannot be read (" + std::string(why) + "); moved aside as " +
                 fs::path(aside).filename().string() + ", starting afresh");
    }
}

// A missing file or an empty path is an ordinary first start and gives nothing without a log line.
// A file that exists but cannot be opened is logged and left where it is; only one whose content
// fails to parse is moved. An empty file counts as not JSON.
std::optional<nlohmann::json> readJson(const std::string& path, std::string_view what) {
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        eng::log(std::string(what) + ": cannot read " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception&) {  // also a number too large for a double
        in.close();
        setAside(path, what, "not JSON");
        return std::nullopt;
    }
}

namespace {

// Writes all of it to an open file; false on the first refusal, with errno telling why.
bool writeAll(int fd, std::string_view text) {
    // One write may take only part of the text: if 4 of 10 bytes go out, the view shrinks to the
    // other 6 and the loop goes on. An interrupted call is simply repeated.
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string refusal(int error) {
    return error == ELOOP ? "it is a symbolic link, and the game writes through none" : std::strerror(error);
}

}  // namespace

bool writeWhole(const std::string& path, std::string_view text, std::string* why) {
    // The rename replaces a link at `path` itself, never what it points to; the temporary file is
    // made afresh (O_EXCL), so a link planted under its name is not followed either.
    const std::string temp = path + ".new-" + std::to_string(getpid());
    std::error_code ec;
    // A leftover under this name would make the exclusive open below fail.
    fs::remove(temp, ec);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (why) *why = refusal(errno);
        return false;
    }
    const bool written = writeAll(fd, text);
    // Saved before close and remove, either of which may change errno.
    const int error = errno;
    // close comes first in the condition so the descriptor is released even when writing failed.
    // Its own failure counts too, since some file systems report a write error only then.
    if (::close(fd) != 0 || !written) {
        if (why) *why = refusal(written ? errno : error);
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        if (why) *why = ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool append(const std::string& path, std::string_view text, std::string* why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (why) *why = refusal(errno);
        return false;
    }
    const bool written = writeAll(fd, text);
    const int error = errno;
    ::close(fd);
    if (!written && why) *why = refusal(error);
    return written;
}

}  // namespace services::files
