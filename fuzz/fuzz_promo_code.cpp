// The promo-code field of the settings page, in the real menu scene: anything typed into it and
// confirmed either redeems a configured code once or does nothing. The typed text never becomes a
// key of the saved progress and the gems never go down.
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_check.hpp"
#include "menus/menu_fixture.hpp"
#include "platform/engine/log.hpp"

namespace {

testing_support::MenuFixture& menu() {
    static std::unique_ptr<testing_support::MenuFixture> m = [] {
        eng::setLogSink([](std::string_view) {});
        auto made = std::make_unique<testing_support::MenuFixture>(testing_support::pastTutorialAndLanguage);
        made->press("SettingPanelProv");
        made->press("PromoPanelProv");
        return made;
    }();
    return *m;
}

bool isConfiguredCode(const std::string& text) {
    for (const auto& c : menu().fake.config.promoCodes)
        if (c.code == text) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testing_support::MenuFixture& m = menu();
    auto& field = *m.object("IfProComde").get<eng::InputField>();
    const float gemsBefore = m.inv().Gem;
    field.text.clear();
    field.type(std::string(reinterpret_cast<const char*>(data), size));
    const std::string typed = field.text;
    const bool keptBefore = m.prefs->hasKey(typed);
    FUZZ_CHECK(field.maxLength == 0 || typed.size() <= size);
    m.press("ProCodeProverka");
    FUZZ_CHECK(m.inv().Gem >= gemsBefore);
    if (!isConfiguredCode(typed)) {
        FUZZ_CHECK(m.inv().Gem == gemsBefore);
        FUZZ_CHECK(m.prefs->hasKey(typed) == keptBefore);
    }
    return 0;
}
