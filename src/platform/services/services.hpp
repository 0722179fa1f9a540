#pragma once
// The outside services the game talks to, as small interfaces. Their local implementations live
// beside this header; on a phone the same interfaces would be served by the platform's SDKs.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.hpp"

namespace services {

// Google Play Games services as the game uses them. Result handlers run later on the main thread
// (from pump()), never inside the call that started the request.
class GameServices {
public:
    virtual ~GameServices() = default;
    virtual void configure(bool requestServerAuthCode, bool forceRefresh) = 0;
    virtual void activate() = 0;
    virtual bool isSignedIn() const = 0;
    virtual void signIn(std::function<void(bool success)> onResult) = 0;
    virtual void signOut() = 0;
    virtual std::string serverAuthCode() const = 0;  // empty unless signed in
    virtual void reportProgress(std::string_view achievementId, double percent, std::function<void(bool)> onResult) = 0;
    virtual void reportScore(std::string_view leaderboardId, std::int64_t score, std::function<void(bool)> onResult) = 0;
    virtual void showLeaderboardUI() = 0;
    virtual void showAchievementsUI() = 0;
    virtual void pump() = 0;  // runs the result handlers whose answers have come
};

// The analytics event logger.
class Analytics {
public:
    virtual ~Analytics() = default;
    // Completes later, possibly on another thread; the continuation may only enable collection.
    virtual void checkAndFixDependencies(std::function<void()> continuation) = 0;
    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual void logEvent(std::string_view name) = 0;
};

struct Notification {
    std::string title;
    std::string text;
    std::string largeIcon;  // "app_icon": the application's own icon
    std::string smallIcon;  // one of the scheduler's small icons, e.g. "icon_message"
    eng::Color tint;
    double delaySeconds = 0;
};

class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;
    virtual void schedule(const Notification& n) = 0;
};

// Interface texts by key in the chosen language; falls back to English, then to the key itself.
class Localization {
public:
    virtual ~Localization() = default;
    virtual std::string text(std::string_view key) const = 0;
    virtual std::string language() const = 0;
    virtual void setLanguage(std::string_view code) = 0;  // kept as the table's own saved setting
    virtual std::vector<std::string> languages() const = 0;
};

class Browser {
public:
    virtual ~Browser() = default;
    virtual void open(std::string_view url) = 0;
};

// Local wall-clock time as 100-nanosecond ticks since 0001-01-01 00:00.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint64_t nowTicks() const = 0;
};

}  // namespace services
