// A script file: any bytes either parse into commands that make sense or give one bounded message.
#include <cmath>
#include <cstdint>
#include <string_view>
#include <variant>

#include "app/script_player.hpp"
#include "fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const app::ScriptOrError parsed = app::parseScript(text, "fuzz.txt");
    if (const auto* bad = std::get_if<app::ScriptError>(&parsed)) {
        FUZZ_CHECK(bad->line >= 1);
        FUZZ_CHECK(bad->message().size() < 1000);  // a long line is quoted by its start only
        return 0;
    }
    for (const app::ScriptCommand& c : std::get<app::Script>(parsed).commands) {
        FUZZ_CHECK(c.line >= 1);
        if (c.op == app::ScriptCommand::Op::Wait) FUZZ_CHECK(std::isfinite(c.seconds) && c.seconds >= 0);
        if (c.op == app::ScriptCommand::Op::Press) FUZZ_CHECK(!c.name.empty());
        if (c.op == app::ScriptCommand::Op::WaitShown || c.op == app::ScriptCommand::Op::WaitHidden)
            FUZZ_CHECK(std::isfinite(c.seconds) && c.seconds >= 0 && !c.name.empty() && c.name.front() != ' ' &&
                       c.name.front() != '\t');
    }
    return 0;
}
