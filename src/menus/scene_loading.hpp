#pragma once
// The one way the game changes scenes: a loading panel's component loads its scene in the
// background while a bar and a percentage show the progress. A player who has not finished the
// first run's tutorial is always sent to the run scene.
#include <cstdint>
#include <memory>

#include "platform/engine/ref.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/ui.hpp"

class FirebaseAnalyticsScript;
class InvHelper;

class SceneLoading : public eng::Component {
public:
    static constexpr std::int32_t kRunScene = 2;

    eng::Ref<FirebaseAnalyticsScript> _firebaseAnalyticsScript;
    std::int32_t sceneID = kRunScene;
    eng::Ref<eng::Image> loadingImg;
    eng::Ref<eng::Text> progressText;
    eng::Ref<InvHelper> _InvHelper;

    void start() override;

private:
    eng::Routine AsyncLoad();
};
