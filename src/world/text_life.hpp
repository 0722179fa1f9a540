#pragma once
// The floating life text, created at the craft when it loses a life: "- 1".
#include "world/floating_text.hpp"

class TextLife : public FloatingText {
public:
    TextLife() : FloatingText("- #") {}
};
