#pragma once
// Pause and resume from the pause button, and the freeze of the super cut-scene. The two hold the
// run independently: the run goes on only when neither holds it, whatever order they come in.
#include "platform/engine/animator.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/ui.hpp"

#include <vector>

class InvHelper;
class GameHelper;
class MusicHelper;

class PauseScript : public eng::Component {
public:
    eng::Ref<InvHelper> _InvHelper;
    eng::Ref<GameHelper> _GameHelper;
    eng::Ref<MusicHelper> _MusicHelper;
    eng::Ref<eng::GameObject> PausePanel;
    // The run's full-screen moments (the countdown's digit, the first-run intro over the start
    // page and its hint, the cut-scene): their texts and pictures would sit over the overlay's title and button, so they
    // are not drawn while the overlay is up and are back on the resume. Their widgets go, and their
    // animations hold (the cut-scene's, on unscaled time, too), so each comes back where it stood.
    std::vector<eng::Ref<eng::GameObject>> UnderOverlay;

    void start() override;

    // Only a run under way pauses (counting down, live or frozen); on the start and game-over
    // pages the control does nothing. A second pause while paused changes nothing.
    void PauseGame();
    void ResumeGame();
    // The cut-scene's hold: no overlay, no music change.
    void FreezeGame();
    void ReFreezeGame();
    // The one way in for a player who leaves: the window lost focus, the app or the browser tab
    // went to the background. A run under way pauses with the overlay, so the player comes back to
    // it; the pause button's own rules (withheld in the first run) do not apply.
    void OnFocusLost();

    bool Paused() const { return m_paused; }
    bool Frozen() const { return m_frozen; }

private:
    // The world stands still while either the pause or the freeze holds it; letting go gives the
    // moving pieces and the backgrounds back the state they had, so a run that was counting down
    // goes on counting down with its world still.
    void holdWorld();
    void releaseWorld();
    void veil();
    void unveil();

    bool m_paused = false;
    bool m_frozen = false;
    float m_heldPauseCounter = 0;
    bool m_heldStartAnimBG = false;
    std::vector<eng::Ref<eng::Widget>> m_veiled;  // switched off by the overlay, on again at the resume
    std::vector<eng::Ref<eng::Animator>> m_heldAnimators;  // held by the overlay, let go at the resume
};
