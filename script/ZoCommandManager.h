// The run-time state of one read script: the command list, the frame map, the 60 Hz frame clock with its
// jumps and calls, the float variables and the objects the script creates.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "script/ZoVariable.h"
#include "script/commands/ZoCommand.h"

class ZoCommandManager {
 public:
  static constexpr const char* PrefabsPath = "GamePrefabs/";
  static constexpr const char* TexturesPath = "GameTextures/";
  static constexpr const char* OBJECT_TAG = "ZoObject";
  static constexpr const char* CONDITION_TAG = "ZoCondition";
  static constexpr int TRIM_LAYER = 8;  // the layer the stage camera draws

  ZoCommandManager();
  ZoCommandManager(const ZoCommandManager&) = delete;
  ZoCommandManager& operator=(const ZoCommandManager&) = delete;

  // Reading (the script reader): empty state, one command per element, then the frame map.
  void BeginCommand();
  void AddCommand(std::unique_ptr<ZoCommand> command);
  void EndCommand();
  void Prepare() {}
  void Clear();

  // Once per engine frame: whole ticks of UpdateTime, at most five, the rest carried over.
  void Update();
  void Update(float frameTime);
  // One tick with the current engine frame time.
  ZoResult ExecOneFrame();
  // The command at the command index, advancing it; null at the end of the list.
  ZoCommand* GetNext();
  ZoCommand* CurrentCommand() const;
  bool IsFinished() const { return mFinished; }
  bool Waiting() const { return mWaiting; }
  void SetWaiting(bool w) { mWaiting = w; }
  bool Pausing() const { return mPausing; }

  // Jumps, carried out at the start of the next tick. A request is taken when its priority is at least the
  // pending one's (-1 when none): higher wins, equal replaces.
  void MoveFrame(int frame, int priority);
  // Pending target <- frame whatever its priority; pushes the frame counter and the command index.
  void CallFrame(int frame);
  // Pops the saved counter and index; without a call it logs an error and skips the rest of the frame.
  void ReturnCommand();
  // The script ends at the start of the next tick.
  void HaltCommand() { mFinishing = true; }
  // Call variant driven by the call-frame position; kept for completeness, nothing calls it.
  void ExecCallFrame();

  // Variables: an unset name reads 0.
  void SetVariable(const std::string& name, float value) { mVarTable[name] = value; }
  float GetVariable(const std::string& name) const;
  void ClearVariables() { mVarTable.clear(); }
  float GetEvalValue(const ZoVariable& v) const;
  // A script value as an int: truncated toward zero, clamped to the int range, NaN as 0.
  static int ToInt(float v);
  // "result" truncated toward zero (clamped as ToInt).
  int ScriptResult() const { return ToInt(GetVariable("result")); }
  void SetScriptResult(int r) { SetVariable("result", static_cast<float>(r)); }

  // Pauses or resumes the ticks and the two looping audio tracks (only on a change).
  void Pause(bool pause);

  // First object of that name below the root object, depth-first pre-order; null when none.
  eng::Object* Find(const std::string& name) const;
  // An object from the template "GameTextures/res", else "GamePrefabs/res", else a sprite of the texture
  // "GameTextures/res" (language suffix first); res is id when resName is null. Null when none exists.
  eng::Object* CreateZoObject(const std::string& id, const std::string* resName);
  eng::Object* CreateZoObject(const std::string& id, const std::string& resName) {
    return CreateZoObject(id, &resName);
  }
  // An empty object named id.
  eng::Object* CreateZoObject(const std::string& id);
  // Destroys every active object tagged "ZoObject", then every one tagged "ZoCondition", scene-wide.
  void DestroyAllZoObjects();

  int FramePosition() const { return mFramePos; }
  int NextFramePosition() const { return mNextFramePos; }
  void SetNextFramePosition(int f) { mNextFramePos = f; }
  int PendingFrame() const { return mMoveFramePos; }
  int PendingPriority() const { return mMovePriority; }
  int CommandPosition() const { return mCommandPos; }
  float UpdateTime() const { return mUpdateTime; }
  void SetUpdateTime(float t) { mUpdateTime = t; }
  const std::vector<std::unique_ptr<ZoCommand>>& CommandList() const { return mCommandList; }
  // Label -> command index of its frame tag, labels in the order of their first appearance.
  const std::vector<std::pair<int, int>>& FrameMap() const { return mFrameMap; }
  ZoResult LastResult() const { return mLastResult; }
  const std::string& LastCommandTag() const { return mLastCommandTag; }
  int LastCommandIndex() const { return mLastCommandIndex; }
  bool UseTrimWindow() const { return mUseTrimWindow; }
  void SetUseTrimWindow(bool v) { mUseTrimWindow = v; }
  bool UseYuragi() const { return mUseYuragi; }
  void SetUseYuragi(bool v) { mUseYuragi = v; }
  bool PreviewMode() const { return mPreviewMode; }
  void SetPreviewMode(bool v) { mPreviewMode = v; }
  eng::Object* RootObject() const { return mRootObject.Get(); }
  void SetRootObject(eng::Object* o) { mRootObject = eng::ObjectHandle(o); }

 private:
  void ResetState();
  ZoResult Tick(float frameTime);
  void CarryOutJump();
  void SeekLabel(int target);
  void Adopt(eng::Object* obj);

  int mCommandPos = 0;
  int mFramePos = 0;
  int mNextFramePos = 0;
  int mMoveFramePos = -1;
  int mMovePriority = -1;
  bool mFinished = false;
  bool mFinishing = false;
  bool mWaiting = false;
  bool mPausing = false;
  bool mFrameAborted = false;  // a script error skips the rest of the engine frame
  bool mCounterAtEnd = false;  // the counter stopped at the int maximum: idle until a jump
  float mUpdateTime = 1.0f / 60.0f;
  float mElapsedTime = 0;
  int mCallFramePos = -1;
  std::vector<int> mCallFrameStack;
  std::vector<int> mCallCommandStack;
  std::vector<std::unique_ptr<ZoCommand>> mCommandList;
  std::vector<std::pair<int, int>> mFrameMap;
  std::unordered_map<std::string, float> mVarTable;
  ZoResult mLastResult = ZoResult::Success;
  std::string mLastCommandTag;
  int mLastCommandIndex = 0;
  bool mUseTrimWindow = false;
  bool mUseYuragi = false;
  bool mPreviewMode = false;
  eng::ObjectHandle mRootObject;
};
