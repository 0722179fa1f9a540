#include "menus/menu_looks.hpp"

#include <cmath>

#include "content/art.hpp"
#include "platform/engine/format.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "progress/inv_helper.hpp"

void SwitchLook::update() {
    if (!Switch) return;
    const bool on = Switch->isOn();
    if (Knob) {
        eng::Rect r = Knob->rect();
        r.x = on ? OnX : OffX;
        Knob->setRect(r);
    }
    if (Track) Track->color = on ? OnColor : OffColor;
    if (Icon) Icon->sprite = on ? IconOn : IconOff;
}

void FieldLook::update() {
    if (!Field || !Shown) return;
    const bool empty = Field->text.empty();
    // The caret blinks twice a second on unscaled time, so it blinks in a frozen game too.
    const bool caret = Field->focused() && std::fmod(time().realtime(), 1.0) < 0.5;
    if (empty && !Field->focused()) {
        Shown->text = Hint;
        Shown->color = HintColor;
        return;
    }
    Shown->text = Field->text + (caret ? "|" : "");
    Shown->color = TextColor;
}

void GemBalanceText::start() { _invHelper = scene().find<InvHelper>(); }

void GemBalanceText::update() {
    if (!_invHelper || !Shown) return;
    const float gem = _invHelper->Gem;
    if (gem == 0) Shown->text = "0";
    if (gem > 0) Shown->text = eng::formatNumber(gem, "#");
}

void CraftPreview::start() { _invHelper = scene().find<InvHelper>(); }

void CraftPreview::update() {
    if (!_invHelper || !Shown) return;
    const int skin = static_cast<int>(_invHelper->UnlockSpriteHemlet);
    if (skin != m_worn && skin >= 0 && skin < content::kSkinCount) {
        Shown->sprite = content::saucerSprite(skin);
        m_worn = skin;
    }
    constexpr float kBobPixels = 14;
    constexpr float kBobPerSecond = 0.5f;
    m_phase = std::fmod(m_phase + time().unscaledDelta() * kBobPerSecond, 1.0f);
    eng::Rect r = Rest;
    r.y += kBobPixels * std::sin(m_phase * 6.2831853f);
    Shown->gameObject().setRect(r);
}

void InteractableTint::add(eng::Button& button) {
    Controls.push_back({&button, button.gameObject().get<eng::Image>()});
}

void InteractableTint::update() {
    for (const Entry& e : Controls)
        if (e.button && e.image) e.image->color = e.button->interactable ? Enabled : Disabled;
}
