#pragma once
// The floating gem text, created at the craft when a crystal is collected: "+ 6", "+ 10".
#include "world/floating_text.hpp"

class TextGold : public FloatingText {
public:
    TextGold() : FloatingText("+ #") {}
};
