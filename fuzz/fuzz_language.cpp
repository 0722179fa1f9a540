// A language table: any bytes are either refused with a ConfigError naming the file, or give a
// table of texts. Any other exception escapes and stops the run.
#include <cstdint>
#include <string>

#include "fuzz_check.hpp"
#include "platform/services/game_config.hpp"
#include "platform/services/local_localization.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const services::LocalLocalization::Texts table = services::parseLanguageTable(text, "xx.json");
        for (const auto& [key, value] : table) FUZZ_CHECK(value.size() <= size);
    } catch (const services::ConfigError& e) {
        FUZZ_CHECK(std::string(e.what()).rfind("xx.json: ", 0) == 0);
    }
    return 0;
}
