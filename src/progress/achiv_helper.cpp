/*
 * Loads the achievement counters from the preferences, then writes them back in a timed loop where
 * each pass starts the next. Stored values replace the members before the first pass is scheduled,
 * so a save never starts from the initial zeros.
 */
#include "progress/achiv_helper.hpp"

#include "platform/engine/log.hpp"
#include "progress/prefs_keys.hpp"

void AchivHelper::start() {
    AchivChest = m_prefs.getFloat(keys::AchivChest, AchivChest);
    AchivDist = m_prefs.getFloat(keys::AchivDist, AchivDist);
    AchivSkins = m_prefs.getFloat(keys::AchivSkins, AchivSkins);
    AchivCrystal = m_prefs.getFloat(keys::AchivCrystal, AchivCrystal);
    AchivEnemyKill = m_prefs.getFloat(keys::AchivEnemyKill, AchivEnemyKill);
    AchivAchiv = m_prefs.getFloat(keys::AchivAchiv, AchivAchiv);
    AchivQuorb = m_prefs.getFloat(keys::AchivQuorb, AchivQuorb);
    SaveAchiv();
}

void AchivHelper::SaveAchiv() { startRoutine(AchivWait()); }

// The last line starts a fresh routine, so one call to SaveAchiv() is enough; another would add a
// second loop.
eng::Routine AchivHelper::AchivWait() {
    co_await waitSeconds(kSaveEverySeconds);
    m_prefs.setFloat(keys::AchivChest, AchivChest);
    m_prefs.setFloat(keys::AchivDist, AchivDist);
    m_prefs.setFloat(keys::AchivSkins, AchivSkins);
    m_prefs.setFloat(keys::AchivCrystal, AchivCrystal);
    m_prefs.setFloat(keys::AchivEnemyKill, AchivEnemyKill);
    m_prefs.setFloat(keys::AchivAchiv, AchivAchiv);
    m_prefs.setFloat(keys::AchivQuorb, AchivQuorb);
    eng::debug("SavedAchiv");
    SaveAchiv();
}
