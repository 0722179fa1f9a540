// The game-services identifiers come from the configuration, one field each.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/services/game_config.hpp"
#include "progress/gpgs_ids.hpp"

namespace {

// Loads the game's configuration from the asset folder and walks the field table beside the
// loader's name list, so a field filled from another field's name is caught.
TEST(GPGSIds, EveryFieldHoldsItsOwnConfiguredIdentifier) {
    const services::GameConfig config = services::loadGameConfig(std::string(SAUCER_ASSET_DIR) + "/config/game.json");
    const GPGSIds ids = GPGSIds::fromConfig(config);
    std::set<std::string> seen;
    // The loop uses one index for both tables, so it must not start if their lengths differ.
    ASSERT_EQ(GPGSIds::kFields.size(), services::kGpgsIdNames.size());
    for (std::size_t i = 0; i < GPGSIds::kFields.size(); ++i) {
        const auto [name, field] = GPGSIds::kFields[i];
        EXPECT_EQ(name, services::kGpgsIdNames[i]) << "the loader checks other names than the fields have";
        EXPECT_EQ(ids.*field, config.gpgs.at(std::string(name))) << name;
        EXPECT_FALSE((ids.*field).empty()) << name;
        seen.insert(ids.*field);
    }
    // A set drops duplicates, so a shared identifier leaves fewer than 14.
    EXPECT_EQ(seen.size(), 14u) << "two fields hold the same identifier";
    EXPECT_EQ(ids.leaderboard_distance, config.leaderboardIds().at(0));
}

}  // namespace
