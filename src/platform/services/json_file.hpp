#pragma once
// Small files of the local services: read a JSON file, set a damaged one aside, write a file whole.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace services::files {

// Moves a file that cannot be used aside (see store::moveAside) with one log line saying why.
void setAside(const std::string& path, std::string_view what, std::string_view why);

// The file's JSON; nothing when it is absent or cannot be read. A file that is not JSON is set aside.
std::optional<nlohmann::json> readJson(const std::string& path, std::string_view what);

// Writes through a temporary file and a rename, so a crash leaves the old file or the new, never
// half of one. False (and nothing changed) when the folder refuses, with the reason in `why`.
bool writeWhole(const std::string& path, std::string_view text, std::string* why = nullptr);

// Appends text to the file; false when the folder refuses, or when the file is a symbolic link,
// which is never written through. The reason goes to `why`.
bool append(const std::string& path, std::string_view text, std::string* why = nullptr);

}  // namespace services::files
