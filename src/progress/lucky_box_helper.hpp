#pragma once
// The lucky chest: 2000 free gems, then three minutes of waiting counted on the wall clock, so the
// countdown carries on across launches.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/ui.hpp"
#include "platform/services/game_context.hpp"

class InvHelper;
class AchivHelper;

class LuckyBoxHelper : public eng::Component {
public:
    explicit LuckyBoxHelper(const services::GameContext& context) : m_context(context) {}

    eng::Ref<InvHelper> _invHelper;
    eng::Ref<AchivHelper> _AchivHelper;
    eng::Ref<eng::GameObject> ExPanel;
    float msToWait = 180000;  // three minutes after an opening
    eng::Ref<eng::Text> TimerChestText;
    std::uint64_t ProfitChest = 0;  // ticks of the last opening; 0 before the first
    eng::Ref<eng::Button> ChestB;
    eng::Ref<eng::GameObject> ChestButton;
    std::int32_t IsChest = 0;
    eng::Ref<eng::GameObject> NagradaPanel;
    eng::Ref<eng::GameObject> BoxPanel;  // the hub's chest page: closing the reward closes it too
    eng::Ref<eng::Text> NagradaChestText;
    float GemValue = 2000;
    eng::Ref<eng::Text> GemValueText1;

    void start() override;
    void update() override;  // the countdown, and the chest opening again when it runs out

    void AdsChestClick();
    void BoxPriveUpdate();
    void NagradaPanel_ShowAndHide();
    void TakeNagrada();
    void NagradaPanel_False();

    // The stored opening time, read back: an unsigned decimal number, or nothing.
    static std::optional<std::uint64_t> parseTicks(std::string_view text);

    static constexpr std::uint64_t kTicksPerMillisecond = 10000;

private:
    void setReady(bool ready);
    const services::GameContext& m_context;
};
