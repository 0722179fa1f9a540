// The art loader paints ahead on workers: every sprite asked for is painted once, even when the
// drawer asks for it at the same time, and a loader let go with work queued ends cleanly.
#include "content/art_loader.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::vector<eng::SpritePtr> counted(int n, std::atomic<int>& paints) {
    std::vector<eng::SpritePtr> out;
    for (int i = 0; i < n; ++i)
        out.push_back(std::make_shared<eng::Sprite>("s" + std::to_string(i), 4, 4, [&paints] {
            ++paints;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            eng::Bitmap b;
            b.width = b.height = 4;
            b.pixels.assign(16, 0xffffffffu);
            return b;
        }));
    return out;
}

TEST(ArtLoader, PaintsEachSpriteOnceWhoeverAsks) {
    std::atomic<int> paints = 0;
    const auto sprites = counted(40, paints);
    content::ArtLoader loader(3);
    ASSERT_EQ(loader.workers(), 3u);
    loader.ask(sprites);
    loader.ask(sprites);  // asked twice: still once
    for (const auto& s : sprites) EXPECT_EQ(s->image().width, 4);  // the drawer's thread at the same time
    for (int i = 0; i < 500 && !loader.done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(loader.done());
    EXPECT_EQ(paints.load(), 40);
}

TEST(ArtLoader, LetGoWithWorkQueuedItEndsWithoutPaintingTheRest) {
    std::atomic<int> paints = 0;
    const auto sprites = counted(200, paints);
    {
        content::ArtLoader loader(2);
        loader.ask(sprites);
    }
    EXPECT_LT(paints.load(), 200) << "what was still queued is dropped";
    for (const auto& s : sprites) EXPECT_EQ(s->image().width, 4) << "and painted when drawn";
}

}  // namespace
