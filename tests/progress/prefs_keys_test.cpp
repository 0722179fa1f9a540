// The list of saved-progress keys: sixty-six distinct fixed texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "progress/prefs_keys.hpp"

namespace {

// Checks the shared key table as a whole, then its numbered run of helmet keys, then a handful of
// spellings one by one, so that a key lost, doubled or respelled shows up here.
TEST(PrefsKeys, SixtySixDistinctKeys) {
    std::set<std::string_view> distinct(keys::kAll.begin(), keys::kAll.end());
    EXPECT_EQ(keys::kAll.size(), 66u);
    EXPECT_EQ(distinct.size(), 66u) << "a key is listed twice";
    for (std::string_view k : keys::kAll) {
        EXPECT_FALSE(k.empty());
        // npos means that no character of the set occurs anywhere in the key, not just at its
        // start.
        EXPECT_EQ(k.find_first_of(" ._-/"), std::string_view::npos) << "no prefix or separator: " << k;
    }
}

TEST(PrefsKeys, TheHelmetKeysAreBuySkinHemletTwoToTwentyOne) {
    for (int n = 2; n <= 21; ++n) {
        const std::string expected = "BuySkinHemlet" + std::to_string(n);
        // The array starts at helmet 2, so the index is n - 2: helmet 2 sits at 0 and helmet 21 at
        // 19.
        EXPECT_EQ(keys::kBuySkinHemlet[static_cast<std::size_t>(n - 2)], expected);
        EXPECT_NE(std::find(keys::kAll.begin(), keys::kAll.end(), expected), keys::kAll.end()) << expected;
    }
    EXPECT_EQ(std::find(keys::kAll.begin(), keys::kAll.end(), "BuySkinHemlet1"), keys::kAll.end()) << "helmet 1 has no key";
}

TEST(PrefsKeys, KeysSpelledAsTheGameStoresThem) {
    // The odd spellings are the game's own and must not be "corrected".
    EXPECT_EQ(keys::MusicAcive, "MusicAcive");
    EXPECT_EQ(keys::LanguageFistStart, "LanguageFistStart");
    EXPECT_EQ(keys::BezUpRegen, "BezUpRegen");
    EXPECT_EQ(keys::MagniteUp, "MagniteUp");
    EXPECT_EQ(keys::LikeProverka, "LikeProverka");
    EXPECT_EQ(keys::KorBLUE, "KorBLUE");
    EXPECT_EQ(keys::IsAchivCrystal10000, "IsAchivCrystal10000");
}

}  // namespace
