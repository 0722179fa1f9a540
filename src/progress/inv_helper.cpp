/*
 * Keeps the player's state in one object that survives scene loads and passes sign-in,
 * achievements and scores to the game services. awake() first settles whether this holder is the
 * only one, and only then reads the identifiers and the stored fields. start() configures and
 * activates the services before signing in, then schedules the reminders.
 */
#include "progress/inv_helper.hpp"

#include "platform/engine/format.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui.hpp"
#include "progress/prefs_keys.hpp"

namespace {
constexpr float kGemSaveSeconds = 25;
constexpr double kHour = 3600;
constexpr double kReminderHours[] = {24, 75, 145};
}  // namespace

// Gem and Life from the layout are only defaults, since LoadInvHelper() replaces them when their
// keys are stored. LifeMax is not read back there.
InvHelper::InvHelper(const services::GameContext& context, Layout layout)
    : Gem(layout.Gem), Life(layout.Life), LifeMax(layout.LifeMax), m_context(context) {}

void showGemBalance(eng::Text& text, float gem) {
    if (gem >= 0) text.text = eng::formatWhole(gem);
}

// The tag search counts this holder too, so a result of 1 means it is alone. A duplicate returns
// before loading anything and still holds its starting values.
void InvHelper::awake() {
    // The holder that already lives keeps serving; a second one, made by a later scene load,
    // leaves at once so every search finds the first.
    if (scene().findAllWithTag(gameObject().tag()).size() >= 2) {
        m_duplicate = true;
        scene().destroy(gameObject());
        return;
    }
    scene().keepAcrossLoads(gameObject());
    ids = GPGSIds::fromConfig(m_context.config);
    LoadInvHelper();
}

void InvHelper::LoadInvHelper() {
    const store::PrefsStore& p = m_context.prefs;
    Gem = p.getFloat(keys::Gem, Gem);
    UnlockSpriteHemlet = p.getFloat(keys::UnlockSpriteHemlet, UnlockSpriteHemlet);
    Life = p.getFloat(keys::Life, Life);
    BezUpRegen = p.getFloat(keys::BezUpRegen, BezUpRegen);
    MagniteUp = p.getFloat(keys::MagniteUp, MagniteUp);
    ScoreUp = p.getFloat(keys::ScoreUp, ScoreUp);
    RocketUp = p.getFloat(keys::RocketUp, RocketUp);
    FirstBonus = p.getFloat(keys::FirstBonus, FirstBonus);
    TrainingCount = p.getFloat(keys::TrainingCount, TrainingCount);
    LikeProverka = p.getFloat(keys::LikeProverka, LikeProverka);
}

void InvHelper::start() {
    LikeProverka = m_context.prefs.getFloat(keys::LikeProverka, LikeProverka);
    m_context.gameServices.configure(/*requestServerAuthCode=*/true, /*forceRefresh=*/false);
    m_context.gameServices.activate();
    Login();
    // Three reminders per launch; earlier launches' reminders stay scheduled.
    for (double hours : kReminderHours) {
        services::Notification n;
        n.title = "Let's Go!";
        n.text = "Take it boy!";
        n.largeIcon = "app_icon";
        n.smallIcon = "icon_message";
        n.tint = {0, 0.6f, 1, 1};
        // The delays come to 86400, 270000 and 522000 seconds from the moment of launch.
        n.delaySeconds = hours * kHour;
        m_context.notifications.schedule(n);
    }
}

void InvHelper::Login() {
    services::GameServices& gs = m_context.gameServices;
    if (gs.isSignedIn()) return;
    // The callback keeps this Ref in place of a bare pointer so that it can test whether the
    // holder still exists.
    eng::Ref<InvHelper> self(this);
    gs.signIn([self, &gs](bool success) {
        // The answer may come after the holder has gone; nothing is retried on failure.
        if (success && self) self->authCode = gs.serverAuthCode();
    });
}

void InvHelper::GetAchiv(const std::string& id) {
    // 100.0 is a full percentage: a goal is reported once, as complete, with no partial steps.
    m_context.gameServices.reportProgress(id, 100.0, [](bool success) {
        if (success) eng::debug("achiv done");
    });
}

void InvHelper::Leaderboard(const std::string& leaderboardId, std::int64_t score) {
    m_context.gameServices.reportScore(leaderboardId, score, [](bool) {});
}

void InvHelper::SaveInvHelper() { startRoutine(InvWait()); }

// Only Gem is written here. The last line starts the next wait, so one call to SaveInvHelper()
// keeps the save repeating.
eng::Routine InvHelper::InvWait() {
    co_await waitSeconds(kGemSaveSeconds);
    m_context.prefs.setFloat(keys::Gem, Gem);
    eng::debug("SavedInv");
    SaveInvHelper();
}
