// The falling-block puzzle, solo: one block falls a row a second through the grid; A and D step it a column,
// S drops it a row at once. Where it comes to rest, or the goal cell it passes, decides the jump: 1000 goal,
// 2000 plain landing, 3000 landing on a kind-3 cell, 4000 on a kind-4 cell.
// The blocks are placed locally under the stage object, which sits at the world origin with unit scale, so
// the script's areas (world points) and the cells agree.
#include <string>

#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/Sprite.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "stages/ZoPuzzleCommon.h"

namespace {
constexpr int GOAL_FRAME = 1000;
constexpr int LAND_FRAME = 2000;
constexpr int MARK3_FRAME = 3000;
constexpr int MARK4_FRAME = 4000;
const eng::Vec2 START{6, 14};
}  // namespace

class ZoPuzzleGame final : public ZoScriptObject {
 public:
  int StageType = 0;
  eng::ObjectHandle Player;  // the block's sprite object

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  int StateMain();
  void Jump(int frame) {
    if (ZoCommandManager* m = CommandManager()) m->MoveFrame(frame, 0);
  }
  void Fix();

  ZoStateManager mState;
  bool mFixed = false;
  float mElapsedTime = 0;  // engine seconds since the last fall step
  eng::Vec2 mBlockPosOld;
  eng::Vec2 mBlockPos;
  puzzle::Grid mBlockField{};
  puzzle::Shape mBlockPlayer;
  eng::Ref<ZoPadManager> mPadManager;
  // Kept for a held key's repeat; the flags are taken at their first test, so both restart every update.
  float mKeyDownTimeLeft = 0;
  float mKeyDownTimeRight = 0;
};

void ZoPuzzleGame::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mPadManager = ZoPadManager::Instance();
  eng::Object* block = Player.Get();
  Sprite* sprite = block ? block->GetComponent<Sprite>() : nullptr;
  if (!sprite) {
    eng::Log::Error("ZoPuzzleGame: no block sprite 'Player' on '" + Obj().Name() + "'; the stage idles");
    return;
  }
  mBlockField = puzzle::SoloLayout(StageType);
  mBlockPlayer = puzzle::BlockOf(StageType);
  mBlockPos = START;
  mBlockPosOld = mBlockPos;
  block->SetLocalPosition(puzzle::Display(mBlockPosOld));
  mState.ChangeState(&ZoPuzzleGame::StateMain, this);
}

// The block's frame is the stage's alone: 0 while it falls, 1 once fixed, held in every update (a template
// animation restarts when its sprite first runs).
void ZoPuzzleGame::UpdateCore() {
  mState.Execute();
  eng::Object* block = Player.Get();
  if (Sprite* sprite = block ? block->GetComponent<Sprite>() : nullptr) {
    sprite->StopAnimation();
    sprite->FrameIndex = mFixed ? 1 : 0;
  }
}

void ZoPuzzleGame::Fix() {
  mFixed = true;
  mState.ChangeState(nullptr);
}

int ZoPuzzleGame::StateMain() {
  eng::Object* block = Player.Get();
  if (!block) return 0;
  mElapsedTime += eng::Time::DeltaTime();
  mKeyDownTimeLeft = 0;
  mKeyDownTimeRight = 0;

  if (Q_InGamebtnController::Q_IsA) {
    Q_InGamebtnController::Q_IsA = false;
    Q_InGamebtnController::Q_IsD = false;
    mBlockPos.x -= 1;
  } else if (Q_InGamebtnController::Q_IsD) {
    Q_InGamebtnController::Q_IsD = false;
    mBlockPos.x += 1;
  }
  if (Q_InGamebtnController::Q_IsS) {
    Q_InGamebtnController::Q_IsS = false;
    mBlockPos.y -= 1;
    mElapsedTime = 0;
  }
  if (mElapsedTime >= puzzle::FALL_SECONDS) {
    mElapsedTime = 0;
    mBlockPos.y -= 1;
  }

  if (mBlockPos.x != mBlockPosOld.x || mBlockPos.y != mBlockPosOld.y) {
    if (puzzle::Step(mBlockField, mBlockPlayer, mBlockPosOld, mBlockPos)) {
      // Two requests of equal priority: the later one, by the cell's kind, wins.
      Jump(LAND_FRAME);
      const uint8_t kind = puzzle::At(mBlockField, static_cast<int>(mBlockPosOld.x), static_cast<int>(mBlockPosOld.y));
      Jump(kind == puzzle::MARK4 ? MARK4_FRAME : kind == puzzle::MARK3 ? MARK3_FRAME : LAND_FRAME);
      Fix();
    }
    block->SetLocalPosition(puzzle::Display(mBlockPosOld));
  }

  // Also in the update of a landing: passing the goal while falling counts.
  if (puzzle::At(mBlockField, static_cast<int>(mBlockPosOld.x), static_cast<int>(mBlockPosOld.y)) == puzzle::GOAL) {
    Jump(GOAL_FRAME);
    Fix();
  }
  return 0;
}

ZO_REGISTER(ZoPuzzleGame) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("StageType", &ZoPuzzleGame::StageType);
  Field("Player", &ZoPuzzleGame::Player);
}
