#include "progress/lucky_box_helper.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/engine/format.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/achiv_helper.hpp"
#include "progress/inv_helper.hpp"
#include "progress/prefs_keys.hpp"

namespace {
constexpr float kGemValue = 2000;
constexpr float kMillisecondsPerSecond = 1000;
constexpr long long kSecondsPerMinute = 60;
}  // namespace

std::optional<std::uint64_t> LuckyBoxHelper::parseTicks(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

void LuckyBoxHelper::start() {
    _invHelper = scene().find<InvHelper>();
    _AchivHelper = scene().find<AchivHelper>();
    const store::PrefsStore& p = m_context.prefs;
    if (p.hasKey(keys::IsChest)) IsChest = p.getInt(keys::IsChest);
    if (p.hasKey(keys::ProfitChest)) {
        // The game only ever stores a number here. Anything else (a hand-edited or damaged save)
        // counts as never opened, that is 0: the chest is ready, and nothing the player had is lost.
        const std::string text = p.getString(keys::ProfitChest);
        if (auto ticks = parseTicks(text)) {
            ProfitChest = *ticks;
        } else {
            ProfitChest = 0;
            eng::log("LuckyBoxHelper: the stored opening time is not a number; the chest is ready");
        }
    }
    if (IsChest == 0) setReady(true);
    if (IsChest == 1) setReady(false);
    BoxPriveUpdate();
}

void LuckyBoxHelper::setReady(bool ready) {
    setShown(ChestButton, ready);
    if (ChestB) ChestB->interactable = ready;
    setShown(ExPanel, ready);
}

void LuckyBoxHelper::update() {
    // Unsigned on purpose: a clock set back before the last opening wraps around to a huge
    // elapsed time, and the chest is ready at once.
    const std::uint64_t elapsed = (m_context.clock.nowTicks() - ProfitChest) / kTicksPerMillisecond;
    const float left = (msToWait - static_cast<float>(elapsed)) / kMillisecondsPerSecond;
    const auto whole = static_cast<long long>(left);  // towards zero
    if (TimerChestText)
        TimerChestText->text = eng::formatMinutesSeconds(whole / kSecondsPerMinute, whole % kSecondsPerMinute);
    if (left < 0) {
        IsChest = 0;  // in memory only: the stored 1 is read back and corrected by the clock
        if (TimerChestText) TimerChestText->text = m_context.localization.text("Menu.Open");
        setReady(true);
    }
}

void LuckyBoxHelper::AdsChestClick() {
    // The opening's time, its gems and the count of openings reach the disk together.
    const store::Change opening(m_context.prefs);
    IsChest = 1;
    m_context.prefs.setInt(keys::IsChest, 1);
    setReady(false);
    ProfitChest = m_context.clock.nowTicks();
    m_context.prefs.setString(keys::ProfitChest, std::to_string(ProfitChest));
    NagradaPanel_ShowAndHide();
    TakeNagrada();
    _AchivHelper->AchivChest += 1;
    m_context.prefs.setFloat(keys::AchivChest, _AchivHelper->AchivChest);
}

void LuckyBoxHelper::BoxPriveUpdate() {
    GemValue = kGemValue;
    if (GemValueText1) GemValueText1->text = eng::formatNumber(GemValue, "#");
}

void LuckyBoxHelper::NagradaPanel_ShowAndHide() {
    flipShown(NagradaPanel);
}

void LuckyBoxHelper::TakeNagrada() {
    _invHelper->Gem += GemValue;
    m_context.prefs.setFloat(keys::Gem, _invHelper->Gem);
    if (NagradaChestText) NagradaChestText->text = eng::formatNumber(GemValue, " +#");
}

void LuckyBoxHelper::NagradaPanel_False() {
    setShown(NagradaPanel, false);
    setShown(BoxPanel, false);
}
