#pragma once
// A headless physics scene to watch contacts in the log: a ball drops onto a floor and a gate
// sweeps back and forth across it; each pass logs "contact: Gate" once.
namespace eng {

class Scene;

void buildPhysicsDemo(Scene& scene);

}  // namespace eng
