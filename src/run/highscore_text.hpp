#pragma once
// A label that shows the record each time it is shown.
#include "platform/engine/ref.hpp"
#include "platform/engine/ui.hpp"
#include "platform/store/prefs_store.hpp"

class HighscoreText : public eng::Component {
public:
    explicit HighscoreText(store::PrefsStore& prefs) : m_prefs(prefs) {}
    eng::Ref<eng::Text> score;
    void onEnable() override;

private:
    store::PrefsStore& m_prefs;
};
