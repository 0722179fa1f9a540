#include "run/highscore_text.hpp"

#include "platform/engine/format.hpp"
#include "platform/engine/game_object.hpp"
#include "progress/prefs_keys.hpp"

void HighscoreText::onEnable() {
    score = gameObject().get<eng::Text>();
    // With no record yet the label has no number; a record below 1 keeps its leading zero. The
    // label is read each time, so it follows a language chosen since the scene was built.
    score->text = m_texts.text("Run.Record");
    if (m_prefs.hasKey(keys::Distance)) score->text += eng::formatDistance(m_prefs.getFloat(keys::Distance));
}
