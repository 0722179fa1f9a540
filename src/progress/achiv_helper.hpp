#pragma once
// The seven achievement counters. Whoever changes one writes its key at once; the save loop
// rewrites all seven every 25 seconds of game time as well.
#include "platform/engine/component.hpp"
#include "platform/store/prefs_store.hpp"

class AchivHelper : public eng::Component {
public:
    explicit AchivHelper(store::PrefsStore& prefs) : m_prefs(prefs) {}

    float AchivChest = 0;
    float AchivDist = 0;
    float AchivSkins = 0;
    float AchivCrystal = 0;
    float AchivEnemyKill = 0;
    float AchivQuorb = 0;
    float AchivAchiv = 0;

    void start() override;
    void SaveAchiv();

    static constexpr float kSaveEverySeconds = 25;

private:
    eng::Routine AchivWait();
    store::PrefsStore& m_prefs;
};
