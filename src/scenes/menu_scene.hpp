#pragma once
// The menu hub: the gem balance, the play button and the doors to the upgrade shop, the helmets,
// the achievements, the lucky chest, other games and the settings; the menu tutorial's overlays;
// the loading panel that leads into the run.
#include <array>
#include <cstdint>

#include "platform/engine/scene.hpp"
#include "platform/services/game_context.hpp"

namespace scenes {

// Gem prices of helmets 2 to 21, laid out with the page.
inline constexpr std::array<std::int32_t, 20> kHelmetPrices = {
    500,  1000, 1500, 2000, 2500, 3000, 3500, 4000, 5000, 6000,
    7000, 8000, 9000, 10000, 11000, 12500, 14000, 15500, 17500, 20000};

// The price of a second life before the shop has refreshed its track.
inline constexpr float kFirstLifePrice = 2000;

void buildMenuScene(eng::Scene& scene, const services::GameContext& context);

}  // namespace scenes
