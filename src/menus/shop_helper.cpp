/*
 * Sells levels on five upgrade tracks and keeps the page in step with them. Each track is a table
 * of member pointers, so one refresh and one buy serve all five. The work runs in a loop: refresh
 * turns the level held by InvHelper into cells and a price field, buy charges that field, raises
 * and stores the level, then calls refresh for the next price. start has to find InvHelper first
 * and refresh every track before anything is bought.
 */
#include "menus/shop_helper.hpp"

#include "platform/engine/format.hpp"
#include "platform/engine/scene.hpp"
#include "progress/inv_helper.hpp"
#include "progress/prefs_keys.hpp"

namespace {
// The levels the tables list run from 0 to 6; a level is matched only when it is exactly one.
std::optional<int> listedLevel(float level, int first, int last) {
    for (int l = first; l <= last; ++l)
        if (level == static_cast<float>(l)) return l;
    // A level such as 2.5, or 7 in a range of 0 to 6, ends here.
    return std::nullopt;
}

// A price as the page prints it: the whole number, no separators ("2000").
std::string priceText(float price) { return eng::formatNumber(price, "0.##"); }
}  // namespace

const ShopHelper::Track ShopHelper::kLife{&InvHelper::Life, &InvHelper::LifeMax, keys::Life,
                                          &ShopHelper::PriceLife, &ShopHelper::PriceTextLife,
                                          &ShopHelper::ButtonLife, &ShopHelper::LifeImgObj, &ShopHelper::lifePrice};
const ShopHelper::Track ShopHelper::kBenzRegen{&InvHelper::BezUpRegen, &InvHelper::BezUpRegenMax, keys::BezUpRegen,
                                               &ShopHelper::PriceBenzRegen, &ShopHelper::PriceTextBenzRegen,
                                               &ShopHelper::ButtonBenzRegen, &ShopHelper::BenzRegenImgObj,
                                               &ShopHelper::benzRegenPrice};
// Shares the price function of kBenzRegen but has its own price field, so the two tracks advance
// separately.
const ShopHelper::Track ShopHelper::kMagnite{&InvHelper::MagniteUp, &InvHelper::MagniteUpMax, keys::MagniteUp,
                                             &ShopHelper::PriceMagnite, &ShopHelper::PriceTextMagnite,
                                             &ShopHelper::ButtonMagnite, &ShopHelper::MagniteImgObj,
                                             &ShopHelper::benzRegenPrice};
const ShopHelper::Track ShopHelper::kScore{&InvHelper::ScoreUp, &InvHelper::ScoreUpMax, keys::ScoreUp,
                                           &ShopHelper::PriceScore, &ShopHelper::PriceTextScore,
                                           &ShopHelper::ButtonScore, &ShopHelper::ScoreImgObj, &ShopHelper::scorePrice};
const ShopHelper::Track ShopHelper::kRocket{&InvHelper::RocketUp, &InvHelper::RocketUpMax, keys::RocketUp,
                                            &ShopHelper::PriceRocket, &ShopHelper::PriceTextRocket,
                                            &ShopHelper::ButtonRocket, &ShopHelper::RocketImgObj,
                                            &ShopHelper::scorePrice};

std::optional<float> ShopHelper::lifePrice(float level) {
    // Lives start at 1 and stop at 3: only the two buys in between have a price.
    if (level == 1) return 2000.0f;
    if (level == 2) return 5000.0f;
    return std::nullopt;
}

std::optional<float> ShopHelper::benzRegenPrice(float level) {
    // Level 0 costs 400, level 3 costs 700 and level 6 costs 1000.
    if (auto l = listedLevel(level, 0, 6)) return 400.0f + 100.0f * static_cast<float>(*l);
    return std::nullopt;
}

std::optional<float> ShopHelper::scorePrice(float level) {
    // From 1000 at level 0 up to 7000 at level 6.
    if (auto l = listedLevel(level, 0, 6)) return 1000.0f * static_cast<float>(*l + 1);
    return std::nullopt;
}

void ShopHelper::start() {
    _InvHelper = scene().find<InvHelper>();
    LifeProgressUpdater();
    BenzRegenProgressUpdater();
    MagniteUpProgressUpdater();
    ScoreUpProgressUpdater();
    RocketUpProgressUpdater();
}

// The balance is read anew each frame, so buy changes Gem without touching the text.
void ShopHelper::update() { GemUpdater(); }

void ShopHelper::GemUpdater() {
    showGemBalance(*GemText, _InvHelper->Gem);
}

void ShopHelper::LifeProgressUpdater() { refresh(kLife); }
void ShopHelper::BenzRegenProgressUpdater() { refresh(kBenzRegen); }
void ShopHelper::MagniteUpProgressUpdater() { refresh(kMagnite); }
void ShopHelper::ScoreUpProgressUpdater() { refresh(kScore); }
void ShopHelper::RocketUpProgressUpdater() { refresh(kRocket); }

void ShopHelper::BuyLife() { buy(kLife); }
void ShopHelper::BuyBenzRegen() { buy(kBenzRegen); }
void ShopHelper::BuyMagnite() { buy(kMagnite); }
void ShopHelper::BuyScore() { buy(kScore); }
void ShopHelper::BuyRocket() { buy(kRocket); }

void ShopHelper::refresh(const Track& t) {
    const float level = (*_InvHelper).*t.level;
    auto& cells = this->*t.cells;
    // Cell i is full when the level is above i: level 3 fills cells 0, 1 and 2 and empties the
    // rest.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]) continue;
        const auto at = static_cast<float>(i);
        if (level > at) cells[i]->sprite = Img_Full;
        if (level <= at) cells[i]->sprite = Img_Empty;
    }
    // With no listed price the field keeps its old value: a life level going from 2 to 3 leaves
    // 5000 there.
    if (auto price = t.priceFor(level)) this->*t.price = *price;
    const eng::Ref<eng::Text>& text = this->*t.priceText;
    if (text) text->text = priceText(this->*t.price);
    const bool full = level == (*_InvHelper).*t.max;
    // Runs after the price was written, since it replaces that text. The button is switched off
    // here and not on again.
    if (full) {
        if (const auto& b = this->*t.button) b->interactable = false;
        if (text) text->text = m_texts.text("Up.Max");
    }
    // The gem beside a price is the price text's own: the word for a full track stands alone.
    if (text)
        for (eng::GameObject* icon : text->gameObject().children()) icon->setActive(!full);
}

void ShopHelper::buy(const Track& t) {
    InvHelper& inv = *_InvHelper;
    // The price comes from the field the last refresh filled, not from the level. A score track at
    // level 2 costs 3000: 3500 gems leave 500, the level becomes 3 and the next price is 4000, so
    // another call returns at the check below.
    const float price = this->*t.price;
    if (inv.Gem < price) return;
    const store::Change purchase(m_prefs);  // the price and the level reach the disk together
    inv.Gem -= price;
    m_prefs.setFloat(keys::Gem, inv.Gem);
    inv.*t.level += 1;
    m_prefs.setFloat(t.key, inv.*t.level);
    // Follows the level change, so the cells and the price are those of the new level.
    refresh(t);
    // The button is what keeps a full track from being bought again.
    if (inv.*t.level >= inv.*t.max)
        if (const auto& b = this->*t.button) b->interactable = false;
}
