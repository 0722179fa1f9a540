/*
 * Holds the Google Play Games identifiers as named strings and fills them through a table that
 * pairs each configuration name with a pointer to its field. InvHelper fills its copy when it
 * awakes, and the goal rows of the achievements page point at the fields of that copy.
 */
#pragma once
// The identifiers Google Play Games services gave the game: thirteen achievements and the one
// leaderboard. Their values come from the "gpgs" section of the configuration.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/services/game_config.hpp"

// The strings are empty until fromConfig() fills them. A new identifier needs a field here and a
// row in kFields, with the array size raised from 14 to match; a field without a row would stay
// empty.
struct GPGSIds {
    std::string achievement_open_10_chest;
    std::string achievement_cover_the_distance_100;
    std::string achievement_cover_the_distance_300;
    std::string achievement_cover_the_distance_500;
    std::string achievement_cover_the_distance_10000;
    std::string achievement_open_first_skin;
    std::string achievement_open_all_skins;
    std::string achievement_defeat_100_enemies;
    std::string achievement_quorblactica;
    std::string achievement_collect_100_currencies;
    std::string achievement_collect_1000_currencies;
    std::string achievement_collect_10000_currencies;
    std::string achievement_unlock_all_achievements;
    std::string leaderboard_distance;

    // Each field with the name the configuration knows it by.
    static constexpr std::array<std::pair<std::string_view, std::string GPGSIds::*>, 14> kFields = {{
        {"achievement_open_10_chest", &GPGSIds::achievement_open_10_chest},
        {"achievement_cover_the_distance_100", &GPGSIds::achievement_cover_the_distance_100},
        {"achievement_cover_the_distance_300", &GPGSIds::achievement_cover_the_distance_300},
        {"achievement_cover_the_distance_500", &GPGSIds::achievement_cover_the_distance_500},
        {"achievement_cover_the_distance_10000", &GPGSIds::achievement_cover_the_distance_10000},
        {"achievement_open_first_skin", &GPGSIds::achievement_open_first_skin},
        {"achievement_open_all_skins", &GPGSIds::achievement_open_all_skins},
        {"achievement_defeat_100_enemies", &GPGSIds::achievement_defeat_100_enemies},
        {"achievement_quorblactica", &GPGSIds::achievement_quorblactica},
        {"achievement_collect_100_currencies", &GPGSIds::achievement_collect_100_currencies},
        {"achievement_collect_1000_currencies", &GPGSIds::achievement_collect_1000_currencies},
        {"achievement_collect_10000_currencies", &GPGSIds::achievement_collect_10000_currencies},
        {"achievement_unlock_all_achievements", &GPGSIds::achievement_unlock_all_achievements},
        {"leaderboard_distance", &GPGSIds::leaderboard_distance},
    }};

    // The loader has checked that every field is present and not empty.
    static GPGSIds fromConfig(const services::GameConfig& config) {
        GPGSIds ids;
        // The second half of each pair is a pointer to a member, so ids.*field names a different
        // string on each pass: the last row writes ids.leaderboard_distance.
        for (auto [name, field] : kFields) {
            auto it = config.gpgs.find(name);
            // A name missing from the section leaves its field empty without an error, so this
            // relies on the loader's check having run first.
            if (it != config.gpgs.end()) ids.*field = it->second;
        }
        return ids;
    }
};
