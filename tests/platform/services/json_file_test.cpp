// The services' small files: a file that is not JSON the game can hold (broken, or with a number
// past a double's range) is set aside with one line, and the service starts afresh.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/json_file.hpp"
#include "platform/store/scratch.hpp"

namespace {

using testing_support::ScratchFolder;

TEST(JsonFile, AFileThatDoesNotReadIsSetAsideNotThrown) {
    for (const char* text : {"{\"signedIn\": tru", "{\"signedIn\": 1e99999}", "[1, -1e400]"}) {
        SCOPED_TRACE(text);
        ScratchFolder dir;
        testing_support::writeAll(dir / "game_services.json", text);
        testing_support::LogCapture log;
        EXPECT_FALSE(services::files::readJson(dir / "game_services.json", "game services"));
        EXPECT_FALSE(std::filesystem::exists(dir / "game_services.json"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines().front().find("moved aside as game_services.json.damaged-"), std::string::npos) << log.lines().front();
    }
}

}  // namespace
