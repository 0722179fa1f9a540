#include "run/highscore_text.hpp"

#include "platform/engine/format.hpp"
#include "platform/engine/game_object.hpp"
#include "progress/prefs_keys.hpp"

void HighscoreText::onEnable() {
    score = gameObject().get<eng::Text>();
    if (score) score->text = "Record " + eng::formatNumber(m_prefs.getFloat(keys::Distance), "#.##");
}
