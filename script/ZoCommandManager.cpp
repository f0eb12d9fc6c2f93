/*
 * Runs a script as a list of commands against a frame counter. Update turns engine time into
 * ticks; a tick first carries out a pending jump, then executes commands while mFramePos equals
 * mNextFramePos, then counts on. Commands can steer this from inside Execute through MoveFrame,
 * CallFrame, ReturnCommand and the next-frame position, so the loop tests its state again after
 * each one. Loading must go BeginCommand, AddCommand, EndCommand, because jumps find their labels
 * only in the map that EndCommand builds.
 */
#include "script/ZoCommandManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "core/ZoAudioManager.h"
#include "core/ZoLocalization.h"
#include "core/ZoScriptTime.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "presentation/SpriteUtil.h"
#include "presentation/ZoUtil.h"
#include "script/commands/ZoCommandFrame.h"

namespace {
constexpr int MAX_TICKS_PER_FRAME = 5;

void SetLayerRecursively(eng::Object* o, int layer) {
  o->SetLayer(layer);
  for (size_t i = 0; i < o->ChildCount(); ++i) SetLayerRecursively(o->Child(i), layer);
}
}  // namespace

ZoCommandManager::ZoCommandManager() { ResetState(); }

// Clearing the list destroys the commands, so pointers from GetNext or CurrentCommand end here.
// The pause flag, the owed tick time, the root object and the preview flag keep their values.
void ZoCommandManager::ResetState() {
  mCommandPos = 0;
  mFramePos = 0;
  mNextFramePos = 0;
  mMoveFramePos = -1;
  mMovePriority = -1;
  mFinished = false;
  mFinishing = false;
  mWaiting = false;
  mUseTrimWindow = false;
  mUpdateTime = 1.0f / 60.0f;
  mCallFramePos = -1;
  mCounterAtEnd = false;
  mCommandList.clear();
  mFrameMap.clear();
  mVarTable.clear();
  mCallFrameStack.clear();
  mCallCommandStack.clear();
}

void ZoCommandManager::BeginCommand() { ResetState(); }
void ZoCommandManager::Clear() { ResetState(); }

void ZoCommandManager::AddCommand(std::unique_ptr<ZoCommand> command) {
  if (command) mCommandList.push_back(std::move(command));
}

// A repeated label keeps its first place in the map but takes the index of its last tag: labels
// 10, 20, 10 at commands 0, 4, 7 give (10, 7), (20, 4).
void ZoCommandManager::EndCommand() {
  mFrameMap.clear();
  std::unordered_map<int, size_t> place;  // label -> position in mFrameMap
  for (size_t i = 0; i < mCommandList.size(); ++i) {
    auto* frame = dynamic_cast<ZoCommandFrame*>(mCommandList[i].get());
    if (!frame) continue;
    auto [it, fresh] = place.emplace(frame->Count, mFrameMap.size());
    if (fresh) mFrameMap.emplace_back(frame->Count, static_cast<int>(i));
    else mFrameMap[it->second].second = static_cast<int>(i);
  }
}

void ZoCommandManager::Update() { Update(eng::Time::DeltaTime()); }

void ZoCommandManager::Update(float frameTime) {
  // Zero would keep the loop below from ever ending; written this way, the test also turns away
  // NaN.
  if (!(mUpdateTime > 0)) return;
  // Time beyond the cap is dropped: at 1/60 s a tick, a stall of half a second leaves about 0.083
  // s to work off.
  mElapsedTime = std::min(mElapsedTime + frameTime, MAX_TICKS_PER_FRAME * mUpdateTime);
  while (mElapsedTime >= mUpdateTime) {
    mFrameAborted = false;
    Tick(frameTime);
    if (mFrameAborted) {
      // The rest of this engine frame's script work is skipped; the tick's time stays owed.
      mFrameAborted = false;
      return;
    }
    mElapsedTime -= mUpdateTime;
  }
}

ZoResult ZoCommandManager::ExecOneFrame() { return Tick(eng::Time::DeltaTime()); }

ZoResult ZoCommandManager::Tick(float frameTime) {
  ZoScriptTime::DeltaTime = 0;
  // A halt takes effect even while paused, since this comes before the pause test.
  if (mFinishing) {
    mFinished = true;
    mFinishing = false;
  }
  if (mPausing || mFinished) return ZoResult::Success;
  ZoScriptTime::DeltaTime = frameTime;
  // Comes before the waiting test because a jump clears mWaiting and so frees a waiting script.
  CarryOutJump();
  if (mWaiting) return ZoResult::Success;

  ZoResult result = ZoResult::Success;
  // A command that sets mNextFramePos ahead ends the loop. Set to 13 at counter 10, this tick
  // counts to 11, the next two to 13, and the one after runs commands again.
  while (mFramePos == mNextFramePos && !mCounterAtEnd) {
    ZoCommand* command = GetNext();
    if (!command) {
      mFinished = true;
      return result;
    }
    result = command->Execute(*this);
    if (mFrameAborted) return result;
    mLastResult = result;
    mLastCommandTag = command->ClassName();
    mLastCommandIndex = mCommandPos;
    if (result != ZoResult::Success) break;
    if (mMoveFramePos >= 0) return result;
  }
  if (mMoveFramePos < 0) {
    // No label lies beyond the int maximum: there the counter stops and the script idles.
    if (mFramePos < std::numeric_limits<int>::max()) ++mFramePos;
    else mCounterAtEnd = true;
  }
  return result;
}

void ZoCommandManager::CarryOutJump() {
  if (mMoveFramePos < 0) return;
  mFramePos = mMoveFramePos;
  SeekLabel(mMoveFramePos);
  mMoveFramePos = -1;
  mMovePriority = -1;
  mWaiting = false;
  mCounterAtEnd = false;
}

// The first label, in map order, at or beyond the target; none: no command left.
void ZoCommandManager::SeekLabel(int target) {
  int last = 0;
  for (const auto& [label, index] : mFrameMap) {
    last = label;
    // The counter keeps the target, not the label: jumping to 50 with labels 30 and 60 picks 60,
    // and commands run once the counter has climbed from 50 to 60.
    if (label >= target) {
      mCommandPos = index;
      mNextFramePos = label;
      return;
    }
  }
  mCommandPos = static_cast<int>(mCommandList.size());
  mNextFramePos = last;
}

ZoCommand* ZoCommandManager::GetNext() {
  if (mCommandPos < 0 || mCommandPos >= static_cast<int>(mCommandList.size())) return nullptr;
  return mCommandList[static_cast<size_t>(mCommandPos++)].get();
}

ZoCommand* ZoCommandManager::CurrentCommand() const {
  if (mCommandPos < 0 || mCommandPos >= static_cast<int>(mCommandList.size())) return nullptr;
  return mCommandList[static_cast<size_t>(mCommandPos)].get();
}

void ZoCommandManager::MoveFrame(int frame, int priority) {
  if (priority < mMovePriority) return;
  mMoveFramePos = frame;
  mMovePriority = priority;
}

// GetNext has already stepped past the calling command, so the saved index is that of the command
// after it: a call at 7 saves 8.
void ZoCommandManager::CallFrame(int frame) {
  mMoveFramePos = frame;
  mCallFrameStack.push_back(mFramePos);
  mCallCommandStack.push_back(mCommandPos);
}

void ZoCommandManager::ReturnCommand() {
  if (mCallFrameStack.empty() || mCallCommandStack.empty()) {
    eng::Log::Error("script: return without a call (command " + std::to_string(mCommandPos - 1) + ", frame " +
                    std::to_string(mFramePos) + ")");
    mFrameAborted = true;
    return;
  }
  // Making both positions equal lets the loop in Tick go on in the same tick with the command
  // after the call.
  mFramePos = mNextFramePos = mCallFrameStack.back();
  mCommandPos = mCallCommandStack.back();
  mCounterAtEnd = false;
  mCallFrameStack.pop_back();
  mCallCommandStack.pop_back();
}

void ZoCommandManager::ExecCallFrame() {
  if (mCallFramePos < 0) return;
  eng::Log::Info("CallFrame : " + std::to_string(mMoveFramePos));
  mCallFrameStack.push_back(mFramePos);
  mFramePos = mCallFramePos;
  SeekLabel(mCallFramePos);
  mCallFramePos = -1;
  mWaiting = false;
  mCounterAtEnd = false;
}

float ZoCommandManager::GetVariable(const std::string& name) const {
  auto it = mVarTable.find(name);
  return it == mVarTable.end() ? 0.0f : it->second;
}

float ZoCommandManager::GetEvalValue(const ZoVariable& v) const {
  return v.Type == ZoVariable::VarType::Variable ? GetVariable(v.VarName) : v.Value;
}

int ZoCommandManager::ToInt(float v) {
  // NaN fails both range tests below and must be caught first; casting it or an out-of-range float
  // to int is undefined. Examples: -2.7 gives -2, 3e9 gives 2147483647.
  if (std::isnan(v)) return 0;
  // -2^31 and 2^31 are exact floats; int's maximum is not.
  if (v <= -0x1p31f) return std::numeric_limits<int>::min();
  if (v >= 0x1p31f) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

void ZoCommandManager::Pause(bool pause) {
  if (pause == mPausing) return;
  mPausing = pause;
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Pause(pause);
}

eng::Object* ZoCommandManager::Find(const std::string& name) const {
  eng::Object* root = mRootObject.Get();
  return root ? ZoUtil::FindChildRecursively(root, name) : nullptr;
}

// The tag is how DestroyAllZoObjects finds the object again. ResetState turns the trim window off,
// so for the trim layer it has to be switched on after BeginCommand and before objects are made.
void ZoCommandManager::Adopt(eng::Object* obj) {
  obj->SetTag(OBJECT_TAG);
  if (mUseTrimWindow) SetLayerRecursively(obj, TRIM_LAYER);
}

eng::Object* ZoCommandManager::CreateZoObject(const std::string& id, const std::string* resName) {
  const std::string res = resName ? *resName : id;
  eng::Object* obj = nullptr;
  auto tpl = eng::Resources::LoadTemplate(TexturesPath + res);
  if (!tpl) tpl = eng::Resources::LoadTemplate(PrefabsPath + res);
  if (tpl) {
    obj = eng::World::Get().Instantiate(*tpl, nullptr);
    if (!obj) return nullptr;
  } else {
    const std::string suffix = ZoLocalization::GetResourceFileNamePrefix();
    auto texture = eng::Resources::LoadTexture(TexturesPath + res + suffix);
    if (!texture && !suffix.empty()) texture = eng::Resources::LoadTexture(TexturesPath + res);
    if (!texture) {
      eng::Log::Info("Texture " + res + " not found.");
      return nullptr;
    }
    obj = eng::World::Get().CreateObject(id, nullptr);
    SpriteUtil::CreateSpriteFromTexture(obj, texture);
  }
  Adopt(obj);
  // A template instance gets the script's id as its name, so that Find can look it up.
  obj->SetName(id);
  obj->SetParent(mRootObject.Get(), true);
  return obj;
}

eng::Object* ZoCommandManager::CreateZoObject(const std::string& id) {
  eng::Object* obj = eng::World::Get().CreateObject(id, mRootObject.Get());
  Adopt(obj);
  return obj;
}

void ZoCommandManager::DestroyAllZoObjects() {
  for (eng::Object* o : eng::World::Get().FindWithTag(OBJECT_TAG)) eng::Destroy(o);
  for (eng::Object* o : eng::World::Get().FindWithTag(CONDITION_TAG)) eng::Destroy(o);
}
