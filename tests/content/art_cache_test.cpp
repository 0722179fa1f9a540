// The art cache: a sprite painted once is read back the same on the next launch, and a file that
// a changed painter, damage or a cut made wrong is never shown: the sprite is painted anew.
#include "content/art_cache.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Sends a counting painter through content::cachedArt with a folder of its own, so a higher count
// means a sprite was painted and an unchanged one that it was read from disk. CacheFolder points
// the cache, a setting shared by the whole process, at an empty folder for the length of a test
// and clears it afterwards. Painter gives each call different pixels, so a stored painting can be
// told from a new one. Tests paint through paintVia, spoil or query the file, then ask again.
struct CacheFolder {
    // The test's name keeps two tests running in separate processes out of each other's files.
    // current_test_info() is null outside a test, so a CacheFolder may only be made inside a test
    // body.
    fs::path dir = fs::temp_directory_path() / ("saucer-art-cache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    CacheFolder() {
        // Files left by a run that was stopped halfway would be read back, and the painter would
        // then count no calls.
        fs::remove_all(dir);
        content::setArtCacheFolder(dir);
    }
    ~CacheFolder() {
        // The cache lets go of the folder before it is deleted, so later tests neither read nor
        // write there.
        content::setArtCacheFolder({});
        fs::remove_all(dir);
    }
};

// A small picture that tells its painting apart: every call paints a new shade.
struct Painter {
    int calls = 0;
    eng::Bitmap operator()() {
        ++calls;
        eng::Bitmap b;
        b.width = 3;
        b.height = 2;
        // The call number lands in the second-lowest byte: the first call gives 0x10203100 to
        // 0x10203105, the second 0x10203200 to 0x10203205.
        for (int i = 0; i < 6; ++i) b.pixels.push_back(0x10203000u + static_cast<std::uint32_t>(i) + static_cast<std::uint32_t>(calls << 8));
        return b;
    }
};

// The painter is captured by reference, so the calls the cache makes show in the test's own count.
eng::Bitmap paintVia(Painter& p) {
    return content::cachedArt("Rock 1", 3, 2, [&p] { return p(); });
}

TEST(ArtCache, APaintedSpriteIsReadBackAsItWasPainted) {
    CacheFolder folder;
    Painter painter;
    const eng::Bitmap first = paintVia(painter);
    EXPECT_EQ(painter.calls, 1);
    EXPECT_TRUE(fs::exists(content::artFile(folder.dir, "Rock 1")));
    const eng::Bitmap again = paintVia(painter);
    EXPECT_EQ(painter.calls, 1) << "read from the cache, not painted";
    EXPECT_EQ(again.pixels, first.pixels);
    EXPECT_EQ(again.width, 3);
}

TEST(ArtCache, AWrongFileIsPaintedAnewAndReplaced) {
    struct Row {
        const char* what;
        std::function<void(const fs::path&)> spoil;
    };
    // Flips one byte, counted from the end if negative.
    const auto flipByte = [](long at) {
        return [at](const fs::path& f) {
            std::string bytes;
            {
                // The inner block closes the reader before the same file is opened again for
                // writing.
                std::ifstream in(f, std::ios::binary);
                bytes.assign(std::istreambuf_iterator<char>(in), {});
            }
            // A negative position counts back from the end: -3 in a file of 100 bytes is index 97.
            const std::size_t i = at < 0 ? bytes.size() - static_cast<std::size_t>(-at) : static_cast<std::size_t>(at);
            // XOR with a value other than zero changes the byte whatever it held.
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
            std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
        };
    };
    for (const Row& r : {Row{"a damaged pixel", flipByte(-3)},
                         Row{"a damaged header", flipByte(1)},
                         Row{"another painters' key", flipByte(16)},
                         Row{"a cut file", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 4); }},
                         Row{"a longer file", [](const fs::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "xx"; }},
                         Row{"an empty file", [](const fs::path& f) { fs::resize_file(f, 0); }}}) {
        CacheFolder folder;
        Painter painter;
        paintVia(painter);
        r.spoil(content::artFile(folder.dir, "Rock 1"));
        const eng::Bitmap repainted = paintVia(painter);
        EXPECT_EQ(painter.calls, 2) << r.what << " is painted anew";
        // Starts as if one painting were done, so its next call gives the second shade, the one a
        // repaint must show.
        Painter second{1};
        EXPECT_EQ(repainted.pixels, second().pixels) << r.what << ": the new painting, not the spoilt file";
        EXPECT_EQ(paintVia(painter).pixels, repainted.pixels) << r.what << ": the new painting was stored";
        EXPECT_EQ(painter.calls, 2) << r.what;
    }
}

TEST(ArtCache, AnotherSizeIsPaintedAnew) {
    CacheFolder folder;
    Painter painter;
    paintVia(painter);
    // 2 x 3 has as many pixels as the stored 3 x 2, so the pixel count alone cannot tell them
    // apart.
    EXPECT_FALSE(content::readArt(content::artFile(folder.dir, "Rock 1"), content::artKey(), 2, 3));
    EXPECT_TRUE(content::readArt(content::artFile(folder.dir, "Rock 1"), content::artKey(), 3, 2));
    EXPECT_FALSE(content::readArt(content::artFile(folder.dir, "Rock 1"), content::artKey() + 1, 3, 2));
}

TEST(ArtCache, AFolderThatCannotBeWrittenOnlyCostsTheSaving) {
    const fs::path file = fs::temp_directory_path() / "saucer-art-cache-not-a-folder";
    std::ofstream(file) << "a file where the folder should be";
    // A path below a plain file cannot be made into a folder, so saving fails while painting must
    // still work.
    content::setArtCacheFolder(file / "art");
    Painter painter;
    EXPECT_EQ(paintVia(painter).width, 3);
    EXPECT_EQ(paintVia(painter).width, 3);
    EXPECT_EQ(painter.calls, 2);
    content::setArtCacheFolder({});
    fs::remove(file);
}

TEST(ArtCache, NoFolderNoFiles) {
    content::setArtCacheFolder({});
    Painter painter;
    paintVia(painter);
    paintVia(painter);
    EXPECT_EQ(painter.calls, 2);
}

}  // namespace
