#pragma once
// What the floating gem and life texts share: they rise along their own up axis and are removed
// LifeTimeText seconds of game time after their start (a paused game holds them where they are).
#include <string_view>

#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/text_renderer.hpp"

class FloatingText : public eng::Component {
public:
    float TextSpeed = 0.3f;    // world units per second
    float LifeTimeText = 2;    // seconds
    eng::Ref<eng::TextRenderer> ThisText;

    void start() override;
    void update() override;
    // Shows the amount with the text's pattern, right after the text was created.
    void TextDamage(float value);
    void DeleteText();

protected:
    explicit FloatingText(std::string_view pattern) : m_pattern(pattern) {}

private:
    std::string_view m_pattern;
};
