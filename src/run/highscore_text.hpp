#pragma once
// A label that shows the record each time it is shown.
#include "platform/engine/ref.hpp"
#include "platform/engine/ui.hpp"
#include "platform/services/services.hpp"
#include "platform/store/prefs_store.hpp"

class HighscoreText : public eng::Component {
public:
    HighscoreText(store::PrefsStore& prefs, const services::Localization& texts) : m_prefs(prefs), m_texts(texts) {}
    eng::Ref<eng::Text> score;
    void onEnable() override;

private:
    store::PrefsStore& m_prefs;
    const services::Localization& m_texts;
};
