#include "progress/inv_helper.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "progress/prefs_keys.hpp"

namespace {
constexpr float kGemSaveSeconds = 25;
constexpr double kHour = 3600;
constexpr double kReminderHours[] = {24, 75, 145};
}  // namespace

InvHelper::InvHelper(const services::GameContext& context, Layout layout)
    : Gem(layout.Gem), Life(layout.Life), LifeMax(layout.LifeMax), m_context(context) {}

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
    auto load = [&](std::string_view key, float& field) {
        if (p.hasKey(key)) field = p.getFloat(key);
    };
    load(keys::Gem, Gem);
    load(keys::UnlockSpriteHemlet, UnlockSpriteHemlet);
    load(keys::Life, Life);
    load(keys::BezUpRegen, BezUpRegen);
    load(keys::MagniteUp, MagniteUp);
    load(keys::ScoreUp, ScoreUp);
    load(keys::RocketUp, RocketUp);
    load(keys::FirstBonus, FirstBonus);
    load(keys::TrainingCount, TrainingCount);
    load(keys::LikeProverka, LikeProverka);
}

void InvHelper::start() {
    if (m_context.prefs.hasKey(keys::LikeProverka)) LikeProverka = m_context.prefs.getFloat(keys::LikeProverka);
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
        n.delaySeconds = hours * kHour;
        m_context.notifications.schedule(n);
    }
}

void InvHelper::Login() {
    services::GameServices& gs = m_context.gameServices;
    if (gs.isSignedIn()) return;
    eng::Ref<InvHelper> self(this);
    gs.signIn([self, &gs](bool success) {
        // The answer may come after the holder has gone; nothing is retried on failure.
        if (success && self) self->authCode = gs.serverAuthCode();
    });
}

void InvHelper::GetAchiv(const std::string& id) {
    m_context.gameServices.reportProgress(id, 100.0, [](bool success) {
        if (success) eng::log("achiv done");
    });
}

void InvHelper::Leaderboard(const std::string& leaderboardId, std::int64_t score) {
    m_context.gameServices.reportScore(leaderboardId, score, [](bool) {});
}

void InvHelper::SaveInvHelper() { startRoutine(InvWait()); }

eng::Routine InvHelper::InvWait() {
    co_await waitSeconds(kGemSaveSeconds);
    m_context.prefs.setFloat(keys::Gem, Gem);
    eng::log("SavedInv");
    SaveInvHelper();
}
