// The configuration file: any bytes are either refused with a ConfigError naming the file, or give
// values the game can run on. Any other exception escapes and stops the run.
#include <cstdint>
#include <set>
#include <string>

#include "app/game_app.hpp"
#include "fuzz_check.hpp"
#include "platform/services/game_config.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto keys = app::keysNoCodeMayTake();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const services::GameConfig c = services::parseGameConfig(text, "game.json", keys);
        FUZZ_CHECK(c.run.superCDConst > 0 && c.run.superAciveTimeCount > 0);
        FUZZ_CHECK(c.run.lifeMax >= 1 && c.run.lifeMax <= 3 && c.run.life >= 0 && c.run.life <= c.run.lifeMax);
        FUZZ_CHECK(c.run.gem >= 0);
        std::set<std::string> codes;
        for (const auto& p : c.promoCodes) {
            FUZZ_CHECK(p.gems >= 0 && !p.code.empty());
            FUZZ_CHECK(codes.insert(p.code).second);
        }
        FUZZ_CHECK(c.urls.storePage.rfind("http", 0) == 0);
        FUZZ_CHECK(c.achievementIds().size() == 13 && c.leaderboardIds().size() == 1);
    } catch (const services::ConfigError& e) {
        FUZZ_CHECK(std::string(e.what()).rfind("game.json: ", 0) == 0);
    }
    return 0;
}
