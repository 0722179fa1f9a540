/*
 * Two independent holds, the pause and the freeze, share one stop of the world: the first to come
 * calls holdWorld() and the last to go calls releaseWorld(). Pausing also switches off the widgets
 * under the overlay and holds their animators, which resuming undoes; a freeze touches neither.
 * start() has to find the helpers before either hold is used.
 */
#include "run/pause_script.hpp"

#include "platform/engine/animator.hpp"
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
    if (m_paused || !_GameHelper->RunUnderWay()) return;
    setShown(PausePanel, true);
    veil();
    _MusicHelper->PauseMusic();
    _MusicHelper->PauseEffects();
    // Under a freeze the world is already held. Saving again would store the stopped values, 1 and
    // false, and the release would then bring those back.
    if (!m_frozen) holdWorld();
    m_paused = true;
}

void PauseScript::ResumeGame() {
    if (!m_paused) return;
    setShown(PausePanel, false);
    unveil();
    _MusicHelper->PlayMusic();
    _MusicHelper->ResumeEffects();
    m_paused = false;
    // Resumed during the cut-scene, the run stays frozen until the cut-scene ends.
    if (!m_frozen) releaseWorld();
}

void PauseScript::FreezeGame() {
    if (m_frozen) return;
    if (!m_paused) holdWorld();
    m_frozen = true;
}

void PauseScript::ReFreezeGame() {
    if (!m_frozen) return;
    m_frozen = false;
    // A cut-scene that ends under the pause overlay leaves the run paused.
    if (!m_paused) releaseWorld();
}

void PauseScript::OnFocusLost() { PauseGame(); }

void PauseScript::veil() {
    auto walk = [this](auto& self, eng::GameObject& o) -> void {
        for (const auto& c : o.components()) {
            // A widget that is already off is not recorded, so unveil() does not switch on
            // something that was hidden before the pause.
            if (auto* w = eng::componentAs<eng::Widget>(c.get()); w && w->enabled()) {
                w->setEnabled(false);
                m_veiled.emplace_back(w);
            }
            // The cut-scene plays on unscaled time: held, it waits for the player as the run does.
            if (auto* a = eng::componentAs<eng::Animator>(c.get()); a && !a->held) {
                a->held = true;
                m_heldAnimators.emplace_back(a);
            }
        }
        for (eng::GameObject* child : o.children()) self(self, *child);
    };
    for (const auto& root : UnderOverlay)
        if (root) walk(walk, *root);
}

void PauseScript::unveil() {
    for (const auto& w : m_veiled)
        if (w) w->setEnabled(true);
    m_veiled.clear();
    for (const auto& a : m_heldAnimators)
        if (a) a->held = false;
    m_heldAnimators.clear();
}

void PauseScript::holdWorld() {
    // Both values are saved before they are overwritten below. The time scale is not saved:
    // releaseWorld() sets it to 1.
    m_heldPauseCounter = _InvHelper->PauseCounter;
    m_heldStartAnimBG = _GameHelper->StartAnimBG;
    time().setTimeScale(0);
    _InvHelper->PauseCounter = 1;
    _GameHelper->StartAnimBG = false;
}

void PauseScript::releaseWorld() {
    time().setTimeScale(1);
    _InvHelper->PauseCounter = m_heldPauseCounter;
    _GameHelper->StartAnimBG = m_heldStartAnimBG;
}
