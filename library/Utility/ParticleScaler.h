// ParticleScaler: after each frame's updates, scales its particle system by the object's mean local
// scale s: start speed = s * m_StartSpeed, every live particle's start size = s * m_Size.
// UnscaledTimeParticle: while the game's time scale is below 0.01, advances its particle system (children
// included, without restarting) by the unscaled frame time, so the effect plays on during a pause.
#pragma once
#include <vector>

#include "engine/Object.h"
#include "library/Utility/IParticleSystem.h"

namespace Quarvo::Utility {

class ParticleScaler : public eng::Component {
 public:
  eng::Ref<IParticleSystem> m_System;  // taken from the object when not set
  std::vector<Particle> m_Particles;
  float m_Size = 1;
  float m_StartSpeed = 1;

 protected:
  void OnLateFrame() override;
};

class UnscaledTimeParticle : public eng::Component {
 public:
  eng::Ref<IParticleSystem> ps;

 protected:
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace Quarvo::Utility
