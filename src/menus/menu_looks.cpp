/*
 * Each component reads its source every frame and writes the result to the screen, so nothing has
 * to notify it of a change. The scene must hold an InvHelper for the gem balance and the craft.
 */
#include "menus/menu_looks.hpp"

#include <cmath>

#include "content/art.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/inv_helper.hpp"

void SwitchLook::update() {
    if (Switch && Icon) Icon->sprite = Switch->isOn() ? IconOn : IconOff;
}

void FieldLook::update() {
    if (Field && Hint) Hint->gameObject().setActive(Field->text.empty() && !Field->focused());
}

void GemBalanceText::start() { _invHelper = scene().find<InvHelper>(); }

void GemBalanceText::update() {
    showGemBalance(*Shown, _invHelper->Gem);
}

void CraftPreview::start() { _invHelper = scene().find<InvHelper>(); }

void CraftPreview::update() {
    // An index out of range keeps the last sprite.
    const int skin = static_cast<int>(_invHelper->UnlockSpriteHemlet);
    if (skin != m_worn && skin >= 0 && skin < content::kSkinCount) {
        Shown->sprite = content::saucerSprite(skin);
        m_worn = skin;
    }
    constexpr float kBobPixels = 14;
    constexpr float kBobPerSecond = 0.5f;
    // Unscaled time keeps the craft bobbing when the time scale is zero.
    m_phase = std::fmod(m_phase + time().unscaledDelta() * kBobPerSecond, 1.0f);
    // Starts from Rest each frame, so offsets do not add up.
    eng::Rect r = Rest;
    r.y += kBobPixels * std::sin(m_phase * 6.2831853f);
    Shown->gameObject().setRect(r);
}

void SavingWarning::update() {
    const bool failing = m_prefs.failsToSave();
    if (Warning && Warning->activeSelf() != failing) Warning->setActive(failing);
}
