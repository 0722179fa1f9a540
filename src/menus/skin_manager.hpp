#pragma once
// Puts the selected helmet on the craft when it starts; a selection made in the menu shows from
// the next run on.
#include <vector>

#include "platform/engine/ref.hpp"
#include "platform/engine/sprite.hpp"

class InvHelper;

class SkinManager : public eng::Component {
public:
    eng::Ref<InvHelper> _invHelper;
    eng::Ref<eng::SpriteRenderer> PlayerSpriteRenderer;
    std::vector<eng::SpritePtr> PlayerSprites;  // by skin index, 0 … 20

    void awake() override;
    void start() override;

    void SelectSkin();
};
