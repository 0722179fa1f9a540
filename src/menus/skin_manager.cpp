#include "menus/skin_manager.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "progress/inv_helper.hpp"

void SkinManager::awake() { _invHelper = scene().find<InvHelper>(); }

void SkinManager::start() {
    // A holder made by this very load may have removed itself since; the survivor serves.
    if (_invHelper->isDuplicate()) _invHelper = scene().find<InvHelper>();
    SelectSkin();
}

void SkinManager::SelectSkin() {
    const int index = static_cast<int>(_invHelper->UnlockSpriteHemlet);  // truncation, as stored
    if (index < 0 || static_cast<std::size_t>(index) >= PlayerSprites.size()) {
        // A damaged selection keeps the craft's own sprite rather than wearing nothing.
        eng::log("SkinManager: no helmet of that number; the craft keeps its sprite");
        return;
    }
    PlayerSpriteRenderer->sprite = PlayerSprites[static_cast<std::size_t>(index)];
}
