#pragma once
// What the scrolling backgrounds share: the run controller, a speed and the texture offset they
// move, in texture widths, on their object's own sprite renderer (a tiled one, so it repeats).
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/sprite.hpp"

class GameHelper;

class TextureScroller : public eng::Component {
public:
    eng::Ref<GameHelper> _GameHelper;
    float Speed;
    float offsetX = 0;
    float offsetY = 0;
    eng::MaybeRef<eng::SpriteRenderer> rend;  // empty until start, which the first enabling comes before

    void start() override;

protected:
    explicit TextureScroller(float speed) : Speed(speed) {}
    void showOffset();  // puts (offsetX, offsetY) on the renderer
    bool runAnimates() const;  // the run controller's StartAnimBG
};
