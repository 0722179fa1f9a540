#pragma once
// A crystal spawner that drops one crystal somewhere in the upper part of the view when its count
// is a multiple of 20. The count never changes by itself, so with the default of 1 it drops nothing.
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

class SpawnCrystal : public eng::Component {
public:
    const eng::Template* crystal = nullptr;
    float randX = 0;
    float randY = 0;
    eng::Vec2 whereToSpawn;
    double Count = 1;

    void update() override {}
    void CrystelSpawner();

    static constexpr float kMinX = -2.59f, kMaxX = 3.2f;
    static constexpr float kMinY = 1.7f, kMaxY = 3.2f;
    static constexpr double kEvery = 20;
};
