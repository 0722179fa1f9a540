#pragma once
// Pause and resume from the pause button, and the freeze of the super cut-scene.
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

class InvHelper;
class GameHelper;
class MusicHelper;

class PauseScript : public eng::Component {
public:
    eng::Ref<InvHelper> _InvHelper;
    eng::Ref<GameHelper> _GameHelper;
    eng::Ref<MusicHelper> _MusicHelper;
    eng::Ref<eng::GameObject> PausePanel;

    void start() override;

    void PauseGame();
    void ResumeGame();
    void FreezeGame();
    void ReFreezeGame();
    // The window lost focus or the app went to the background: a live run pauses.
    void OnFocusLost();
};
