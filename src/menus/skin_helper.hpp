#pragma once
// The helmet page: 21 skins, skin 1 owned from the start, skins 2 to 21 bought once each with
// gems. Exactly one owned skin is selected; the craft wears it in the next run.
// Skin N has index N - 1; the buy side (prices, buy buttons) is indexed N - 2.
#include <cstdint>
#include <vector>

#include "platform/engine/ref.hpp"
#include "platform/engine/sprite.hpp"
#include "platform/engine/ui.hpp"
#include "platform/services/game_context.hpp"

class InvHelper;
class AchivHelper;

class SkinHelper : public eng::Component {
public:
    static constexpr int kSkins = 21;
    static constexpr int kBuyable = kSkins - 1;

    explicit SkinHelper(const services::GameContext& context) : m_context(context) {}

    eng::Ref<InvHelper> _invHelper;
    eng::Ref<AchivHelper> _AchivHelper;
    std::vector<std::int32_t> PriceHemlet;                 // skins 2 … 21, set in the layout
    std::vector<eng::Ref<eng::Text>> PriceHemletText;      // skins 2 … 21
    std::vector<eng::Ref<eng::Text>> UnlockHemletText;     // skins 1 … 21
    std::vector<eng::Ref<eng::GameObject>> UnlockHemletButton;  // skins 1 … 21
    std::vector<eng::Ref<eng::Image>> HemletButton_Img;    // skins 1 … 21
    eng::SpritePtr HemletButton_Green_Img, HemletButton_Blue_Img;
    std::vector<eng::Ref<eng::GameObject>> HemletButton;   // skins 2 … 21

    void start() override;

    void TextPriceUpdate();
    void LoadSkins();
    void SelectSkinHemlet();
    void UnlHemletSkins(int HelmetIndex);

    void BuyHemletSkin2();
    void BuyHemletSkin3();
    void BuyHemletSkin4();
    void BuyHemletSkin5();
    void BuyHemletSkin6();
    void BuyHemletSkin7();
    void BuyHemletSkin8();
    void BuyHemletSkin9();
    void BuyHemletSkin10();
    void BuyHemletSkin11();
    void BuyHemletSkin12();
    void BuyHemletSkin13();
    void BuyHemletSkin14();
    void BuyHemletSkin15();
    void BuyHemletSkin16();
    void BuyHemletSkin17();
    void BuyHemletSkin18();
    void BuyHemletSkin19();
    void BuyHemletSkin20();
    void BuyHemletSkin21();

    // The buy operation of skin N (2 … 21), for the layout that binds the buy buttons.
    using BuyOperation = void (SkinHelper::*)();
    static BuyOperation buyOperation(int skinNumber);

private:
    void buySkin(int skinNumber);
    const services::GameContext& m_context;
};
