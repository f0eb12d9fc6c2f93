// Dance lesson for two: after TeachDance the coach shows a routine to a chant (the sibling pose and word
// objects are shown and hidden by name), then both players repeat it, left, right, down, up, each inside its
// beat; the lesson runs twice. Player 1 moves with the on-screen A, D, S, W, player 2 with their own arrows.
// Both hitting 5 of the 8 beats: "result" 1, else 2. Talks to the script through "voreTurn" and jumps:
// 2000 near the end of each coach part, 2100 in the first two beats of the players, 1600 after the first
// lesson (all priority 3) and 5800 at the end (priority 99, after every condition of the script is gone).
// Counted in script frames, 60 a second.
#include <array>
#include <initializer_list>
#include <string>

#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr int BEAT = 24;  // 0.4 s
constexpr int COACH_START = 2 * BEAT;
constexpr int SHORT_PART = 4 * BEAT;
constexpr int LONG_PART = 8 * BEAT;
constexpr int RESTART_FROM = 174;  // 2.9 s left: a down pose before that sets the long part back
constexpr int COACH_JUMP = 2000;
constexpr int BEAT_JUMP = 2100;
constexpr int LESSON_JUMP = 1600;
constexpr int END_JUMP = 5800;
constexpr int CUE_PRIORITY = 3;
constexpr int END_PRIORITY = 99;
constexpr int LEARNED = 5;  // beats of 8
constexpr const char* BEAT_SOUND = "act_tap";  // the kit's tap for the chant's beat

// Expected moves (ResultTiming) and pose states.
enum Move { NONE = 0, LEFT = 1, UP = 2, RIGHT = 3, DOWN = 4 };
enum Pose { REST = 0, POSE_UP = 1, POSE_LEFT = 2, POSE_DOWN = 3, POSE_RIGHT = 4 };

const char* const COACH_NAMES[] = {"coach",   "coach_left", "coach_right", "coach_center", "coach_down",
                                   "coach_up", "coach_hi",   "coach_clap1", "coach_clap2"};
const char* const MOJI_NAMES[] = {"tori", "san", "go", "to", "the", "heaven", "hi"};
const char* const VORE1_NAMES[] = {"vore", "vore_left", "vore_right", "vore_down", "vore_up"};
const char* const VORE2_NAMES[] = {"vore2", "vore2_left", "vore2_right", "vore2_down", "vore2_up"};

using Names = std::initializer_list<const char*>;

struct CoachStep {
  int frames;
  bool sound;
  Names hide;
  Names show;
};

// Step 10 also hides "hi" and jumps to 2000 when a beat is left.
const CoachStep COACH_STEPS[] = {
    {2 * BEAT, true, {"coach_clap2", "hi", "coach"}, {"coach_left", "tori"}},
    {BEAT, true, {"coach_left"}, {"coach_center", "san"}},
    {BEAT, false, {"tori", "san"}, {}},
    {2 * BEAT, true, {"coach_center"}, {"coach_right", "tori"}},
    {BEAT, true, {"coach_right"}, {"coach_center", "san"}},
    {BEAT, false, {"tori", "san"}, {}},
    {2 * BEAT, true, {"coach_center"}, {"coach_down", "go"}},
    {BEAT, true, {}, {"to"}},
    {BEAT, true, {}, {"the"}},
    {2 * BEAT, true, {"coach_down", "go", "to", "the"}, {"coach_up", "heaven"}},
    {2 * BEAT, true, {"coach_up", "heaven"}, {"coach_hi", "hi"}},
};
constexpr int LAST_COACH_STEP = 10;

// A beat of the players' part, fired once when the part's frames left fall to `mark`.
enum Window { KEEP = -1, CLOSE = 0 };
enum Clap { NO_CLAP, TO_CLAP1, TO_CLAP2 };
struct Beat {
  int mark;
  bool sound;
  Clap clap;
  int window;  // KEEP, CLOSE or the move it opens
  bool jump;   // to 2100
  Names hide;
  Names show;
};

const Beat PART0[] = {
    {4 * BEAT, true, NO_CLAP, LEFT, false, {"coach_hi", "hi"}, {"coach_clap1", "tori"}},
    {3 * BEAT, false, TO_CLAP2, KEEP, false, {}, {}},
    {2 * BEAT, true, TO_CLAP1, CLOSE, true, {}, {"san"}},
    {BEAT, false, TO_CLAP2, KEEP, false, {"tori", "san"}, {}},
};
const Beat PART1[] = {
    {4 * BEAT, true, TO_CLAP1, RIGHT, false, {}, {"tori"}},
    {3 * BEAT, false, TO_CLAP2, KEEP, false, {}, {}},
    {2 * BEAT, true, TO_CLAP1, CLOSE, true, {}, {"san"}},
    {BEAT, false, TO_CLAP2, KEEP, false, {"tori", "san"}, {}},
};
const Beat PART2[] = {
    {8 * BEAT, true, TO_CLAP1, DOWN, false, {}, {"go"}},
    {7 * BEAT, false, TO_CLAP2, KEEP, false, {}, {}},
    {6 * BEAT, true, TO_CLAP1, CLOSE, false, {}, {"to"}},
    {5 * BEAT, true, TO_CLAP2, KEEP, false, {}, {"the"}},
    {4 * BEAT, true, TO_CLAP1, UP, false, {"go", "to", "the"}, {"heaven"}},
    {3 * BEAT, false, TO_CLAP2, KEEP, false, {}, {}},
    {2 * BEAT, false, TO_CLAP1, CLOSE, false, {}, {}},
    {BEAT, false, TO_CLAP2, KEEP, false, {"heaven"}, {}},
};

struct Part {
  const Beat* beats;
  int count;
};
const Part PARTS[] = {{PART0, 4}, {PART1, 4}, {PART2, 8}};
constexpr int LAST_PART = 2;

void OneShot(const char* name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name);
}
}  // namespace

class ZoDanceLesson final : public ZoScriptObject {
 public:
  int TimeSequece = 0;  // beat counter of the players' part; in the coach part 0 until the step's actions ran
  bool IsCoach = false;
  bool IsStudent = false;
  bool LoopCount = false;
  int ResultTiming = NONE;
  int CorrectTiming1 = 0;
  int CorrectTiming2 = 0;
  bool PreventTwice = true;
  bool PreventTwice2 = true;
  int IsVoreState = -1;
  int IsVoreState2 = -1;

  void TeachDance() { IsCoach = true; }

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  struct Player {
    std::array<eng::ObjectHandle, 5>& poses;
    int& state;
    int& score;
    bool& prevent;
    int number;
  };

  int StateCheckDir();
  void ReadPlayer2Keys();
  void Moves(Player p, std::array<bool*, 4> flags);
  void Pose(Player p, int index, int state, int move);
  void CoachFrame();
  void StudentFrame();
  void FireBeat(const Beat& b);
  void EndLesson();
  void Show(Names names, bool visible);
  eng::Object* Named(const char* name) const;

  std::array<eng::ObjectHandle, 9> mCoach;
  std::array<eng::ObjectHandle, 7> mMoji;
  std::array<eng::ObjectHandle, 5> mVore1;
  std::array<eng::ObjectHandle, 5> mVore2;
  int mTime = 0;  // frames left in the current step or part
  bool mTimingCheck = false;
  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
  // Player 2's arrows as flags like player 1's: set at the press, cleared when taken or let go.
  bool mP2Left = false, mP2Right = false, mP2Down = false, mP2Up = false;
};

void ZoDanceLesson::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  auto find = [this](const char* const* names, auto& handles) {
    for (size_t i = 0; i < handles.size(); ++i) {
      eng::Object* o = ZoUtil::FindSibling(GetObject(), names[i]);
      if (!o)
        eng::Log::Error(std::string("lesson: no sibling '") + names[i] + "' beside '" + Obj().Name() +
                        "'; it is skipped");
      handles[i] = o ? o->Handle() : eng::ObjectHandle();
    }
  };
  find(COACH_NAMES, mCoach);
  find(MOJI_NAMES, mMoji);
  find(VORE1_NAMES, mVore1);
  find(VORE2_NAMES, mVore2);
  for (size_t i = 0; i < mCoach.size(); ++i) ZoUtil::SetVisibleWithChildren(mCoach[i].Get(), i == 0);
  for (eng::ObjectHandle& h : mMoji) ZoUtil::SetVisibleWithChildren(h.Get(), false);
  mTime = COACH_START;
  mPadManager = ZoPadManager::Instance();
  mState.ChangeState(&ZoDanceLesson::StateCheckDir, this);
}

int ZoDanceLesson::StateCheckDir() {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return 0;
  ReadPlayer2Keys();
  if (ZoCommandManager::ToInt(manager->GetVariable("voreTurn")) == 1) {
    Moves({mVore1, IsVoreState, CorrectTiming1, PreventTwice, 1},
          {&Q_InGamebtnController::Q_IsA, &Q_InGamebtnController::Q_IsD, &Q_InGamebtnController::Q_IsS,
           &Q_InGamebtnController::Q_IsW});
    Moves({mVore2, IsVoreState2, CorrectTiming2, PreventTwice2, 2}, {&mP2Left, &mP2Right, &mP2Down, &mP2Up});
  }
  if (IsCoach) CoachFrame();
  if (IsStudent) StudentFrame();
  return 0;
}

void ZoDanceLesson::ReadPlayer2Keys() {
  ZoPadManager* pad = mPadManager.Get();
  if (!pad) return;
  using B = ZoPadManager::PadButton;
  auto latch = [pad](bool& flag, B b) {
    if (pad->Player2KeyDown(b)) flag = true;
    else if (!pad->Player2KeyHeld(b)) flag = false;
  };
  latch(mP2Left, B::LEFT);
  latch(mP2Right, B::RIGHT);
  latch(mP2Down, B::DOWN);
  latch(mP2Up, B::UP);
}

// Read as a chain: the first set flag of left, right, down, up is taken and moves; none set gives the rest
// pose. The flags behind it wait for a later frame.
void ZoDanceLesson::Moves(Player p, std::array<bool*, 4> flags) {
  static constexpr int INDEX[] = {1, 2, 3, 4};
  static constexpr int STATE[] = {POSE_LEFT, POSE_RIGHT, POSE_DOWN, POSE_UP};
  static constexpr int MOVE[] = {LEFT, RIGHT, DOWN, UP};
  for (size_t i = 0; i < flags.size(); ++i) {
    if (!*flags[i]) continue;
    *flags[i] = false;
    Pose(p, INDEX[i], STATE[i], MOVE[i]);
    return;
  }
  Pose(p, 0, REST, NONE);
}

// Shows the pose and hides the player's other four; a move scores once per player and open beat.
void ZoDanceLesson::Pose(Player p, int index, int state, int move) {
  for (size_t i = 0; i < p.poses.size(); ++i)
    ZoUtil::SetVisibleWithChildren(p.poses[i].Get(), static_cast<int>(i) == index);
  p.state = state;
  if (move == NONE || move != ResultTiming || !p.prevent) return;
  p.prevent = false;
  ++p.score;
  eng::Log::Info("lesson: player " + std::to_string(p.number) + " hits, " + std::to_string(p.score) + " in all");
}

void ZoDanceLesson::CoachFrame() {
  const int step = mState.Sequence();
  const CoachStep& s = COACH_STEPS[step];
  if (TimeSequece == 0) {
    TimeSequece = 1;
    if (s.sound) OneShot(BEAT_SOUND);
    Show(s.hide, false);
    Show(s.show, true);
  }
  if (mTime > 0) --mTime;
  if (step == LAST_COACH_STEP && TimeSequece == 1 && mTime <= BEAT) {
    TimeSequece = 2;
    Show({"hi"}, false);
    if (ZoCommandManager* manager = CommandManager()) manager->MoveFrame(COACH_JUMP, CUE_PRIORITY);
  }
  if (mTime > 0) return;
  if (step < LAST_COACH_STEP) {
    mState.SetSequence(step + 1);
    mTime = COACH_STEPS[step + 1].frames;
    TimeSequece = 0;
    return;
  }
  mState.SetSequence(0);
  mTime = SHORT_PART;
  IsCoach = false;
  if (ZoCommandManager* manager = CommandManager()) manager->SetVariable("voreTurn", 1);
  mTimingCheck = false;
  IsStudent = true;
  TimeSequece = 0;
}

void ZoDanceLesson::StudentFrame() {
  const int part = mState.Sequence();
  if (part == LAST_PART && !mTimingCheck && mTime >= RESTART_FROM &&
      (IsVoreState == POSE_DOWN || IsVoreState2 == POSE_DOWN)) {
    mTime = LONG_PART;
    mTimingCheck = true;
  }
  const Part& p = PARTS[part];
  while (TimeSequece < p.count && mTime <= p.beats[TimeSequece].mark) FireBeat(p.beats[TimeSequece++]);
  if (mTime > 0) --mTime;
  if (mTime > 0) return;
  TimeSequece = 0;
  if (part < LAST_PART) {
    mState.SetSequence(part + 1);
    mTime = part + 1 == LAST_PART ? LONG_PART : SHORT_PART;
    return;
  }
  EndLesson();
}

void ZoDanceLesson::FireBeat(const Beat& b) {
  if (b.sound) OneShot(BEAT_SOUND);
  if (b.clap != NO_CLAP) {
    Show({b.clap == TO_CLAP1 ? "coach_clap2" : "coach_clap1"}, false);
    Show({b.clap == TO_CLAP1 ? "coach_clap1" : "coach_clap2"}, true);
  }
  Show(b.hide, false);
  Show(b.show, true);
  ZoCommandManager* manager = CommandManager();
  if (b.jump && manager) manager->MoveFrame(BEAT_JUMP, CUE_PRIORITY);
  if (b.window != KEEP) {
    ResultTiming = b.window;
    PreventTwice = PreventTwice2 = b.window != CLOSE;
  }
}

void ZoDanceLesson::EndLesson() {
  ZoCommandManager* manager = CommandManager();
  mState.SetSequence(0);
  IsStudent = false;
  if (manager) manager->SetVariable("voreTurn", 0);
  if (!LoopCount) {
    LoopCount = true;
    mTime = COACH_START;
    IsCoach = true;
    if (manager) manager->MoveFrame(LESSON_JUMP, CUE_PRIORITY);
    return;
  }
  if (!manager) return;
  manager->SetVariable("result", CorrectTiming1 >= LEARNED && CorrectTiming2 >= LEARNED ? 1 : 2);
  for (eng::Object* o : eng::World::Get().FindWithTag(ZoCommandManager::CONDITION_TAG)) eng::Destroy(o);
  manager->MoveFrame(END_JUMP, END_PRIORITY);
}

void ZoDanceLesson::Show(Names names, bool visible) {
  for (const char* n : names) ZoUtil::SetVisibleWithChildren(Named(n), visible);
}

// Null for a name that was not found at the first update (logged there).
eng::Object* ZoDanceLesson::Named(const char* name) const {
  const std::string n = name;
  for (size_t i = 0; i < mCoach.size(); ++i)
    if (n == COACH_NAMES[i]) return mCoach[i].Get();
  for (size_t i = 0; i < mMoji.size(); ++i)
    if (n == MOJI_NAMES[i]) return mMoji[i].Get();
  return nullptr;
}

ZO_REGISTER(ZoDanceLesson) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("TimeSequece", &ZoDanceLesson::TimeSequece);
  Field("IsCoach", &ZoDanceLesson::IsCoach);
  Field("IsStudent", &ZoDanceLesson::IsStudent);
  Field("LoopCount", &ZoDanceLesson::LoopCount);
  Field("ResultTiming", &ZoDanceLesson::ResultTiming);
  Field("CorrectTiming1", &ZoDanceLesson::CorrectTiming1);
  Field("CorrectTiming2", &ZoDanceLesson::CorrectTiming2);
  Field("PreventTwice", &ZoDanceLesson::PreventTwice);
  Field("PreventTwice2", &ZoDanceLesson::PreventTwice2);
  Field("IsVoreState", &ZoDanceLesson::IsVoreState);
  Field("IsVoreState2", &ZoDanceLesson::IsVoreState2);
  Method("TeachDance", &ZoDanceLesson::TeachDance);
}
