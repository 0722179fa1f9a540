#pragma once
// The sound effects' recipes and the clip that renders one on first use (internal to content/).
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/audio.hpp"

namespace content::fx {

struct EffectPlan {
    std::string name;
    float seconds;                               // the clip is exactly seconds × rate frames long
    std::function<std::vector<float>(std::size_t frames)> render;
};

// Samples made by a recipe the first time they are asked for, then kept.
class LazyPcm final : public eng::ClipSamples {
public:
    LazyPcm(std::size_t frames, std::function<std::vector<float>(std::size_t)> make);
    void render(std::size_t start, std::span<float> out) const override;
    const std::vector<float>& samples() const;  // renders on first call
    bool rendered() const { return m_done.load(); }

private:
    std::size_t m_frames;
    std::function<std::vector<float>(std::size_t)> m_make;
    mutable std::once_flag m_once;
    mutable std::atomic<bool> m_done{false};
    mutable std::vector<float> m_samples;
};

std::size_t framesFor(float seconds);
eng::ClipPtr makeEffect(EffectPlan plan);

EffectPlan dieA();
EffectPlan dieB();
EffectPlan crystalA();
EffectPlan crystalB();
EffectPlan crystalC();
EffectPlan start();
EffectPlan overloadA();
EffectPlan overloadB();
EffectPlan damageA();
EffectPlan damageB();
EffectPlan kelt();
EffectPlan portal();
EffectPlan bonusPortal();
EffectPlan rocket();
EffectPlan click();
EffectPlan purchase();
EffectPlan chest();

}  // namespace content::fx
