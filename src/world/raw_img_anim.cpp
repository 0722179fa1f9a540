/*
 * Starts the animator disabled, then copies the run controller's StartAnimBG onto it every frame.
 */
#include "world/raw_img_anim.hpp"

#include "platform/engine/scene.hpp"
#include "run/game_helper.hpp"

void RawImgAnim::start() {
    _GameHelper = scene().find<GameHelper>();
    Anim->setEnabled(false);
}

void RawImgAnim::update() {
    Anim->setEnabled(_GameHelper->StartAnimBG);
}
