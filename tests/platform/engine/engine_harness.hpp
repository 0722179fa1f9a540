#pragma once
// A small headless rig for the engine tests: one engine, one scene built by the test, frames of a
// fixed length, and a call log that components write into.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

namespace engtest {

inline constexpr float kFrame = 1.0f / 60.0f;

using CallLog = std::vector<std::string>;

// An engine whose first scene ("test", number 0) is built by `builder` and loaded at once.
struct Rig {
    eng::Engine engine;

    explicit Rig(std::function<void(eng::Scene&)> builder) {
        engine.scenes().add("test", std::move(builder));
        engine.scenes().load(0);
    }
    eng::Scene& scene() { return engine.scene(); }
    eng::Time& time() { return engine.time(); }
    void frames(int n, float seconds = kFrame) {
        for (int i = 0; i < n; ++i) engine.frame(seconds);
    }
};

// Writes "<name>.<callback>" for every engine callback it receives.
class Probe : public eng::Component {
public:
    Probe(std::string name, CallLog& log) : m_name(std::move(name)), m_log(log) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    int count(const std::string& callback) const {
        int n = 0;
        for (const auto& line : m_log)
            if (line == m_name + "." + callback) ++n;
        return n;
    }

private:
    void note(const char* what) { m_log.push_back(m_name + "." + what); }
    std::string m_name;
    CallLog& m_log;
};

}  // namespace engtest
