#pragma once
// What the game's behaviours may reach outside the engine: saved progress and the outside
// services. The app owns them and they outlive every scene; scene builders hand this to the
// behaviours they create.
#include "platform/services/services.hpp"
#include "platform/store/prefs_store.hpp"

namespace services {

struct GameConfig;

struct GameContext {
    store::PrefsStore& prefs;
    GameServices& gameServices;
    Analytics& analytics;
    NotificationScheduler& notifications;
    Localization& localization;
    Browser& browser;
    Clock& clock;
    const GameConfig& config;
};

}  // namespace services
