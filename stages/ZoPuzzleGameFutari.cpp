// The falling-block puzzle for two: a block each, player 1's to the goal cell 2, player 2's to the cell
// marked 3. A block that lands instead is fixed where it rests. Once both are fixed: 1000 when neither
// landed, 2000 when one did. Player 2 steers with their own arrow keys; until they press one, the shared
// A, D and S flags serve player 1's block first and player 2's once player 1's is fixed.
// The blocks are placed locally under the stage object, which sits at the world origin with unit scale, so
// the script's areas (world points) and the cells agree.
#include <string>
#include <utility>

#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoInputCrossKey.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/Sprite.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "stages/ZoPuzzleCommon.h"

namespace {
constexpr int BOTH_GOAL_FRAME = 1000;
constexpr int LANDED_FRAME = 2000;
constexpr float SWIPE_THRESHOLD = 24;  // world units
const eng::Vec2 START1{6, 14};
const eng::Vec2 START2_TYPE0{9, 18};  // above the grid
const eng::Vec2 START2_TYPE1{0, 0};

Sprite* SpriteOf(const eng::ObjectHandle& h) {
  eng::Object* o = h.Get();
  return o ? o->GetComponent<Sprite>() : nullptr;
}
}  // namespace

class ZoPuzzleGameFutari final : public ZoScriptObject {
 public:
  int StageType = 0;
  eng::ObjectHandle Player;   // player 1's block sprite object
  eng::ObjectHandle Player2;  // player 2's

  bool player1Fix = false;
  bool player2Fix = false;
  bool player1Ground = false;
  bool player2Ground = false;

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  // The steps asked for this update: x -1 / +1, and a drop of a row.
  struct Request {
    int dx = 0;
    bool drop = false;
  };
  int StateMain();
  void Player1Move();
  void Player2Move();
  static Request TakeSharedFlags();
  Request Player2Request();
  static void Fix(bool& fix);

  ZoStateManager mState;
  float mElapsedTime = 0;   // engine seconds since player 1's last fall step
  float mElapsedTime2 = 0;  // ... player 2's
  eng::Vec2 mBlockPosOld, mBlockPos;
  eng::Vec2 mBlockPosOld2, mBlockPos2;
  puzzle::Grid mBlockField{};
  puzzle::Shape mBlockPlayer;
  ZoInputCrossKey mInput;  // stepped as designed; nothing reads it
  eng::Ref<ZoPadManager> mPadManager;
  float mKeyDownTimeLeft = 0;
  float mKeyDownTimeRight = 0;
};

void ZoPuzzleGameFutari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mPadManager = ZoPadManager::Instance();
  Sprite* one = SpriteOf(Player);
  Sprite* two = SpriteOf(Player2);
  if (!one || !two) {
    eng::Log::Error(std::string("ZoPuzzleGameFutari: no block sprite '") + (one ? "Player2" : "Player") + "' on '" +
                    Obj().Name() + "'; the stage idles");
    return;
  }
  mBlockField = puzzle::PairLayout(StageType);
  mBlockPlayer = puzzle::BlockOf(StageType);
  mBlockPos = START1;
  mBlockPos2 = StageType == 1 ? START2_TYPE1 : START2_TYPE0;
  mBlockPosOld = mBlockPos;
  mBlockPosOld2 = mBlockPos2;
  mInput.SetThreshold(SWIPE_THRESHOLD);
  Player.Get()->SetLocalPosition(puzzle::Display(mBlockPosOld));
  Player2.Get()->SetLocalPosition(puzzle::Display(mBlockPosOld2));
  mState.ChangeState(&ZoPuzzleGameFutari::StateMain, this);
}

// The blocks' frames are the stage's alone: 0 while falling, 1 once fixed, held in every update (a template
// animation restarts when its sprite first runs).
void ZoPuzzleGameFutari::UpdateCore() {
  mState.Execute();
  for (auto [block, fix] : {std::pair{&Player, player1Fix}, std::pair{&Player2, player2Fix}})
    if (Sprite* s = SpriteOf(*block)) {
      s->StopAnimation();
      s->FrameIndex = fix ? 1 : 0;
    }
}

int ZoPuzzleGameFutari::StateMain() {
  if (!SpriteOf(Player) || !SpriteOf(Player2)) return 0;
  const float dt = eng::Time::DeltaTime();
  mElapsedTime += dt;
  mElapsedTime2 += dt;
  mKeyDownTimeLeft = 0;
  mKeyDownTimeRight = 0;
  const ZoCommandManager* manager = CommandManager();
  if (!manager || !manager->PreviewMode()) mInput.Update();
  Player1Move();
  Player2Move();
  if (player1Fix && player2Fix) {
    if (ZoCommandManager* m = CommandManager())
      m->MoveFrame(player1Ground || player2Ground ? LANDED_FRAME : BOTH_GOAL_FRAME, 0);
    mState.ChangeState(nullptr);
  }
  return 0;
}

// A wins over D; each flag read is cleared, so a held key steps once.
ZoPuzzleGameFutari::Request ZoPuzzleGameFutari::TakeSharedFlags() {
  Request r;
  if (Q_InGamebtnController::Q_IsA) {
    Q_InGamebtnController::Q_IsA = false;
    Q_InGamebtnController::Q_IsD = false;
    r.dx = -1;
  } else if (Q_InGamebtnController::Q_IsD) {
    Q_InGamebtnController::Q_IsD = false;
    r.dx = 1;
  }
  if (Q_InGamebtnController::Q_IsS) {
    Q_InGamebtnController::Q_IsS = false;
    r.drop = true;
  }
  return r;
}

// Player 2's own arrows once they have pressed one (a press counts in the frame it began, however short);
// until then what player 1's block left of the shared flags.
ZoPuzzleGameFutari::Request ZoPuzzleGameFutari::Player2Request() {
  ZoPadManager* pad = mPadManager.Get();
  if (!pad || !pad->Player2OwnKeys()) return TakeSharedFlags();
  using B = ZoPadManager::PadButton;
  Request r;
  if (pad->Player2KeyDown(B::LEFT)) r.dx = -1;
  else if (pad->Player2KeyDown(B::RIGHT)) r.dx = 1;
  r.drop = pad->Player2KeyDown(B::DOWN);
  return r;
}

void ZoPuzzleGameFutari::Fix(bool& fix) {
  fix = true;
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot("se_click");
}

void ZoPuzzleGameFutari::Player1Move() {
  if (player1Fix) return;
  const Request r = TakeSharedFlags();
  mBlockPos.x += static_cast<float>(r.dx);
  if (r.drop) {
    mBlockPos.y -= 1;
    mElapsedTime = 0;
  }
  if (mElapsedTime >= puzzle::FALL_SECONDS) {
    mElapsedTime = 0;
    mBlockPos.y -= 1;
  }
  if (mBlockPos.x != mBlockPosOld.x || mBlockPos.y != mBlockPosOld.y) {
    if (puzzle::Step(mBlockField, mBlockPlayer, mBlockPosOld, mBlockPos)) {
      player1Ground = true;
      Fix(player1Fix);
    }
    if (eng::Object* o = Player.Get()) o->SetLocalPosition(puzzle::Display(mBlockPosOld));
  }
  if (!player1Fix &&
      puzzle::At(mBlockField, static_cast<int>(mBlockPosOld.x), static_cast<int>(mBlockPosOld.y)) == puzzle::GOAL) {
    player1Ground = false;
    Fix(player1Fix);
  }
}

void ZoPuzzleGameFutari::Player2Move() {
  if (player2Fix) return;
  const Request r = Player2Request();
  mBlockPos2.x += static_cast<float>(r.dx);
  if (r.drop) {
    mBlockPos2.y -= 1;
    mElapsedTime2 = 0;
  }
  if (mElapsedTime2 >= puzzle::FALL_SECONDS) {
    mElapsedTime2 = 0;
    mBlockPos2.y -= 1;
  }
  if (mBlockPos2.x != mBlockPosOld2.x || mBlockPos2.y != mBlockPosOld2.y) {
    // Any move from above the grid clamps the block into row 14, as designed.
    if (puzzle::Step(mBlockField, mBlockPlayer, mBlockPosOld2, mBlockPos2) && GameEngine()) {
      player2Ground = true;
      Fix(player2Fix);
    }
    if (eng::Object* o = Player2.Get()) o->SetLocalPosition(puzzle::Display(mBlockPosOld2));
  }
  if (!player2Fix && mBlockPosOld2.y <= puzzle::ROWS - 1 &&
      puzzle::At(mBlockField, static_cast<int>(mBlockPosOld2.x), static_cast<int>(mBlockPosOld2.y)) == puzzle::MARK3) {
    player2Ground = false;
    Fix(player2Fix);
  }
}

ZO_REGISTER(ZoPuzzleGameFutari) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("StageType", &ZoPuzzleGameFutari::StageType);
  Field("Player", &ZoPuzzleGameFutari::Player);
  Field("Player2", &ZoPuzzleGameFutari::Player2);
  Field("player1Fix", &ZoPuzzleGameFutari::player1Fix);
  Field("player2Fix", &ZoPuzzleGameFutari::player2Fix);
  Field("player1Ground", &ZoPuzzleGameFutari::player1Ground);
  Field("player2Ground", &ZoPuzzleGameFutari::player2Ground);
}
