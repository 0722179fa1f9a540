// Screenshots are PNG files any reader opens; what we write reads back pixel for pixel.
#include "platform/sdl/png.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

// Feeds made-up bitmaps through the encoder and decoder, in memory and by way of a file, and
// damages encoded bytes to see them refused. Each channel follows its own formula, so swapped
// channels or shifted rows show up as wrong pixels: x 40, y 24 gives red 280 & 255 = 24, green 312
// & 255 = 56, blue 40 ^ 24 = 48 and alpha 64, packed as 0x18383040.
eng::Bitmap pattern(int w, int h) {
    eng::Bitmap b;
    b.width = w;
    b.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.pixels.push_back((std::uint32_t(x * 7 & 0xFF) << 24) | (std::uint32_t(y * 13 & 0xFF) << 16) |
                               (std::uint32_t((x ^ y) & 0xFF) << 8) | std::uint32_t((x + y) & 0xFF));
    return b;
}

TEST(Png, RoundTripsWithAndWithoutAlpha) {
    // 300x200 RGBA is 240 KB of rows: several stored blocks.
    for (bool alpha : {true, false}) {
        const eng::Bitmap in = pattern(300, 200);
        std::string error;
        const auto out = sdl::decodePng(sdl::encodePng(in, alpha), error);
        ASSERT_TRUE(out) << error;
        ASSERT_EQ(out->width, 300);
        ASSERT_EQ(out->height, 200);
        for (std::size_t i = 0; i < in.pixels.size(); ++i) {
            // Without alpha the file holds three channels, so the decoder fills in full opacity:
            // 0x18383040 comes back as 0x183830FF.
            const std::uint32_t want = alpha ? in.pixels[i] : (in.pixels[i] | 0xFF);
            ASSERT_EQ(out->pixels[i], want) << "pixel " << i << (alpha ? " rgba" : " rgb");
        }
    }
}

TEST(Png, DamagedFilesAreRefusedWithAReason) {
    auto bytes = sdl::encodePng(pattern(16, 16), true);
    std::string error;
    auto flipped = bytes;
    // The signature takes 8 bytes, the header chunk 25 and the next chunk's length and type 8, so
    // image data starts at byte 41. A chunk written between them would move this target.
    flipped[60] ^= 0x55;  // inside the image data: its chunk's checksum no longer holds
    EXPECT_FALSE(sdl::decodePng(flipped, error));
    EXPECT_NE(error.find("checksum"), std::string::npos) << error;
    auto cut = bytes;
    cut.resize(cut.size() / 2);
    EXPECT_FALSE(sdl::decodePng(cut, error));
    EXPECT_FALSE(sdl::decodePng({'G', 'I', 'F', '8'}, error));
}

TEST(Png, WritesAWholeFileOrSaysWhyNot) {
    const auto dir = std::filesystem::temp_directory_path() / ("saucer-png-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(sdl::writePng(path, pattern(8, 8), false, error)) << error;
    EXPECT_TRUE(sdl::readPng(path, error));
    // The temporary name beside the target must be gone once the write has succeeded.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_FALSE(sdl::writePng((dir / "no-such-folder" / "x.png").string(), pattern(8, 8), false, error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
