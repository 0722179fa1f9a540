/*
 * Gives derived scrollers their lookups, offset write and run check.
 */
#include "world/texture_scroller.hpp"

#include "platform/engine/scene.hpp"
#include "run/game_helper.hpp"

void TextureScroller::start() {
    _GameHelper = scene().find<GameHelper>();
    rend = gameObject().get<eng::SpriteRenderer>();
}

void TextureScroller::showOffset() {
    // Skipped while rend is empty; the offset fields keep their values.
    if (rend) rend->textureOffset = {offsetX, offsetY};
}

bool TextureScroller::runAnimates() const { return _GameHelper->StartAnimBG; }
