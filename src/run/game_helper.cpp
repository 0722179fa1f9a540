/*
 * Drives a run through page states and a per-frame update that gameOver gates. StartGame and
 * ContinueGame show the countdown page, OnCountdownFinished clears gameOver, and OnPlayerDied sets
 * it again, saves the results and shows the game-over page. From there ContinueGame keeps distance
 * and time, while ConfirmGameOver zeroes both and returns to the start page. During a live run,
 * update advances distance, world speed and the super gauge; a full gauge leads through a
 * cut-scene into a timed phase, and resetSuper then empties it. start has to run first, because
 * the other methods work through the references it finds.
 */
#include "run/game_helper.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.hpp"
#include "platform/engine/check.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/format.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"
#include "progress/achiv_helper.hpp"
#include "progress/firebase_analytics_script.hpp"
#include "progress/inv_helper.hpp"
#include "progress/prefs_keys.hpp"
#include "run/pause_script.hpp"
#include "run/tap_controller.hpp"
#include "world/music_helper.hpp"
#include "world/parallaxer.hpp"

// --- engine callbacks ----------------------------------------------------------------------------

void GameHelper::World_Point() {
    const eng::GameObject* camObj = scene().findWithTag("MainCamera");
    const eng::Camera* cam = camObj ? camObj->get<eng::Camera>() : nullptr;
    ENG_CHECK(cam, "GameHelper measures the view's borders from the scene's camera, tagged MainCamera");
    // The borders are valid for the plane at this depth only; under a perspective camera a nearer
    // or farther plane has other edges. Viewport (0,0) is the bottom-left corner and (1,1) the
    // top-right.
    const float depth = gameObject().position().z - camObj->position().z;
    BotBorder = cam->viewportToWorld({0, 0}, depth).y;
    RightBorder = cam->viewportToWorld({1, 0}, depth).x;
    TopBorder = cam->viewportToWorld({1, 1}, depth).y;
    LeftBorder = cam->viewportToWorld({0, 0}, depth).x;
}

void GameHelper::start() {
    World_Point();
    _invHelper = scene().find<InvHelper>();
    _Parallaxer = scene().find<Parallaxer>();
    _TapController = scene().find<TapController>();
    _MusicHelper = scene().find<MusicHelper>();
    _AchivHelper = scene().find<AchivHelper>();
    _PauseScript = scene().find<PauseScript>();
    _firebaseAnalyticsScript = scene().find<FirebaseAnalyticsScript>();

    // The field's own value is the fallback, so a profile without the key keeps the count it
    // already has.
    DeathValue = m_context.prefs.getFloat(keys::DeathValue, DeathValue);
    DistanceValue = 0;
    TimeInGame = 0;
    BGchanger();
    TrainingStage();
    // LifeInGame is the run's working copy of Life. It is filled before LifeProverka, which draws
    // the icons from it.
    _invHelper->LifeInGame = _invHelper->Life;
    LifeProverka();
    _TapController->Benzine = TapController::kFullTank;
    ScoreUpgradesUpdater();
    resetSuper();  // the scroller deals its pool at its own start
}

void GameHelper::update() {
    // Drawn ahead of the gameOver test, so the gem count also stays current on the start and
    // game-over pages.
    if (crystalText) m_gemText.show(crystalText->text, _invHelper->Gem, "0");
    if (gameOver) return;
    // Distance grows with DistanceKF and time alone; GameSpeed does not enter. With a multiplier
    // of 4, ten seconds add 40.
    DistanceValue += DistanceKF * time().delta();
    TimeInGame += time().delta();
    showDistance();
    SpeedGame_Controller();
    // The updater runs before SuperActive, so the frame that fills the gauge also opens the
    // cut-scene. The speed was already chosen above and turns to the super speed a frame later.
    SuperUpdater();
    SuperActive();
}

void GameHelper::showDistance() {
    if (!DistanceText) return;
    m_distanceText.show(DistanceText->text, DistanceValue, eng::distancePattern(DistanceValue));
}

// --- world speed and upgrades --------------------------------------------------------------------

void GameHelper::SpeedGame_Controller() {
    // Super mode overrides the time steps without altering TimeInGame, so the frame after it ends
    // picks the step for the time reached: at 50 s that is 1.5.
    if (SuperBool) {
        GameSpeed = kSuperGameSpeed;
        return;
    }
    const float t = TimeInGame;
    // The limits are exclusive: at exactly 15 s the speed is already 1.3.
    if (t < 15) GameSpeed = 1.2f;
    else if (t < 30) GameSpeed = 1.3f;
    else if (t < 45) GameSpeed = 1.4f;
    else if (t < 80) GameSpeed = 1.5f;
    else if (t < 120) GameSpeed = 1.7f;  // from 1.5 straight to 1.7
    else GameSpeed = 1.8f;
}

void GameHelper::ScoreUpgradesUpdater() {
    // Only the whole levels 1 to 7 raise the multiplier, to level plus one, so level 3 gives 4.
    // Any other value keeps the 1 set here.
    DistanceKF = 1;
    const float level = _invHelper->ScoreUp;
    for (int l = 1; l <= 7; ++l)
        if (level == static_cast<float>(l)) DistanceKF = level + 1;
}

void GameHelper::LifeProverka() {
    // The icons do not follow LifeInGame by themselves, so this has to be called after a change to
    // it. A value other than 0, 1, 2 or 3 leaves them as they were.
    const float lives = _invHelper->LifeInGame;
    if (lives == 0) {
        setShown(LifeImg1, false), setShown(LifeImg2, false), setShown(LifeImg3, false);
    } else if (lives == 1) {
        setShown(LifeImg1, true), setShown(LifeImg2, false), setShown(LifeImg3, false);
    } else if (lives == 2) {
        setShown(LifeImg1, true), setShown(LifeImg2, true), setShown(LifeImg3, false);
    } else if (lives == 3) {
        setShown(LifeImg1, true), setShown(LifeImg2, true), setShown(LifeImg3, true);
    }
}

// --- pages and the run ---------------------------------------------------------------------------

bool GameHelper::RunUnderWay() const {
    if (m_page == PageState::Countdown || m_page == PageState::None) return true;
    return m_page == PageState::Start && Training_Panel && Training_Panel->activeSelf();
}

void GameHelper::SetPageState(PageState state) {
    // Each case sets all three pages, so the result does not depend on the page shown before. An
    // unknown value returns before m_page and the pause button are touched.
    switch (state) {
        case PageState::None: setShown(StartPage, false), setShown(GameOverPage, false), setShown(CountdownPage, false); break;
        case PageState::Start: setShown(StartPage, true), setShown(GameOverPage, false), setShown(CountdownPage, false); break;
        case PageState::GameOver: setShown(StartPage, false), setShown(GameOverPage, true), setShown(CountdownPage, false); break;
        case PageState::Countdown: setShown(StartPage, false), setShown(GameOverPage, false), setShown(CountdownPage, true); break;
        default: return;  // any other value changes nothing
    }
    m_page = state;
    // The pause button is offered where it pauses: greyed on the start and game-over pages, where
    // the run is not under way. (The first run withholds it altogether, in TrainingStage.)
    if (PauseButton)
        if (auto* b = PauseButton->get<eng::Button>()) b->interactable = state == PageState::Countdown || state == PageState::None;
}

void GameHelper::StartGame() {
    _MusicHelper->EffectStart();
    SetPageState(PageState::Countdown);
    _Parallaxer->TimerPortal = 0;
    _Parallaxer->TimerBonusPortal = 0;
    // In the first run this call moves the tutorial from stage 1 to 2, which shows the arrow.
    TrainingStage();
}

void GameHelper::OnCountdownFinished() {
    SetPageState(PageState::None);
    _TapController->OnGameStarted();
    _invHelper->PauseCounter = 0;
    StartAnimBG = true;
    _TapController->RocketBool = true;
    // This opens the gate in update: until now neither distance, run time nor the super gauge has
    // moved, so the countdown costs the player nothing.
    gameOver = false;
}

void GameHelper::OnPlayerDied() {
    gameOver = true;
    // Hides the continue button if this run has already been continued, before the game-over page
    // appears.
    ContinueButtonUpdate();
    const float record = m_context.prefs.getFloat(keys::Distance);
    // Only a strictly longer distance counts. A continued run keeps its distance, so dying at 120
    // and again at 150 can set the record twice, the second time with the full 150.
    if (record < DistanceValue) {
        m_context.prefs.setFloat(keys::Distance, DistanceValue);
        _AchivHelper->AchivDist = DistanceValue;
        m_context.prefs.setFloat(keys::AchivDist, DistanceValue);
        reportRecord();
    }
    StartAnimBG = false;
    // An enemy still beyond the edge stays frozen there; its warning goes with the run.
    setShown(_Parallaxer->Alert_Obj, false);
    // Deaths are counted, not runs: a run that is continued and lost again adds two.
    DeathValue += 1;
    m_context.prefs.setFloat(keys::DeathValue, DeathValue);
    // The rating panel comes up at deaths 7, 14, 21 and so on, for as long as LikeProverka is 0.
    if (std::fmod(DeathValue, static_cast<float>(kRatePromptEvery)) == 0 && _invHelper->LikeProverka == 0)
        setShown(LikePanel, true);
    SetPageState(PageState::GameOver);
    // At the first run's death this moves the tutorial from stage 2 to 3 and leaves the menu
    // button as the way on, with restart and continue hidden.
    TrainingStage();
    _TapController->RocketRestart();
    // TimeInGame carries over a continue, so the second death of a run reports the total time, not
    // the time since the continue.
    FirebaseTime();
    _invHelper->PauseCounter = 1;
}

void GameHelper::reportRecord() {
    // The services' leaderboard shows the best distance, in hundredths so two decimals survive.
    const auto score = static_cast<std::int64_t>(std::llround(static_cast<double>(DistanceValue) * 100.0));
    // A distance of 123.45 is submitted as 12345. The multiplication is done in double, so it adds
    // no float rounding of its own.
    _invHelper->Leaderboard(_invHelper->ids.leaderboard_distance, score);
}

void GameHelper::ContinueButtonUpdate() {
    if (ContinueCount == 1) setShown(ContinueButton, false);
}

void GameHelper::FirebaseTime() {
    const float t = TimeInGame;
    // The upper limits are inclusive: exactly 15 s falls in the first band and exactly 50 s in the
    // second.
    if (t <= 15) {
        _firebaseAnalyticsScript->InGameTime0to15();
        eng::debug("<= 15");
    } else if (t <= 50) {
        _firebaseAnalyticsScript->InGameTime15to50();
        eng::debug("<= 50");
    } else if (t <= 110) {
        _firebaseAnalyticsScript->InGameTime50to110();
        eng::debug("<= 110");
    } else if (t <= 500) {
        _firebaseAnalyticsScript->InGameTime110to500();
        eng::debug("> 110");
    } else {
        _firebaseAnalyticsScript->InGameTime500plus();
        eng::debug("> 500");
    }
}

// DistanceValue and TimeInGame are left alone on purpose of the continue: a player who died at 90
// s resumes at speed 1.7, not at the opening 1.2.
void GameHelper::ContinueGame() {
    _TapController->OnGameOverConfirmed();
    _TapController->Benzine = TapController::kFullTank;
    _Parallaxer->OnGameOverConfirmed();
    setShown(MarnObj, true);
    SetPageState(PageState::Countdown);
    // Inside the bonus level the exit portal comes 2 s into the resumed run (portal period 50 s).
    _Parallaxer->TimerPortal = _MusicHelper->Bonus_Level ? kBonusContinueTimerPortal : 0;
    _Parallaxer->TimerBonusPortal = 0;
    _MusicHelper->EffectStart();
    // A continue grants a single life, whatever the stored Life is; LifeProverka then redraws the
    // icons to match.
    _invHelper->LifeInGame = 1;
    LifeProverka();
    TrainingStage();
    resetSuper();  // the pool was dealt afresh above
    // Read at the next death, where ContinueButtonUpdate hides the button; ConfirmGameOver sets it
    // back to 0.
    ContinueCount = 1;
}

void GameHelper::ConfirmGameOver() {
    _TapController->OnGameOverConfirmed();
    _TapController->Benzine = TapController::kFullTank;
    _Parallaxer->OnGameOverConfirmed();
    _Parallaxer->TimerPortal = 0;
    _Parallaxer->TimerBonusPortal = 0;
    _invHelper->LifeInGame = _invHelper->Life;
    LifeProverka();
    // A flash still under way belongs to the run that ended: it must not finish into the new one.
    cancelInvoke(&GameHelper::BG_Bonus_Effect_False);
    cancelInvoke(&GameHelper::BG_Portal_Effect_False);
    setShown(BG_Bonus_Effect, false);
    setShown(BG_Portal_Effect, false);
    // Runs after the flashes are cancelled and hidden, so no pending call can replace the
    // background picked here. It also hides the bonus level's background.
    BGchanger();
    SetPageState(PageState::Start);
    _MusicHelper->Music_Bonus_False();
    if (_MusicHelper->Effect_Die) _MusicHelper->Effect_Die->stop();
    // Every run may be continued once: the new run offers the continue again at its first death.
    ContinueCount = 0;
    setShown(ContinueButton, true);
    DistanceValue = 0;
    TimeInGame = 0;
    // update returns early while gameOver is set, so the zero has to be drawn here.
    showDistance();
    resetSuper();  // the pool was dealt afresh above
}

void GameHelper::LoadingGamePanelProv() {
    flipShown(LoadingGamePanel);
}

void GameHelper::OnPlayerCrystal() {
    // The total is saved at each pickup, so gems survive a run that is never finished. The text on
    // screen follows in update.
    _invHelper->Gem += MiniGoldValue;
    m_context.prefs.setFloat(keys::Gem, _invHelper->Gem);
}

void GameHelper::OnPlayerCrystal_Big() {
    _invHelper->Gem += BigGoldValue;
    m_context.prefs.setFloat(keys::Gem, _invHelper->Gem);
}

void GameHelper::RecordPanel_Prov() {
    // Before the first death there is no record to show, so the panel stays hidden.
    if (DeathValue <= 0) {
        setShown(RecordPanel, false);
        return;
    }
    setShown(RecordPanel, true);
    if (DistanceRecord_Text)
        DistanceRecord_Text->text = m_context.localization.text("Game.Highscore") +
                                    eng::formatDistance(m_context.prefs.getFloat(keys::Distance));
}

void GameHelper::GoogleLike() {
    // The flag is set in memory as well as in the prefs, because OnPlayerDied tests the memory
    // copy when it decides on the prompt.
    _invHelper->LikeProverka = 1;
    m_context.prefs.setFloat(keys::LikeProverka, 1);
    setShown(LikePanel, false);
    m_context.browser.open(m_context.config.urls.storePage);
}

// Closing leaves LikeProverka at 0, so a panel dismissed at death 7 returns at death 14.
void GameHelper::LikePanel_Close() { setShown(LikePanel, false); }

void GameHelper::LadderUI() { m_context.gameServices.showLeaderboardUI(); }
void GameHelper::AchievsUI() { m_context.gameServices.showAchievementsUI(); }

void GameHelper::MarnFalse() { setShown(MarnObj, false); }

// --- in-run tutorial -----------------------------------------------------------------------------

void GameHelper::TrainingStage() {
    // Each test reads the value the one before left, so one call moves at most one stage on.
    InvHelper& inv = *_invHelper;
    // A new player goes from 0 to 1 in start, from 1 to 2 in StartGame and from 2 to 3 at the
    // first death. From 3 on, none of the tests match and the call does nothing.
    if (inv.TrainingCount == 2) {
        inv.TrainingCount = 3;
        // Only stage 3 is saved here; stages 1 and 2 live in memory.
        m_context.prefs.setFloat(keys::TrainingCount, 3);
        setShown(RestartButton, false);
        setShown(ContinueButton, false);
        setShown(MenuButton, true);
        return;
    }
    if (inv.TrainingCount == 1) {
        setShown(Training_Arrow, true);
        invoke(&GameHelper::Training_Arrow_Off, kTrainingArrowSeconds);
        setShown(PauseButton, false);
        inv.TrainingCount = 2;
        return;
    }
    if (inv.TrainingCount == 0) {
        // The pause is withheld from the intro on: the intro is no run a player would stop, and
        // its cover would leave the button showing through dimmed and dead. Leaving the window
        // still holds the intro, so the run does not begin while the player is away.
        setShown(Training_Panel, true);
        setShown(PauseButton, false);
        inv.TrainingCount = 1;
    }
}

void GameHelper::Training_Arrow_Off() { setShown(Training_Arrow, false); }

void GameHelper::CatScene_Off() {
    setShown(Training_Panel, false);
    StartGame();
}

// --- super mode ----------------------------------------------------------------------------------

void GameHelper::SuperUpdater() {
    // The gauge charges by 2.5 a second towards 100, so it fills in 40 s of play. It stands still
    // during super mode and in the bonus level.
    if (SuperCDTime < SuperCDConst && !SuperBool && !_MusicHelper->Bonus_Level) {
        const float dt = time().delta();
        SuperCDTime += SuperCDValue * dt;
        showSuperGauge();
        // The filling frame adds a frame's gain past the top: the bar and the text stop at full.
        if (SuperCDImg) SuperCDImg->fillAmount = std::min(1.0f, SuperCDImg->fillAmount + SuperCDValue / SuperCDConst * dt);
    }
    if (SuperCDTime >= SuperCDConst) SuperBool = true;
}

void GameHelper::SuperActive() {
    if (!SuperBool) return;
    // The phase has two parts. While SuperKeltBool is true the cut-scene holds the run, and
    // KeltFalse ends that; after it SuperAciveTime counts down. IsActiveBool and IsActiveBool2
    // make each part's opening steps run once instead of every frame.
    if (SuperKeltBool) {
        if (IsActiveBool) {
            setShown(KeltObj, true);
            _MusicHelper->EffectKelt();
            _PauseScript->FreezeGame();
            IsActiveBool = false;
        }
        return;  // the run waits for the cut-scene
    }
    // A cut-scene that ended under the pause overlay starts its phase when the player resumes.
    if (_PauseScript->Paused()) return;
    // Counting starts only after the cut-scene, so its length takes nothing from the phase's 8 s.
    SuperAciveTime -= time().delta();
    if (IsActiveBool2) {
        _Parallaxer->KeltRestarter();
        _Parallaxer->Shifter = false;
        KeltSpeed = 30;
        setShown(SuperEffectObj, true);
        setShown(RedEffectObj, true);
        setShown(AnimeLineObj, true);
        setShown(GreenBenzObj, true);
        _TapController->OnGameOverConfirmed();
        IsActiveBool2 = false;
    }
    if (SuperAciveTime <= 0) SuperRestart();
}

void GameHelper::KeltFalse() {
    setShown(KeltObj, false);
    // Without this SuperActive would keep returning early and the timed phase would never begin.
    SuperKeltBool = false;
    _PauseScript->ReFreezeGame();
}

void GameHelper::showSuperGauge() {
    // The last charging frame can pass the top, for example 99.98 plus 0.04, so the text is capped
    // at 100.
    const float shown = std::min(SuperCDTime, SuperCDConst);
    if (SuperCDText) m_superGaugeText.show(SuperCDText->text, shown, shown < 1 ? "0" : "#", "%");
}

void GameHelper::SuperRestart() {
    if (!_MusicHelper->Bonus_Level) _Parallaxer->KeltRestarterEnd();
    // Clears SuperBool, so SuperActive returns at its first test in the next frame and this end
    // runs once per phase.
    resetSuper();
}

void GameHelper::resetSuper() {
    SuperBool = false;
    if (!_MusicHelper->Bonus_Level) _Parallaxer->Shifter = true;
    // Has to be emptied together with SuperBool: with a full gauge left over, SuperUpdater would
    // switch super mode on again in the next live frame.
    SuperCDTime = 0;
    KeltSpeed = 1;
    if (SuperCDImg) SuperCDImg->fillAmount = 0;
    showSuperGauge();  // the text empties with the bar, not at the next charging frame
    SuperAciveTime = SuperAciveTimeCount;
    setShown(SuperEffectObj, false);
    setShown(RedEffectObj, false);
    setShown(AnimeLineObj, false);
    setShown(GreenBenzObj, false);
    // The three flags are re-armed together. With IsActiveBool left false, the next phase would
    // wait on SuperKeltBool for a cut-scene that was never shown.
    SuperKeltBool = true;
    IsActiveBool = true;
    IsActiveBool2 = true;
}

// --- backgrounds ---------------------------------------------------------------------------------

void GameHelper::BGchanger() {
    setShown(BonusLevel_BG, false);
    for (auto& bg : BG) setShown(bg, false);
    // An empty list has no index to draw, so the method stops with everything hidden.
    if (BG.empty()) return;
    setShown(BG[static_cast<std::size_t>(random().intRange(0, static_cast<int>(BG.size())))], true);
}

void GameHelper::BG_BonusLevel() {
    for (auto& bg : BG) setShown(bg, false);
    setShown(BonusLevel_BG, true);
}

void GameHelper::BG_Bonus_Effect_Active() {
    for (auto& bg : BG) setShown(bg, false);
    setShown(BG_Bonus_Effect, true);
    // The flash covers the change of scenery: the ordinary backgrounds are already off, and half a
    // second later the delayed call hides the flash and shows the bonus level's background.
    invoke(&GameHelper::BG_Bonus_Effect_False, kFlashSeconds);
}

void GameHelper::BG_Bonus_Effect_False() {
    setShown(BG_Bonus_Effect, false);
    BG_BonusLevel();
}

void GameHelper::BG_Portal_Effect_Active() {
    // The way back out of the bonus level, so its background goes as well; after the flash
    // BGchanger draws an ordinary one at random, not necessarily the one shown before.
    setShown(BonusLevel_BG, false);
    for (auto& bg : BG) setShown(bg, false);
    setShown(BG_Portal_Effect, true);
    invoke(&GameHelper::BG_Portal_Effect_False, kFlashSeconds);
}

void GameHelper::BG_Portal_Effect_False() {
    setShown(BG_Portal_Effect, false);
    BGchanger();
}
