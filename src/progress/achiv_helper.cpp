#include "progress/achiv_helper.hpp"

#include "platform/engine/log.hpp"
#include "progress/prefs_keys.hpp"

void AchivHelper::start() {
    auto load = [&](std::string_view key, float& field) {
        if (m_prefs.hasKey(key)) field = m_prefs.getFloat(key);
    };
    load(keys::AchivChest, AchivChest);
    load(keys::AchivDist, AchivDist);
    load(keys::AchivSkins, AchivSkins);
    load(keys::AchivCrystal, AchivCrystal);
    load(keys::AchivEnemyKill, AchivEnemyKill);
    load(keys::AchivAchiv, AchivAchiv);
    load(keys::AchivQuorb, AchivQuorb);
    SaveAchiv();
}

void AchivHelper::SaveAchiv() { startRoutine(AchivWait()); }

eng::Routine AchivHelper::AchivWait() {
    co_await waitSeconds(kSaveEverySeconds);
    m_prefs.setFloat(keys::AchivChest, AchivChest);
    m_prefs.setFloat(keys::AchivDist, AchivDist);
    m_prefs.setFloat(keys::AchivSkins, AchivSkins);
    m_prefs.setFloat(keys::AchivCrystal, AchivCrystal);
    m_prefs.setFloat(keys::AchivEnemyKill, AchivEnemyKill);
    m_prefs.setFloat(keys::AchivAchiv, AchivAchiv);
    m_prefs.setFloat(keys::AchivQuorb, AchivQuorb);
    eng::log("SavedAchiv");
    SaveAchiv();
}
