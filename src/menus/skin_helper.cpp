/*
 * Restores which helmets are owned and which is worn, shows that on the page, and sells the rest
 * for gems. The worn helmet is a zero-based index kept in InvHelper and mirrored to the
 * preferences; UnlHemletSkins writes both and repaints the frames and labels. start must find
 * InvHelper before LoadSkins uses it. A purchase goes from a numbered operation to buySkin, which
 * marks the skin owned, takes the gems and selects it through the same UnlHemletSkins.
 */
#include "menus/skin_helper.hpp"

#include <array>
#include <string>

#include "platform/engine/scene.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/achiv_helper.hpp"
#include "progress/inv_helper.hpp"
#include "progress/prefs_keys.hpp"

namespace {
template <class T>
T* entry(const std::vector<eng::Ref<T>>& list, int at) {
    // A position outside the list gives nullptr, which the callers test, so a missing widget is
    // passed over.
    if (at < 0 || static_cast<std::size_t>(at) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(at)].get();
}
}  // namespace

void SkinHelper::start() {
    _invHelper = scene().find<InvHelper>();
    _AchivHelper = scene().find<AchivHelper>();
    TextPriceUpdate();
    LoadSkins();
    // Needed even after LoadSkins, which repaints only when the worn helmet is skin 1 or is stored
    // as bought.
    SelectSkinHemlet();
}

void SkinHelper::TextPriceUpdate() {
    for (int i = 0; i < kBuyable; ++i) {
        eng::Text* t = entry(PriceHemletText, i);
        if (t && static_cast<std::size_t>(i) < PriceHemlet.size())
            t->text = std::to_string(PriceHemlet[static_cast<std::size_t>(i)]);
    }
}

void SkinHelper::LoadSkins() {
    const store::PrefsStore& p = m_context.prefs;
    _invHelper->UnlockSpriteHemlet = p.getFloat(keys::UnlockSpriteHemlet, _invHelper->UnlockSpriteHemlet);
    // Skin 1 has no bought key and the loop starts at 2, so its selection is applied here.
    if (_invHelper->UnlockSpriteHemlet == 0) UnlHemletSkins(0);
    for (int n = 2; n <= kSkins; ++n) {
        const std::string_view key = keys::kBuySkinHemlet[static_cast<std::size_t>(n - 2)];
        // A skin without a key keeps the buttons the layout gives it.
        if (!p.hasKey(key)) continue;
        if (p.getFloat(key) == 1) {
            // For skin 5 this hides buy button 3 and shows unlock button 4.
            setShown(HemletButton, n - 2, false);
            setShown(UnlockHemletButton, n - 1, true);
            if (_invHelper->UnlockSpriteHemlet == static_cast<float>(n - 1)) UnlHemletSkins(n - 1);
        } else {
            setShown(HemletButton, n - 2, true);
            setShown(UnlockHemletButton, n - 1, false);
        }
    }
}

void SkinHelper::SelectSkinHemlet() {
    for (const auto& frame : HemletButton_Img)
        if (frame) frame->sprite = HemletButton_Blue_Img;
    // Comes after the loop has turned the frames blue, so the helmet worn before does not stay
    // green.
    if (eng::Image* selected = entry(HemletButton_Img, static_cast<int>(_invHelper->UnlockSpriteHemlet)))
        selected->sprite = HemletButton_Green_Img;
}

void SkinHelper::UnlHemletSkins(int HelmetIndex) {
    _invHelper->UnlockSpriteHemlet = static_cast<float>(HelmetIndex);
    m_context.prefs.setFloat(keys::UnlockSpriteHemlet, _invHelper->UnlockSpriteHemlet);
    SelectSkinHemlet();
    // Labels of skins not owned yet are rewritten too; their buttons are hidden anyway.
    const std::string unlocked = m_context.localization.text("Up.Unlocked");
    for (const auto& label : UnlockHemletText)
        if (label) label->text = unlocked;
    // Has to follow the loop, which would overwrite it with the unlocked text.
    if (eng::Text* label = entry(UnlockHemletText, HelmetIndex)) label->text = m_context.localization.text("Up.Activated");
}

void SkinHelper::buySkin(int n) {
    // Refuses numbers outside 2 to 21, and any purchase while fewer than 20 prices are set; skin
    // 21 uses price 19.
    if (n < 2 || n > kSkins || PriceHemlet.size() < static_cast<std::size_t>(kBuyable)) return;
    const auto price = static_cast<float>(PriceHemlet[static_cast<std::size_t>(n - 2)]);
    // Gems equal to the price are enough; on a shortfall nothing has been changed yet.
    if (_invHelper->Gem < price) return;
    // The helmet, its price, the choice of it and the count of helmets bought reach the disk together.
    const store::Change purchase(m_context.prefs);
    // LoadSkins compares with this 1 to count the skin as owned.
    m_context.prefs.setFloat(keys::kBuySkinHemlet[static_cast<std::size_t>(n - 2)], 1);
    _invHelper->Gem -= price;
    m_context.prefs.setFloat(keys::Gem, _invHelper->Gem);
    // A bought skin is worn at once.
    UnlHemletSkins(n - 1);
    setShown(HemletButton, n - 2, false);
    setShown(UnlockHemletButton, n - 1, true);
    _AchivHelper->AchivSkins += 1;
    m_context.prefs.setFloat(keys::AchivSkins, _AchivHelper->AchivSkins);
}

// These wrappers take no argument, so they share one member pointer type that buyOperation can
// hand out.
void SkinHelper::BuyHemletSkin2() { buySkin(2); }
void SkinHelper::BuyHemletSkin3() { buySkin(3); }
void SkinHelper::BuyHemletSkin4() { buySkin(4); }
void SkinHelper::BuyHemletSkin5() { buySkin(5); }
void SkinHelper::BuyHemletSkin6() { buySkin(6); }
void SkinHelper::BuyHemletSkin7() { buySkin(7); }
void SkinHelper::BuyHemletSkin8() { buySkin(8); }
void SkinHelper::BuyHemletSkin9() { buySkin(9); }
void SkinHelper::BuyHemletSkin10() { buySkin(10); }
void SkinHelper::BuyHemletSkin11() { buySkin(11); }
void SkinHelper::BuyHemletSkin12() { buySkin(12); }
void SkinHelper::BuyHemletSkin13() { buySkin(13); }
void SkinHelper::BuyHemletSkin14() { buySkin(14); }
void SkinHelper::BuyHemletSkin15() { buySkin(15); }
void SkinHelper::BuyHemletSkin16() { buySkin(16); }
void SkinHelper::BuyHemletSkin17() { buySkin(17); }
void SkinHelper::BuyHemletSkin18() { buySkin(18); }
void SkinHelper::BuyHemletSkin19() { buySkin(19); }
void SkinHelper::BuyHemletSkin20() { buySkin(20); }
void SkinHelper::BuyHemletSkin21() { buySkin(21); }

SkinHelper::BuyOperation SkinHelper::buyOperation(int skinNumber) {
    static constexpr std::array<BuyOperation, kBuyable> kOps = {
        &SkinHelper::BuyHemletSkin2,  &SkinHelper::BuyHemletSkin3,  &SkinHelper::BuyHemletSkin4,
        &SkinHelper::BuyHemletSkin5,  &SkinHelper::BuyHemletSkin6,  &SkinHelper::BuyHemletSkin7,
        &SkinHelper::BuyHemletSkin8,  &SkinHelper::BuyHemletSkin9,  &SkinHelper::BuyHemletSkin10,
        &SkinHelper::BuyHemletSkin11, &SkinHelper::BuyHemletSkin12, &SkinHelper::BuyHemletSkin13,
        &SkinHelper::BuyHemletSkin14, &SkinHelper::BuyHemletSkin15, &SkinHelper::BuyHemletSkin16,
        &SkinHelper::BuyHemletSkin17, &SkinHelper::BuyHemletSkin18, &SkinHelper::BuyHemletSkin19,
        &SkinHelper::BuyHemletSkin20, &SkinHelper::BuyHemletSkin21};
    // The table must stay in skin order: skin 2 is entry 0 and skin 21 is entry 19. Other numbers
    // give nullptr, so the caller has to test the result before calling through it.
    if (skinNumber < 2 || skinNumber > kSkins) return nullptr;
    return kOps[static_cast<std::size_t>(skinNumber - 2)];
}
