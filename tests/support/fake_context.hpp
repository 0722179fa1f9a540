/*
 * Lets game code run in a test with no outside service behind it: calls are noted in public
 * fields, and several of the answers come from public fields a test can set. Sign-in and the two
 * reports hold their handlers back until pump(), while analytics carries on at once. FakeContext
 * builds the whole set and ties it into the one GameContext that scenes are registered with.
 */
#pragma once
// A game context for tests: a memory store, the real configuration file, and recording fakes of
// the outside services. Result handlers of the fake game services run on pump(), as the real ones
// run later on the main thread.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/game_config.hpp"
#include "platform/services/game_context.hpp"

namespace testing_support {

class FakeGameServices final : public services::GameServices {
public:
    bool refuse = false;
    bool signedIn = false;
    int signInRequests = 0;
    std::vector<std::pair<std::string, double>> progress;
    std::vector<std::pair<std::string, std::int64_t>> scores;
    int leaderboardShown = 0, achievementsShown = 0;

    void configure(bool, bool) override { ++configured; }
    void activate() override { ++activated; }
    bool isSignedIn() const override { return signedIn; }
    void signIn(std::function<void(bool)> onResult) override {
        ++signInRequests;
        // The outcome is settled when pump() runs this, not when sign-in is asked for, so a test
        // may still change refuse in between. Until then signedIn keeps its old value. The handler
        // may be empty.
        m_pending.push_back([this, onResult] {
            signedIn = !refuse;
            if (onResult) onResult(signedIn);
        });
    }
    void signOut() override { signedIn = false; }
    std::string serverAuthCode() const override { return signedIn ? "auth-code" : ""; }
    void reportProgress(std::string_view id, double percent, std::function<void(bool)> onResult) override {
        progress.emplace_back(std::string(id), percent);
        // Taken at the time of the call, unlike the sign-in result: a report made before sign-in
        // is pumped fails even if both run in the same pump(). The report itself is noted either
        // way.
        const bool ok = signedIn;
        m_pending.push_back([onResult, ok] { if (onResult) onResult(ok); });
    }
    void reportScore(std::string_view id, std::int64_t score, std::function<void(bool)> onResult) override {
        scores.emplace_back(std::string(id), score);
        const bool ok = signedIn;
        m_pending.push_back([onResult, ok] { if (onResult) onResult(ok); });
    }
    void showLeaderboardUI() override { ++leaderboardShown; }
    void showAchievementsUI() override { ++achievementsShown; }
    void pump() override {
        // The queue is moved aside before any handler runs, so one that signs in or reports again
        // adds to the next pump() and does not disturb this loop.
        auto pending = std::move(m_pending);
        m_pending.clear();
        for (auto& f : pending) f();
    }
    int configured = 0, activated = 0;

private:
    std::deque<std::function<void()>> m_pending;
};

class FakeAnalytics final : public services::Analytics {
public:
    bool enabled = false;
    std::vector<std::string> events;
    void checkAndFixDependencies(std::function<void()> continuation) override { continuation(); }
    void setCollectionEnabled(bool on) override { enabled = on; }
    void logEvent(std::string_view name) override { events.emplace_back(name); }
    int count(std::string_view name) const {
        int n = 0;
        for (const auto& e : events) n += e == name;
        return n;
    }
};

class FakeNotifications final : public services::NotificationScheduler {
public:
    std::vector<services::Notification> scheduled;
    void schedule(const services::Notification& n) override { scheduled.push_back(n); }
};

class FakeLocalization final : public services::Localization {
public:
    // The transparent comparison lets text() look up a string_view without building a string.
    std::map<std::string, std::string, std::less<>> texts;
    std::string text(std::string_view key) const override {
        auto it = texts.find(key);
        // A missing key comes back as its own text, so a test without tables still gets captions
        // that are not empty.
        return it == texts.end() ? std::string(key) : it->second;
    }
    std::string language() const override { return "en"; }
    void setLanguage(std::string_view) override {}
    std::vector<std::string> languages() const override { return {"en"}; }
};

class FakeBrowser final : public services::Browser {
public:
    std::vector<std::string> opened;
    void open(std::string_view url) override { opened.emplace_back(url); }
};

class FakeClock final : public services::Clock {
public:
    // Time stands still until a test changes this.
    std::uint64_t ticks = 638000000000000000ULL;
    std::uint64_t nowTicks() const override { return ticks; }
};

struct FakeContext {
    std::unique_ptr<store::PrefsStore> prefs = store::makeMemoryStore();
    FakeGameServices gameServices;
    FakeAnalytics analytics;
    FakeNotifications notifications;
    FakeLocalization localization;
    FakeBrowser browser;
    FakeClock clock;
    services::GameConfig config = services::loadGameConfig(SAUCER_ASSET_DIR "/config/game.json");
    // Has to stay last: members are built in the order they are declared, and this one is made
    // from all of those above.
    services::GameContext context{*prefs, gameServices, analytics, notifications, localization, browser, clock, config};
};

}  // namespace testing_support
