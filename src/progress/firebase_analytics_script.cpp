/*
 * Logs analytics events under fixed names, one method for each, and turns collection on from the
 * callback of the check begun in start().
 */
#include "progress/firebase_analytics_script.hpp"

void FirebaseAnalyticsScript::start() {
    // Whatever the check finds, collection is switched on when it completes.
    services::Analytics& a = m_analytics;
    // The callback holds the service and not this component, so it does not depend on the
    // component still existing; the service must outlive the check.
    a.checkAndFixDependencies([&a] { a.setCollectionEnabled(true); });
}

void FirebaseAnalyticsScript::InGameTime0to15() { m_analytics.logEvent("InGameTime0to15"); }
void FirebaseAnalyticsScript::InGameTime15to50() { m_analytics.logEvent("InGameTime15to50"); }
void FirebaseAnalyticsScript::InGameTime50to110() { m_analytics.logEvent("InGameTime50to110"); }
void FirebaseAnalyticsScript::InGameTime110to500() { m_analytics.logEvent("InGameTime110to500"); }
void FirebaseAnalyticsScript::InGameTime500plus() { m_analytics.logEvent("InGameTime500plus"); }
void FirebaseAnalyticsScript::FirstLoad() { m_analytics.logEvent("FirstLoad"); }
void FirebaseAnalyticsScript::TutorialEnd() { m_analytics.logEvent("TutorialEnd"); }
