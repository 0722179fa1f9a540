#pragma once
// The run controller: the pages around a run, distance, run time and world speed, the death,
// continue and restart, the record and the death count, the super mode, the background switching
// and the in-run tutorial step.
#include <vector>

#include "platform/engine/format.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/ui.hpp"
#include "platform/services/game_context.hpp"
#include "run/page_state.hpp"

class InvHelper;
class Parallaxer;
class TapController;
class MusicHelper;
class AchivHelper;
class PauseScript;
class FirebaseAnalyticsScript;

class GameHelper : public eng::Component {
public:
    explicit GameHelper(const services::GameContext& context) : m_context(context) {}

    eng::Ref<InvHelper> _invHelper;
    eng::Ref<Parallaxer> _Parallaxer;
    eng::Ref<TapController> _TapController;
    eng::Ref<MusicHelper> _MusicHelper;
    eng::Ref<AchivHelper> _AchivHelper;
    eng::Ref<PauseScript> _PauseScript;
    eng::Ref<FirebaseAnalyticsScript> _firebaseAnalyticsScript;

    float GameSpeed = 0;
    float TimeInGame = 0;
    float DeathValue = 0;
    eng::Ref<eng::GameObject> StartPage, GameOverPage, CountdownPage;
    eng::Ref<eng::GameObject> LoadingGamePanel;
    eng::Ref<eng::GameObject> RecordPanel;
    eng::Ref<eng::GameObject> RestartButton, MenuButton, ContinueButton;
    std::vector<eng::Ref<eng::GameObject>> BG;
    eng::Ref<eng::GameObject> BonusLevel_BG, BG_Bonus_Effect, BG_Portal_Effect;
    eng::Ref<eng::GameObject> LifeImg1, LifeImg2, LifeImg3;
    eng::Ref<eng::Text> crystalText;
    bool StartAnimBG = false;
    eng::Ref<eng::Text> DistanceText;
    eng::Ref<eng::Text> DistanceRecord_Text;
    float DistanceValue = 0;
    float DistanceKF = 1;
    eng::Ref<eng::GameObject> LikePanel;
    float TopBorder = 0, BotBorder = 0, LeftBorder = 0, RightBorder = 0;
    eng::Ref<eng::GameObject> Training_Panel, Training_Arrow;
    float ContinueCount = 0;
    eng::Ref<eng::GameObject> MarnObj;
    eng::Ref<eng::GameObject> PauseButton;
    eng::Ref<eng::GameObject> SuperEffectObj, RedEffectObj, AnimeLineObj;
    float SuperCDTime = 0;
    float SuperCDConst = 100;
    float SuperCDValue = 2.5f;
    float SuperAciveTime = 8;
    float SuperAciveTimeCount = 8;
    eng::Ref<eng::Image> SuperCDImg;
    eng::Ref<eng::Text> SuperCDText;
    bool SuperBool = false;
    eng::Ref<eng::GameObject> KeltObj;
    eng::Ref<eng::GameObject> GreenBenzObj;
    bool SuperKeltBool = true, IsActiveBool = true, IsActiveBool2 = true;
    float KeltSpeed = 1;
    float MiniGoldValue = 6;
    float BigGoldValue = 10;

    // The page on screen, as SetPageState last set it (the start page at scene start).
    PageState Page() const { return m_page; }
    // True while there is a run to hold: counting down, live (frozen for the cut-scene or not), or
    // about to start by itself at the end of the first-run intro. Pause and focus loss act only then.
    bool RunUnderWay() const;

    // --- engine callbacks ---
    void start() override;  // measures the view's borders first
    void update() override;

    // --- the run ---
    void StartGame();
    void OnCountdownFinished();
    void OnPlayerDied();
    void ContinueGame();
    void ConfirmGameOver();
    void LoadingGamePanelProv();
    void OnPlayerCrystal();
    void OnPlayerCrystal_Big();
    void LifeProverka();
    void RecordPanel_Prov();
    void GoogleLike();
    void LikePanel_Close();
    void LadderUI();
    void AchievsUI();
    void MarnFalse();
    void SetPageState(PageState state);
    void World_Point();  // measures the view's borders at the run controller's depth
    void ScoreUpgradesUpdater();
    void SpeedGame_Controller();
    void ContinueButtonUpdate();
    void FirebaseTime();

    // --- tutorial ---
    void TrainingStage();
    void CatScene_Off();
    void Training_Arrow_Off();

    // --- super mode ---
    void SuperUpdater();
    void SuperActive();
    void SuperRestart();
    void KeltFalse();

    // --- backgrounds ---
    void BGchanger();
    void BG_BonusLevel();
    void BG_Bonus_Effect_Active();
    void BG_Bonus_Effect_False();
    void BG_Portal_Effect_Active();
    void BG_Portal_Effect_False();

    bool gameOver = true;

    static constexpr float kTrainingArrowSeconds = 4;
    static constexpr float kSuperGameSpeed = 2.0f;  // the top game speed: the super mode's
    static constexpr float kFlashSeconds = 0.5f;
    static constexpr int kRatePromptEvery = 7;
    static constexpr float kBonusContinueTimerPortal = 48;

private:
    void showDistance();
    void showSuperGauge();
    // The super mode's gauge, flags and effects back to a fresh run's, the scroller moving again
    // outside the bonus level; SuperRestart also sweeps the obstacles and deals a fresh pool.
    void resetSuper();
    void reportRecord();
    const services::GameContext& m_context;
    PageState m_page = PageState::Start;
    eng::NumberText m_gemText, m_distanceText, m_superGaugeText;
};
