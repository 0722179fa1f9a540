#pragma once
// The analytics events the game logs. Collection is switched on once the service's start-up
// check has finished, whatever its outcome.
#include "platform/engine/component.hpp"
#include "platform/services/services.hpp"

class FirebaseAnalyticsScript : public eng::Component {
public:
    explicit FirebaseAnalyticsScript(services::Analytics& analytics) : m_analytics(analytics) {}

    void start() override;

    void InGameTime0to15();
    void InGameTime15to50();
    void InGameTime50to110();
    void InGameTime110to500();
    void InGameTime500plus();
    void FirstLoad();
    void TutorialEnd();

private:
    services::Analytics& m_analytics;
};
