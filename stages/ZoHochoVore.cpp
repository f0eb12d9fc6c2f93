/*
 * Moves figures at constant speed towards their goals on each update and, when the script calls
 * the judge hook, turns their local heights into script variables. Each step starts from the
 * figure's current position, so the pull simply carries on from wherever a drag has left it. The
 * pair stage first resolves its two siblings to handles, and its update and judge both do nothing
 * unless both figures are there.
 */
#include "stages/ZoHochoVore.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "stages/ZoGoalPull.h"

namespace {
// The default goal height of 300 lies just outside this band. From y 0 at speed 4 a figure left
// alone is at 240 after 60 seconds, which counts, and at 300 after 75, which doesn't.
constexpr float RESULT_LOW = 220, RESULT_HIGH = 300;  // exclusive
constexpr float SECRET_LOW = -20, SECRET_HIGH = 40;   // exclusive
constexpr float LEVEL = 35;                           // pair: level when the heights differ by less

void Pull(eng::Object& figure, eng::Vec3 goal, float step) {
  figure.SetLocalPosition(goalpull::Step(figure.LocalPosition(), goal, step));
}
}  // namespace

void ZoHochoVore::UpdateCore() { Pull(Obj(), GoalPosition, Speed * DeltaTime()); }

void ZoHochoVore::OnJudge() {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  const float y = Obj().LocalPosition().y;
  if (RESULT_LOW < y && y < RESULT_HIGH) manager->SetVariable("result", 1);
  else if (SECRET_LOW < y && y < SECRET_HIGH) manager->SetVariable("secret", 1);
}

void ZoHochoFutari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  // Both names are looked up even when the first fails, so each missing figure gets its own log
  // line.
  for (auto [name, handle] : {std::pair{"vore", &vore}, std::pair{"kano", &kano}}) {
    eng::Object* o = ZoUtil::FindSibling(&Obj(), name);
    if (o) {
      *handle = o->Handle();
    } else {
      eng::Log::Error(std::string("walking pace: no figure '") + name + "' beside '" + Obj().Name() +
                      "'; the stage idles");
      mMissing = true;
    }
  }
}

void ZoHochoFutari::UpdateCore() {
  eng::Object* boy = vore.Get();
  eng::Object* girl = kano.Get();
  // The handles are resolved again on each update; if one figure is gone, the other stops too.
  if (mMissing || !boy || !girl) return;
  const float dt = DeltaTime();
  Pull(*boy, GoalPositionKareshi, SpeedKareshi * dt);
  Pull(*girl, GoalPositionKanojo, SpeedKanojo * dt);
}

void ZoHochoFutari::OnJudge() {
  ZoCommandManager* manager = CommandManager();
  eng::Object* boy = vore.Get();
  eng::Object* girl = kano.Get();
  if (!manager || mMissing || !boy || !girl) return;
  const float gap = std::fabs(boy->LocalPosition().y - girl->LocalPosition().y);
  // Heights 200 and 230 differ by 30 and give 1; a gap of exactly 35 gives 2.
  manager->SetVariable("result", gap < LEVEL ? 1 : 2);
}

ZO_REGISTER(ZoHochoVore) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("GoalPosition", &ZoHochoVore::GoalPosition);
  Field("Speed", &ZoHochoVore::Speed);
  Field("isFutari", &ZoHochoVore::isFutari);
  Method("OnJudge", &ZoHochoVore::OnJudge);
}

ZO_REGISTER(ZoHochoFutari) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("GoalPositionKareshi", &ZoHochoFutari::GoalPositionKareshi);
  Field("SpeedKareshi", &ZoHochoFutari::SpeedKareshi);
  Field("GoalPositionKanojo", &ZoHochoFutari::GoalPositionKanojo);
  Field("SpeedKanojo", &ZoHochoFutari::SpeedKanojo);
  Method("OnJudge", &ZoHochoFutari::OnJudge);
  Method("OnFutariMode", &ZoHochoFutari::OnFutariMode);
}
