#include "platform/services/json_file.hpp"

#include <unistd.h>

#include <cstdio>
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
    } catch (const nlohmann::json::parse_error&) {
        in.close();
        setAside(path, what, "not JSON");
        return std::nullopt;
    }
}

bool writeWhole(const std::string& path, std::string_view text) {
    const std::string temp = path + ".new-" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool append(const std::string& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace services::files
