// The enemy warning can be seen: for every enemy of the run, at every game speed, the marker is on
// screen for at least 0.6 s before any part of the enemy's drawing comes into the view, and it
// goes within a frame of the enemy showing. The view's edge comes from the camera, so the rule
// holds at the 16:9 the game draws and at other shapes too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine/sprite.hpp"
#include "scenes/templates/world_templates.hpp"
#include "support/world_rig.hpp"

namespace {

using worldtest::WorldRig;

constexpr float kSeenSeconds = 0.6f;  // what a player needs to see the warning

struct Lead {
    int frames = 0;           // from the warning's first frame to the enemy's first frame in view
    bool hidesInTime = false;  // the warning is gone by the frame after the enemy shows
};

// Spawns one enemy of the template at the speed and follows it in.
Lead leadOf(float aspect, float speed, std::size_t enemy) {
    scenes::WorldTemplates t;
    WorldRig rig({.cameraAspect = aspect, .more = [&](eng::Scene& s) { t = scenes::addWorldTemplates(s, *rig.fake.prefs); }});
    rig.frame(0);
    rig.goLive(speed);
    rig.par->MobPrefab = {t.enemies[enemy]};
    rig.par->TimerMob = rig.par->TimeMob;
    rig.frame();  // the spawn: the marker shows in this frame's drawing
    Lead lead;
    const auto mobs = rig.tagged("Mob");
    if (mobs.size() != 1 || !rig.alert->activeSelf()) return lead;
    eng::GameObject& mob = *mobs.front();
    const float halfWidth = mob.get<eng::SpriteRenderer>()->size.x / 2;
    const float edge = rig.game->RightBorder;
    while (lead.frames < 600 && mob.position().x - halfWidth >= edge) {
        if (!rig.alert->activeSelf()) return lead;  // hidden before the enemy showed
        rig.frame();
        ++lead.frames;
    }
    rig.frame();
    lead.hidesInTime = !rig.alert->activeSelf();
    return lead;
}

TEST(EnemyWarning, ShowsLongEnoughBeforeEveryEnemyAtEverySpeedAndShape) {
    const float speeds[] = {1.2f, 1.3f, 1.4f, 1.5f, 1.7f, 1.8f, 2.0f};
    for (float aspect : {16.0f / 9.0f, 4.0f / 3.0f, 2.0f}) {
        for (float speed : speeds) {
            for (std::size_t enemy = 0; enemy < 4; ++enemy) {
                const Lead lead = leadOf(aspect, speed, enemy);
                const std::string at = "aspect " + std::to_string(aspect) + ", speed " + std::to_string(speed) +
                                       ", enemy " + std::to_string(enemy);
                EXPECT_GE(lead.frames / 60.0f, kSeenSeconds) << at << ": " << lead.frames << " frames";
                EXPECT_TRUE(lead.hidesInTime) << at;
            }
        }
    }
}

}  // namespace
