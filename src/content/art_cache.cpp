#include "content/art_cache.hpp"

#include <cctype>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <system_error>

namespace content {

namespace {

constexpr char kMagic[8] = {'S', 'A', 'U', 'C', 'E', 'R', 'A', 'R'};
constexpr std::uint32_t kLayout = 1;  // the file's layout below; a new one makes old files stale

// The header, then width × height 0xRRGGBBAA words in this machine's byte order (the key
// includes the order, so a cache copied between machines of another order is painted anew).
struct Header {
    char magic[8];
    std::uint32_t layout;
    std::uint32_t width;
    std::uint64_t key;
    std::uint32_t height;
    std::uint32_t pad;
    std::uint64_t pixelHash;
};

// A quick 64-bit hash of the pixels, word by word; it finds damage, not forgery.
std::uint64_t hashPixels(const std::vector<std::uint32_t>& pixels) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ pixels.size();
    for (std::uint32_t p : pixels) {
        h ^= p;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 29;
    }
    return h;
}

std::mutex& folderMutex() {
    static std::mutex m;
    return m;
}
std::filesystem::path& folderSlot() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

void setArtCacheFolder(std::filesystem::path folder) {
    const std::lock_guard lock(folderMutex());
    folderSlot() = std::move(folder);
}

std::filesystem::path artCacheFolder() {
    const std::lock_guard lock(folderMutex());
    return folderSlot();
}

std::uint64_t artKey() {
    // SAUCER_ART_KEY hashes this folder's sources at configure time (a changed painter reconfigures).
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : std::string_view(SAUCER_ART_KEY)) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    const std::uint32_t order = 0x01020304u;
    unsigned char first = 0;
    std::memcpy(&first, &order, 1);
    return (h ^ first) * 1099511628211ull ^ kLayout;
}

std::filesystem::path artFile(const std::filesystem::path& folder, std::string_view name) {
    std::string file;
    for (const char c : name) file += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ? c : '_';
    return folder / (file + ".art");
}

std::optional<eng::Bitmap> readArt(const std::filesystem::path& file, std::uint64_t key, int width, int height) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.layout != kLayout || h.key != key ||
        h.width != static_cast<std::uint32_t>(width) || h.height != static_cast<std::uint32_t>(height))
        return std::nullopt;
    eng::Bitmap image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const auto bytes = static_cast<std::streamsize>(image.pixels.size() * sizeof(std::uint32_t));
    if (!in.read(reinterpret_cast<char*>(image.pixels.data()), bytes)) return std::nullopt;
    if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;  // longer than it says
    if (hashPixels(image.pixels) != h.pixelHash) return std::nullopt;
    return image;
}

bool writeArt(const std::filesystem::path& file, std::uint64_t key, const eng::Bitmap& image) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside and renamed over, so a reader (another copy of the game) never sees half a file.
    std::filesystem::path part = file;
    part += ".part" + std::to_string(std::random_device{}());
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        Header h{};
        std::memcpy(h.magic, kMagic, sizeof kMagic);
        h.layout = kLayout;
        h.width = static_cast<std::uint32_t>(image.width);
        h.height = static_cast<std::uint32_t>(image.height);
        h.key = key;
        h.pixelHash = hashPixels(image.pixels);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(image.pixels.data()),
                  static_cast<std::streamsize>(image.pixels.size() * sizeof(std::uint32_t)));
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(part, ec);
            return false;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (ec) std::filesystem::remove(part, ec);
    return !ec;
}

eng::Bitmap cachedArt(std::string_view name, int width, int height, const std::function<eng::Bitmap()>& paint) {
    const std::filesystem::path folder = artCacheFolder();
    if (folder.empty()) return paint();
    const std::filesystem::path file = artFile(folder, name);
    const std::uint64_t key = artKey();
    if (auto kept = readArt(file, key, width, height)) return std::move(*kept);
    eng::Bitmap image = paint();
    if (image.width == width && image.height == height) writeArt(file, key, image);
    return image;
}

}  // namespace content
