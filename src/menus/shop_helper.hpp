#pragma once
// The upgrade shop page: five tracks of levels bought with gems, each with a row of progress
// cells, the price of its next level and a buy button, and the gem balance on top.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/ref.hpp"
#include "platform/engine/sprite.hpp"
#include "platform/engine/ui.hpp"
#include "platform/services/services.hpp"
#include "platform/store/prefs_store.hpp"

class InvHelper;

class ShopHelper : public eng::Component {
public:
    ShopHelper(store::PrefsStore& prefs, const services::Localization& texts) : m_prefs(prefs), m_texts(texts) {}

    eng::Ref<InvHelper> _InvHelper;
    eng::Ref<eng::Text> GemText;
    eng::SpritePtr Img_Full, Img_Empty;

    float PriceLife = 0;
    eng::Ref<eng::Text> PriceTextLife;
    eng::Ref<eng::Button> ButtonLife;
    std::vector<eng::Ref<eng::Image>> LifeImgObj;

    float PriceBenzRegen = 400;
    eng::Ref<eng::Text> PriceTextBenzRegen;
    eng::Ref<eng::Button> ButtonBenzRegen;
    std::vector<eng::Ref<eng::Image>> BenzRegenImgObj;

    float PriceMagnite = 400;
    eng::Ref<eng::Text> PriceTextMagnite;
    eng::Ref<eng::Button> ButtonMagnite;
    std::vector<eng::Ref<eng::Image>> MagniteImgObj;

    float PriceScore = 1000;
    eng::Ref<eng::Text> PriceTextScore;
    eng::Ref<eng::Button> ButtonScore;
    std::vector<eng::Ref<eng::Image>> ScoreImgObj;

    float PriceRocket = 1000;
    eng::Ref<eng::Text> PriceTextRocket;
    eng::Ref<eng::Button> ButtonRocket;
    std::vector<eng::Ref<eng::Image>> RocketImgObj;

    // With the menu scene, or the first time the page is shown if it starts hidden.
    void start() override;
    void update() override;  // the gem balance, every frame

    void GemUpdater();
    void LifeProgressUpdater();
    void BenzRegenProgressUpdater();
    void MagniteUpProgressUpdater();
    void ScoreUpProgressUpdater();
    void RocketUpProgressUpdater();

    void BuyLife();
    void BuyBenzRegen();
    void BuyMagnite();
    void BuyScore();
    void BuyRocket();

    // The price of the next level by the current one; none where the table gives none (such a
    // level leaves the price field as it is). Levels are matched exactly, as whole numbers.
    static std::optional<float> lifePrice(float level);
    static std::optional<float> benzRegenPrice(float level);  // also the magnet's
    static std::optional<float> scorePrice(float level);      // also the rocket's

private:
    // One track: where its level, maximum, key, price and widgets are.
    struct Track {
        float InvHelper::* level;
        float InvHelper::* max;
        std::string_view key;
        float ShopHelper::* price;
        eng::Ref<eng::Text> ShopHelper::* priceText;
        eng::Ref<eng::Button> ShopHelper::* button;
        std::vector<eng::Ref<eng::Image>> ShopHelper::* cells;
        std::optional<float> (*priceFor)(float level);
    };
    static const Track kLife, kBenzRegen, kMagnite, kScore, kRocket;

    void refresh(const Track& t);
    void buy(const Track& t);
    store::PrefsStore& m_prefs;
    const services::Localization& m_texts;
};
