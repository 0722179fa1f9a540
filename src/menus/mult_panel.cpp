/*
 * Runs the main menu: it counts visits, shows the gem balance, leads the player through the
 * tutorial overlays and asks for a rating. The tutorial is a state machine over InvHelper's
 * TrainingCount. Training_Count turns a due state into a shown one, and the Training_Step handlers
 * close that overlay, store the next due state and call Training_Count again. MultPanel::start
 * must come first, since it finds the helpers and decides whether this is a new visit.
 */
#include "menus/mult_panel.hpp"

#include <cmath>

#include "platform/engine/scene.hpp"
#include "progress/firebase_analytics_script.hpp"
#include "progress/inv_helper.hpp"
#include "progress/prefs_keys.hpp"

namespace {
void setOrder(const eng::Ref<eng::GameObject>& panel, int order) {
    if (!panel) return;
    if (auto* c = panel->get<eng::Canvas>()) c->sortingOrder = order;
}
}  // namespace

void MultPanel::start() {
    _invHelper = scene().find<InvHelper>();
    _firebaseAnalyticsScript = scene().find<FirebaseAnalyticsScript>();
    MenuCounter = m_prefs.getFloat(keys::MenuCounter, MenuCounter);
    // Read and cleared at once, so the flag covers a single rebuild of the menu after a language
    // change. That rebuild does not raise the visit count.
    m_sameVisit = _invHelper->BackToSettings;
    _invHelper->BackToSettings = false;
    if (!m_sameVisit) SaveMenuCounter();
    Training_Count();
    if (m_sameVisit) setShown(SettingPanel, true);
}

void MultPanel::update() {
    showGemBalance(*crystalText, _invHelper->Gem);
}

void MultPanel::SaveMenuCounter() {
    MenuCounter += 1;
    m_prefs.setFloat(keys::MenuCounter, MenuCounter);
}

void MultPanel::storeTrainingCount() { m_prefs.setFloat(keys::TrainingCount, _invHelper->TrainingCount); }

void MultPanel::showOverlay(const eng::Ref<eng::GameObject>& panel, const eng::Ref<eng::Canvas>& button) {
    setShown(panel, true);
    setOrder(panel, kRaisedPanelOrder);
    if (button) button->sortingOrder = kRaisedButtonOrder;
}

void MultPanel::Training_Count() {
    float& state = _invHelper->TrainingCount;
    // Each test reads the state anew, so a state one test sets is not caught by a later one.
    if (state == kTutorialDone) {
        setShown(Training_Panel_2, false);
        setShown(Training_Panel_3, false);
        setShown(Training_Panel_4, false);
        setShown(Training_Panel_5, false);
    }
    // This test has to stay below the kTutorialDone one: it sets that state itself, and the other
    // order would hide the last panel as soon as it was shown.
    if (state == kLastOverlayDue) {
        showOverlay(Training_Panel_5, Training_Button_5);
        _firebaseAnalyticsScript->TutorialEnd();
        state = kTutorialDone;
        storeTrainingCount();
    }
    if (state == kThirdOverlayDue) {
        showOverlay(Training_Panel_4, Training_Button_4);
        // No test here matches the shown state, so calling this again does not raise the overlay a
        // second time.
        state = kThirdOverlayShown;
        storeTrainingCount();
    }
    // The first two overlays are not stored as shown: leaving the game while one is up brings
    // it back at the next start.
    if (state == kSecondOverlayDue) {
        showOverlay(Training_Panel_3, Training_Button_3);
        state = kSecondOverlayShown;
    }
    if (state == kFirstOverlayDue) {
        showOverlay(Training_Panel_2, Training_Button_2);
        state = kFirstOverlayShown;
    }
}

// A press that does not belong to the overlay now shown is ignored, so a button used outside the
// tutorial cannot move it on. The next state must be set before Training_Count runs: closing the
// first overlay stores kSecondOverlayDue, and that call then raises Training_Panel_3.
void MultPanel::finishOverlay(float shownState, const eng::Ref<eng::GameObject>& panel,
                              const eng::Ref<eng::Canvas>& button, float nextState) {
    if (_invHelper->TrainingCount != shownState) return;
    setOrder(panel, kRestingPanelOrder);
    if (button) button->sortingOrder = kRestingButtonOrder;
    _invHelper->TrainingCount = nextState;
    storeTrainingCount();
    setShown(panel, false);
    Training_Count();
}

void MultPanel::Training_Step_4() { finishOverlay(kFirstOverlayShown, Training_Panel_2, Training_Button_2, kSecondOverlayDue); }
void MultPanel::Training_Step_6() { finishOverlay(kSecondOverlayShown, Training_Panel_3, Training_Button_3, kThirdOverlayDue); }
void MultPanel::Training_Step_8() { finishOverlay(kThirdOverlayShown, Training_Panel_4, Training_Button_4, kLastOverlayDue); }

void MultPanel::LikeProver() {
    if (m_sameVisit) return;
    // Asks on visits whose number is a multiple of kRateEvery, until GoogleLike sets the mark.
    if (std::fmod(MenuCounter, kRateEvery) == 0 && _invHelper->LikeProverka == 0) setShown(LikePanel, true);
}

void MultPanel::GoogleLike() {
    _invHelper->LikeProverka = 1;
    m_prefs.setFloat(keys::LikeProverka, 1);
    setShown(LikePanel, false);
}

// Leaves LikeProverka at 0, so the question returns at a later multiple.
void MultPanel::LikePanel_Close() { setShown(LikePanel, false); }

void MultPanel::SettingPanelProv() { flipShown(SettingPanel); }
void MultPanel::ShopPanelProv() { flipShown(ShopPanel); }
void MultPanel::UpgradesPanelProv() { flipShown(UpgradesPanel); }
void MultPanel::OtherGamesPanelProv() { flipShown(OtherGamesPanel); }
void MultPanel::UpPanelProv() { flipShown(UpPanel); }
void MultPanel::BoxPanelProv() { flipShown(BoxPanel); }
void MultPanel::LoadingGamePanelProv() { flipShown(LoadingGamePanel); }

// The page object stays active, so its component keeps testing goals while it is not drawn.
void MultPanel::AchivCanvasTrue() {
    if (!AchivPanel) return;
    if (auto* c = AchivPanel->get<eng::Canvas>()) c->setEnabled(true);
}

void MultPanel::AchivCanvasFalse() {
    if (!AchivPanel) return;
    if (auto* c = AchivPanel->get<eng::Canvas>()) c->setEnabled(false);
}
