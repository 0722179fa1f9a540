// The configuration the game starts from: a promo code may not share a key of the saved progress,
// or redeeming it would overwrite that progress ("Gem" would set the gems to 1).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "app/game_app.hpp"
#include "platform/services/game_config.hpp"

namespace {

std::string shipped() {
    std::ifstream in(SAUCER_ASSET_DIR "/config/game.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PromoCodeKeys, TheShippedCodesPassAndACodeNamedLikeAProgressKeyIsRefused) {
    const auto keys = app::keysNoCodeMayTake();
    EXPECT_NO_THROW(services::parseGameConfig(shipped(), "game.json", keys));
    for (const char* code : {"Gem", "DeathValue", "BuySkinHemlet7", "LanguageFistStart"}) {
        nlohmann::json j = nlohmann::json::parse(shipped());
        j["promoCodes"][1]["code"] = code;
        try {
            services::parseGameConfig(j.dump(), "game.json", keys);
            ADD_FAILURE() << code << " accepted";
        } catch (const services::ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find("\"promoCodes[1].code\""), std::string::npos) << e.what();
        }
    }
    nlohmann::json renamed = nlohmann::json::parse(shipped());
    renamed["promoCodes"][0]["code"] = "QOX2";
    EXPECT_NO_THROW(services::parseGameConfig(renamed.dump(), "game.json", keys)) << "a new code of its own is fine";
}

}  // namespace
