/*
 * Picks the scene, loads it in the background and copies the progress to the widgets once a frame
 * until the load is done.
 */
#include "menus/scene_loading.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/format.hpp"
#include "platform/engine/scene.hpp"
#include "progress/firebase_analytics_script.hpp"
#include "progress/inv_helper.hpp"

void SceneLoading::start() {
    _InvHelper = scene().find<InvHelper>();
    _firebaseAnalyticsScript = scene().find<FirebaseAnalyticsScript>();
    if (_InvHelper->TrainingCount == 0) {
        _firebaseAnalyticsScript->FirstLoad();
        // Set before the routine starts, because AsyncLoad takes sceneID for its load.
        sceneID = kRunScene;
    }
    startRoutine(AsyncLoad());
}

eng::Routine SceneLoading::AsyncLoad() {
    const auto op = engine().scenes().loadAsync(sceneID);
    // The engine's progress runs from 0 to 0.9 while loading; the bar shows it as 0…100 %.
    while (!op->isDone()) {
        // A raw 0.45 gives 0.5: half a bar, passed on as 50.
        const float shown = op->progress() / 0.9f;
        if (loadingImg) loadingImg->fillAmount = shown;
        if (progressText) progressText->text = eng::formatPercent(shown * 100);
        co_await nextFrame();
    }
}
