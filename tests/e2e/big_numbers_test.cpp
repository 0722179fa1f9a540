// The largest balances and records the game can hold, drawn by the real binary: each number stays
// on one line inside its box. The numbers are gold; the test looks for gold where a second line, or
// a line running out of its box, would land.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/sdl/png.hpp"
#include "platform/store/sqlite_prefs_store.hpp"
#include "process.hpp"

namespace {

const std::string kGame = SAUCER_BINARY;
constexpr float kLargest = 999999999.0f;  // reads 1000000000 as a float: ten digits

// A box in the layout's 1920x1080 units.
struct Box {
    float x, y, w, h;
};

bool gold(std::uint32_t rgba) {
    const int r = static_cast<int>(rgba >> 24), g = static_cast<int>((rgba >> 16) & 0xff), b = static_cast<int>((rgba >> 8) & 0xff);
    return r > 190 && g > 150 && b < 130 && r - b > 110;
}

// Gold pixels of the screenshot inside `area` (layout units), leaving out `except`.
int goldIn(const eng::Bitmap& image, Box area, Box except = {0, 0, 0, 0}) {
    const float k = static_cast<float>(image.width) / 1920.0f;
    int n = 0;
    for (int y = static_cast<int>(area.y * k); y < static_cast<int>((area.y + area.h) * k) && y < image.height; ++y) {
        for (int x = static_cast<int>(area.x * k); x < static_cast<int>((area.x + area.w) * k) && x < image.width; ++x) {
            const float lx = static_cast<float>(x) / k, ly = static_cast<float>(y) / k;
            const bool excepted = lx >= except.x && lx < except.x + except.w && ly >= except.y && ly < except.y + except.h;
            if (!excepted && gold(image.at(x, y))) ++n;
        }
    }
    return n;
}

struct Shot {
    const char* what;
    int scene;
    Box text;     // the number's box
    Box around;   // where a second line or an overflow would show
};

TEST(BigNumbers, TheLargestBalanceAndRecordStayOnOneLineInTheirBoxes) {
    e2e::TempDir dir;
    std::filesystem::create_directories(dir.file("data"));
    {
        auto prefs = store::openPrefsStore(dir.file("data"));
        for (const char* key : {"Gem", "Distance", "AchivDist", "AchivCrystal", "AchivChest"}) prefs->setFloat(key, kLargest);
        prefs->setFloat("TrainingCount", 10);
        prefs->setFloat("DeathValue", 1);  // the start page shows the record from the first death on
        prefs->setFloat("LanguageFistStart", 1);
    }
    const Shot shots[] = {
        // The hub's balance beside its gem, left of the button for more gems.
        {"the hub's balance", 1, {150, 34, 230, 96}, {36, 20, 330, 240}},
        // The run's start page: the record under the title; the HUD's gems.
        {"the start page's record", 2, {660, 430, 600, 90}, {300, 420, 1320, 220}},
        {"the HUD's gems", 2, {125, 118, 400, 70}, {125, 110, 560, 150}},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.what);
        const std::string png = dir.file("shot" + std::to_string(&s - shots) + ".png");
        const auto r = e2e::run(kGame, {"--headless", "--data-dir", dir.file("data"), "--scene", std::to_string(s.scene), "--frames",
                                        "90", "--screenshot", png},
                                {{"DISPLAY", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"}});
        ASSERT_EQ(r.code, 0) << r.err;
        std::string error;
        const auto image = sdl::readPng(png, error);
        ASSERT_TRUE(image) << error;
        EXPECT_GT(goldIn(*image, s.text), 100) << "the number is not drawn in its box " << image->width;
        EXPECT_EQ(goldIn(*image, s.around, s.text), 0) << "the number runs out of its box (" << png << ")";
    }
}

}  // namespace
