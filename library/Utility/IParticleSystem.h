// A particle system as the utility components see it; the engine has none, a platform component
// implements this (tests use a fake).
#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace Quarvo::Utility {

struct Particle {
  eng::Vec3 position;
  eng::Vec3 velocity;
  float startSize = 1;
  float remainingLifetime = 0;
};

class IParticleSystem : public eng::Component {
 public:
  virtual int MaxParticles() const = 0;
  virtual void SetMaxParticles(int count) = 0;
  // Copies the live particles into `out` (at most out.size()); returns how many were copied.
  virtual int GetParticles(std::vector<Particle>& out) const = 0;
  // Replaces the first `count` live particles by `particles[0 .. count)`.
  virtual void SetParticles(const std::vector<Particle>& particles, int count) = 0;
  virtual float StartSize() const = 0;
  virtual void SetStartSize(float size) = 0;
  virtual float StartSpeed() const = 0;
  virtual void SetStartSpeed(float speed) = 0;
  // Advances the simulation by `seconds`, the child systems too when `withChildren`, from the start when `restart`.
  virtual void Simulate(float seconds, bool withChildren, bool restart) = 0;
};

}  // namespace Quarvo::Utility
