#pragma once
// A text drawn in the world (not on a canvas): the floating gem and life texts that rise from the
// craft. The drawing backend draws it centred on its object, in sorting order with the sprites.
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace eng {

class TextRenderer : public Component {
public:
    std::string text;
    float size = 0.3f;  // cap height in world units
    Color color;
    int sortingLayer = 0;  // drawn in layer order, then by order within a layer, among the sprites
    int sortingOrder = 0;
    bool bold = false;
};

}  // namespace eng
