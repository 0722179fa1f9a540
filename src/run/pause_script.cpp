#include "run/pause_script.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "progress/inv_helper.hpp"
#include "run/game_helper.hpp"
#include "world/music_helper.hpp"

void PauseScript::start() {
    _InvHelper = scene().find<InvHelper>();
    _GameHelper = scene().find<GameHelper>();
    _MusicHelper = scene().find<MusicHelper>();
}

void PauseScript::PauseGame() {
    if (PausePanel) PausePanel->show();
    time().setTimeScale(0);
    _InvHelper->PauseCounter = 1;
    _MusicHelper->PauseMusic();
    _GameHelper->StartAnimBG = false;
}

void PauseScript::ResumeGame() {
    if (PausePanel) PausePanel->hide();
    time().setTimeScale(1);
    _InvHelper->PauseCounter = 0;
    _MusicHelper->PlayMusic();
    _GameHelper->StartAnimBG = true;
}

void PauseScript::FreezeGame() {
    time().setTimeScale(0);
    _InvHelper->PauseCounter = 1;
    _GameHelper->StartAnimBG = false;
}

void PauseScript::ReFreezeGame() {
    time().setTimeScale(1);
    _InvHelper->PauseCounter = 0;
    _GameHelper->StartAnimBG = true;
}

void PauseScript::OnFocusLost() {
    // Only a live, unfrozen run pauses; the pause button's own rules (withheld in the first run)
    // do not apply, because leaving the app must never cost the player the run.
    if (!_GameHelper || _GameHelper->gameOver || time().timeScale() == 0) return;
    PauseGame();
}
