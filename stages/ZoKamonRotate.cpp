// A family crest that spins about its x axis while the script's "rotatestat" is 0 and, once it is 1,
// turns back to where it started over 90 frames. The rotation is interpolated as a quaternion, so the
// turn back takes the short way whatever the crest's Euler angles read.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "library/Utility/Register.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr float SPIN_DEGREES = -1.0f;     // per script frame, about the target's own x axis
constexpr float TURN_BACK_FRAMES = 90.0f;

struct Quat {
  float w = 1, x = 0, y = 0, z = 0;

  Quat operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
  }
  static Quat Axis(float deg, float ax, float ay, float az) {
    const float h = deg * eng::DEG2RAD * 0.5f, s = std::sin(h);
    return {std::cos(h), ax * s, ay * s, az * s};
  }
  // The engine's Euler order: R = Ry * Rx * Rz.
  static Quat FromEuler(eng::Vec3 e) { return Axis(e.y, 0, 1, 0) * Axis(e.x, 1, 0, 0) * Axis(e.z, 0, 0, 1); }

  // Back to Euler degrees, read off the rotation matrix as the engine decomposes its transforms.
  eng::Vec3 ToEuler() const {
    const float r00 = 1 - 2 * (y * y + z * z), r01 = 2 * (x * y - w * z), r02 = 2 * (x * z + w * y);
    const float r10 = 2 * (x * y + w * z), r11 = 1 - 2 * (x * x + z * z), r12 = 2 * (y * z - w * x);
    const float r22 = 1 - 2 * (x * x + y * y);
    const float ex = std::asin(std::clamp(-r12, -1.0f, 1.0f));
    float ey = 0, ez;
    if (std::fabs(r12) < 0.9999f) {
      ey = std::atan2(r02, r22);
      ez = std::atan2(r10, r11);
    } else {
      ez = std::atan2(-r01, r00);
    }
    return {ex * eng::RAD2DEG, ey * eng::RAD2DEG, ez * eng::RAD2DEG};
  }

  // Spherical interpolation along the shorter arc, t in [0, 1].
  static Quat Slerp(Quat a, Quat b, float t) {
    float dot = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    if (dot < 0) {
      b = {-b.w, -b.x, -b.y, -b.z};
      dot = -dot;
    }
    float ka = 1 - t, kb = t;
    if (dot < 0.9995f) {
      const float theta = std::acos(std::min(dot, 1.0f)), s = std::sin(theta);
      ka = std::sin((1 - t) * theta) / s;
      kb = std::sin(t * theta) / s;
    }
    Quat q{ka * a.w + kb * b.w, ka * a.x + kb * b.x, ka * a.y + kb * b.y, ka * a.z + kb * b.z};
    const float n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    return n > 0 ? Quat{q.w / n, q.x / n, q.y / n, q.z / n} : b;
  }
};
}  // namespace

class ZoKamonRotate final : public ZoScriptObject {
 public:
  eng::ObjectHandle rotateTarget;  // the crest that turns

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateRun();

  Quat defaultRotateion;
  std::optional<Quat> starteRotateion;  // where the first turn back began; kept for good
  float time = 0;                       // frames spent turning back, over every turn back
  ZoStateManager mState;
};

void ZoKamonRotate::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  eng::Object* target = rotateTarget.Get();
  if (!target) {
    eng::Log::Error("kamonrotate: no rotateTarget on '" + Obj().Name() + "'");
    return;
  }
  defaultRotateion = Quat::FromEuler(target->LocalEuler());
  mState.ChangeState(&ZoKamonRotate::StateRun, this);
}

int ZoKamonRotate::StateRun() {
  eng::Object* target = rotateTarget.Get();
  ZoCommandManager* manager = CommandManager();
  if (!target || !manager) return 0;
  const float stat = manager->GetVariable("rotatestat");
  const Quat now = Quat::FromEuler(target->LocalEuler());
  if (stat == 0) {
    target->SetLocalEuler((now * Quat::Axis(SPIN_DEGREES, 1, 0, 0)).ToEuler());
  } else if (stat == 1) {
    if (!starteRotateion) starteRotateion = now;
    time += 1;
    const float t = std::min(time / TURN_BACK_FRAMES, 1.0f);
    target->SetLocalEuler(Quat::Slerp(*starteRotateion, defaultRotateion, t).ToEuler());
  }
  return 0;
}

ZO_REGISTER(ZoKamonRotate) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("rotateTarget", &ZoKamonRotate::rotateTarget);
}
