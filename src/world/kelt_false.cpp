#include "world/kelt_false.hpp"

#include "platform/engine/scene.hpp"
#include "run/game_helper.hpp"

void KeltFalse::start() { _GameHelper = scene().find<GameHelper>(); }

// The cut-scene may end on the very frame its object was first shown, before this start has run.
GameHelper& KeltFalse::gameHelper() {
    if (!_GameHelper) _GameHelper = scene().find<GameHelper>();
    return *_GameHelper;
}

void KeltFalse::KeltEndAnim() { gameHelper().KeltFalse(); }

void KeltFalse::MarnEndAnim() { gameHelper().MarnFalse(); }
