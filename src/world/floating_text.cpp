/*
 * Moves a text upward each frame and removes it by a delayed call set at start.
 */
#include "world/floating_text.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/format.hpp"
#include "platform/engine/scene.hpp"

void FloatingText::start() { invoke(&FloatingText::DeleteText, LifeTimeText); }

void FloatingText::update() { gameObject().translate({0, TextSpeed * time().delta(), 0}); }

// ThisText must already be set when this is called.
void FloatingText::TextDamage(float value) {
    ThisText->text = eng::formatNumber(value, m_pattern);
}

void FloatingText::DeleteText() { scene().destroy(gameObject()); }
