#pragma once
// The run controller's pages.
#include <cstdint>

enum class PageState : std::int32_t { None = 0, Start = 1, GameOver = 2, Countdown = 3 };
