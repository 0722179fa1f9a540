#pragma once
// Counts 3, 2, 1 each time the countdown page is shown, then the run goes live.
#include "platform/engine/ref.hpp"
#include "platform/engine/ui.hpp"

class GameHelper;

class CountdownText : public eng::Component {
public:
    eng::Ref<GameHelper> _GameHelper;
    eng::Ref<eng::Text> countdown;
    std::int32_t count = 3;
    std::int32_t i = 0;

    void onEnable() override;

private:
    eng::Routine Countdown();
};
