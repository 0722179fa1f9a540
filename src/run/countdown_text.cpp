/*
 * Restarts the count from 3 whenever the component is enabled, holds each number for one second,
 * then hands control back to the run controller through its OnCountdownFinished.
 */
#include "run/countdown_text.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "run/game_helper.hpp"

void CountdownText::onEnable() {
    _GameHelper = scene().find<GameHelper>();
    countdown = gameObject().get<eng::Text>();
    countdown->text = "3";
    startRoutine(Countdown());
}

eng::Routine CountdownText::Countdown() {
    count = 3;
    for (i = 0; i < count; ++i) {
        countdown->text = std::to_string(count - i);
        co_await waitSeconds(1.0f);  // game time: holds while paused
    }
    _GameHelper->OnCountdownFinished();
}
