#pragma once
// The menu hub: opens and closes its pages, shows the gem balance, counts its starts to offer the
// rate panel now and then, and leads a new player through the menu tutorial's four overlays.
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/ui.hpp"
#include "platform/store/prefs_store.hpp"

class InvHelper;
class FirebaseAnalyticsScript;

class MultPanel : public eng::Component {
public:
    // Tutorial states of the menu half (the run's tutorial stores 3 when it ends).
    static constexpr float kFirstOverlayDue = 3;
    static constexpr float kFirstOverlayShown = 4;  // memory only
    static constexpr float kSecondOverlayDue = 5;
    static constexpr float kSecondOverlayShown = 6;  // memory only
    static constexpr float kThirdOverlayDue = 7;
    static constexpr float kThirdOverlayShown = 8;
    static constexpr float kLastOverlayDue = 9;
    static constexpr float kTutorialDone = 10;
    static constexpr float kRateEvery = 7;  // hub starts between offers of the rate panel
    static constexpr int kRaisedPanelOrder = 2;
    static constexpr int kRaisedButtonOrder = 3;
    static constexpr int kRestingPanelOrder = 0;
    static constexpr int kRestingButtonOrder = 1;

    explicit MultPanel(store::PrefsStore& prefs) : m_prefs(prefs) {}

    eng::Ref<InvHelper> _invHelper;
    eng::Ref<FirebaseAnalyticsScript> _firebaseAnalyticsScript;
    eng::Ref<eng::GameObject> AchivPanel;
    eng::Ref<eng::GameObject> SettingPanel;
    eng::Ref<eng::GameObject> ShopPanel, UpgradesPanel;
    eng::Ref<eng::GameObject> OtherGamesPanel;
    eng::Ref<eng::GameObject> LikePanel;
    eng::Ref<eng::GameObject> BoxPanel;
    eng::Ref<eng::GameObject> UpPanel;
    eng::Ref<eng::GameObject> LoadingGamePanel;
    eng::Ref<eng::GameObject> Training_Panel_2, Training_Panel_3, Training_Panel_4, Training_Panel_5;
    eng::Ref<eng::Canvas> Training_Button_2, Training_Button_3, Training_Button_4, Training_Button_5;
    eng::Ref<eng::Text> crystalText;
    float MenuCounter = 0;

    void start() override;
    void update() override;  // the gem balance

    void SaveMenuCounter();
    void Training_Count();
    void Training_Step_4();
    void Training_Step_6();
    void Training_Step_8();
    void LikeProver();
    void GoogleLike();
    void LikePanel_Close();
    void SettingPanelProv();
    void ShopPanelProv();
    void UpgradesPanelProv();
    void OtherGamesPanelProv();
    void UpPanelProv();
    void BoxPanelProv();
    void LoadingGamePanelProv();
    void AchivCanvasTrue();
    void AchivCanvasFalse();

private:
    // Raises an overlay above the hub and its highlighted button above the overlay.
    void showOverlay(const eng::Ref<eng::GameObject>& panel, const eng::Ref<eng::Canvas>& button);
    void finishOverlay(float shownState, const eng::Ref<eng::GameObject>& panel, const eng::Ref<eng::Canvas>& button,
                       float nextState);
    void storeTrainingCount();
    store::PrefsStore& m_prefs;
    // Built anew for a language chosen on the settings page: the same visit of the hub goes on,
    // neither counted as a start nor offered the rate panel again.
    bool m_sameVisit = false;
};
