/*
 * Adjusts particle systems every frame: one component reads the live particles into a buffer,
 * resizes them and writes them back, while the other steps the simulation by hand when game time
 * has nearly stopped.
 */
#include "library/Utility/ParticleScaler.h"

#include "engine/Time.h"
#include "library/Utility/Register.h"

namespace Quarvo::Utility {

void ParticleScaler::OnLateFrame() {
  if (!m_System) m_System = GetComponent<IParticleSystem>();
  IParticleSystem* system = m_System.Get();
  if (!system) return;
  const int max = system->MaxParticles();
  // The buffer is enlarged only when it is too small for the system's maximum, so later frames
  // reuse it.
  if (max > 0 && static_cast<int>(m_Particles.size()) < max) m_Particles.resize(static_cast<size_t>(max));
  const int live = system->GetParticles(m_Particles);
  const eng::Vec3 scale = Obj().LocalScale();
  // A local scale of (1, 2, 3) gives s = 2.
  const float s = (scale.x + scale.y + scale.z) / 3.0f;
  system->SetStartSpeed(s * m_StartSpeed);
  for (int i = 0; i < live; ++i) m_Particles[static_cast<size_t>(i)].startSize = s * m_Size;
  system->SetParticles(m_Particles, live);
}

void UnscaledTimeParticle::OnCreate() { ps = GetComponent<IParticleSystem>(); }

void UnscaledTimeParticle::OnFrame() {
  if (eng::Time::TimeScale() >= 0.01f) return;
  if (IParticleSystem* system = ps.Get()) system->Simulate(eng::Time::UnscaledDeltaTime(), true, false);
}

ZO_REGISTER(ParticleScaler) {
  Field("m_System", &ParticleScaler::m_System);
  Field("m_Size", &ParticleScaler::m_Size);
  Field("m_StartSpeed", &ParticleScaler::m_StartSpeed);
}
ZO_REGISTER(UnscaledTimeParticle) { Field("ps", &UnscaledTimeParticle::ps); }

}  // namespace Quarvo::Utility
