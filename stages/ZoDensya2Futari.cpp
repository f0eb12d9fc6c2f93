// The crowded train for two: the script drags the players through the carriage; the first player to stand
// in one of four goal areas decides the ending (jump to the goal number x 1000). The areas are the ranges of
// the script's object-position conditions "goal1" .. "goal4" beside this object, read at the first update.
// The hooks then walk the player in the goal and the couple "futari" to their places. Every script frame
// the player standing higher on screen is drawn behind the other.
#include <array>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/commands/ZoCommandBeginMoveEx.h"
#include "script/triggers/ZoTriggerObjectPosition.h"

namespace {
constexpr int GOALS = 4;
constexpr int GOAL_FRAME_STEP = 1000;

// A position move of the named object, built and run at once: local position, z kept.
void MoveTo(ZoCommandManager* manager, const eng::Object* obj, eng::Vec3 to, int frames) {
  if (!manager || !obj) return;
  ZoCommandBeginMoveEx move;
  move.Id = obj->Name();
  move.Attr = ZoCommandBeginMoveEx::UsePosition;
  move.Position = to;
  move.IgnoreZ = true;
  move.Duration = frames;
  move.Execute(*manager);
}
}  // namespace

class ZoDensya2Futari final : public ZoScriptObject {
 public:
  bool isFinish = false;
  bool isVore1 = false;
  bool isVore2 = false;

  void OnFinish();
  void OnMoveCouple();

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  eng::Object* Sibling(const std::string& name);
  // The player (1 or 2) stands in goal g (1 .. 4).
  bool In(int player, int goal) const;

  eng::ObjectHandle mPlayer1_Vore;
  eng::ObjectHandle mPlayer2_Vore;
  std::array<std::optional<eng::Rect>, GOALS> goalRect;  // goal1Rect .. goal4Rect; none when missing
  bool mIdle = false;
  bool mCoupleMissing = false;
};

eng::Object* ZoDensya2Futari::Sibling(const std::string& name) {
  eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
  if (!o) eng::Log::Error("densya2: no '" + name + "' beside '" + Obj().Name() + "'; the stage idles");
  return o;
}

void ZoDensya2Futari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  eng::Object* v1 = Sibling("vore1");
  eng::Object* v2 = Sibling("vore2");
  mPlayer1_Vore = v1 ? v1->Handle() : eng::ObjectHandle();
  mPlayer2_Vore = v2 ? v2->Handle() : eng::ObjectHandle();
  mIdle = !v1 || !v2;
  for (int g = 0; g < GOALS; ++g) {
    const std::string name = "goal" + std::to_string(g + 1);
    eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
    const ZoTriggerObjectPosition* cond = o ? o->GetComponent<ZoTriggerObjectPosition>() : nullptr;
    if (!cond) {
      eng::Log::Error("densya2: no condition '" + name + "' beside '" + Obj().Name() + "'; that goal is skipped");
      continue;
    }
    goalRect[g] = cond->Range;
  }
}

bool ZoDensya2Futari::In(int player, int goal) const {
  const std::optional<eng::Rect>& r = goalRect[goal - 1];
  const eng::Object* v = (player == 1 ? mPlayer1_Vore : mPlayer2_Vore).Get();
  if (!r || !v) return false;
  const eng::Vec3 p = v->Position();
  return r->Contains(eng::Vec2(p.x, p.y));
}

void ZoDensya2Futari::UpdateCore() {
  if (mIdle) return;
  eng::Object* v1 = mPlayer1_Vore.Get();
  eng::Object* v2 = mPlayer2_Vore.Get();
  if (!v1 || !v2) return;
  // The one standing higher is farther away: drawn behind (a larger z is drawn first).
  eng::Vec3 p1 = v1->LocalPosition(), p2 = v2->LocalPosition();
  const bool firstHigher = p1.y > p2.y;
  p1.z = firstHigher ? 0.0f : -1.0f;
  p2.z = firstHigher ? -1.0f : 0.0f;
  v1->SetLocalPosition(p1);
  v2->SetLocalPosition(p2);
  if (isFinish) return;
  for (int g = 1; g <= GOALS; ++g) {
    if (!In(1, g) && !In(2, g)) continue;
    isFinish = true;
    if (ZoCommandManager* manager = CommandManager()) manager->MoveFrame(g * GOAL_FRAME_STEP, 0);
    return;
  }
}

void ZoDensya2Futari::OnFinish() {
  struct Rule {
    int player, goal;
    float x, y;
    int frames;
    bool marks;  // sets isVore1 / isVore2
  };
  static constexpr Rule RULES[] = {
      {1, 1, -80, -60, 30, false}, {2, 1, -100, -60, 30, false}, {1, 2, 80, -60, 60, true},
      {2, 2, 80, -60, 60, true},   {1, 3, -280, -120, 30, true}, {2, 3, -280, -120, 30, true},
      {1, 4, 280, -120, 30, true}, {2, 4, 280, -120, 30, true}};
  if (mIdle) return;
  for (const Rule& r : RULES) {
    if (!In(r.player, r.goal)) continue;
    if (r.marks) (r.player == 1 ? isVore1 : isVore2) = true;
    MoveTo(CommandManager(), (r.player == 1 ? mPlayer1_Vore : mPlayer2_Vore).Get(), {r.x, r.y, 0}, r.frames);
    return;
  }
  // Nobody in a goal: nothing moves.
}

void ZoDensya2Futari::OnMoveCouple() {
  eng::Object* couple = ZoUtil::FindSibling(GetObject(), "futari");
  if (!couple) {
    if (!mCoupleMissing)
      eng::Log::Error("densya2: no 'futari' beside '" + Obj().Name() + "'; the couple stays");
    mCoupleMissing = true;
    return;
  }
  const eng::Vec3 to = isVore1 ? eng::Vec3(-40, -100, 0) : isVore2 ? eng::Vec3(-126, -100, 0) : eng::Vec3(0, 0, 0);
  MoveTo(CommandManager(), couple, to, 60);
}

ZO_REGISTER(ZoDensya2Futari) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("isFinish", &ZoDensya2Futari::isFinish);
  Field("isVore1", &ZoDensya2Futari::isVore1);
  Field("isVore2", &ZoDensya2Futari::isVore2);
  Method("OnFinish", &ZoDensya2Futari::OnFinish);
  Method("OnMoveCouple", &ZoDensya2Futari::OnMoveCouple);
}
