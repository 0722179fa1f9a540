#pragma once
// A scene binding: calls a function when its object starts and each time it is shown again.
// Scenes use it to refresh a page whenever it appears.
#include <functional>

#include "platform/engine/component.hpp"

namespace eng {

class ShowHook : public Component {
public:
    std::function<void()> onShown;

    void start() override {
        m_started = true;
        if (onShown) onShown();
    }
    void onEnable() override {
        if (m_started && onShown) onShown();
    }

private:
    bool m_started = false;
};

}  // namespace eng
