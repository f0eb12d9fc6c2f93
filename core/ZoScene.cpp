/*
 * Runs a scene's current routine once a frame and carries out the moves between scenes in the
 * scene graph. Each move creates the new scene first and touches the current one only once that
 * has worked. mParentScene is the way back that PopScene follows, and a replacement inherits it.
 * Routine changes are requested through mNextState and taken up by UpdateState at the start of the
 * frame.
 */
#include "core/ZoScene.h"

#include "engine/Time.h"
#include "engine/World.h"
#include "library/PageFlow/AssetLoadUtil.h"
#include "library/Utility/ObjectPool.h"
#include "library/Utility/Register.h"

namespace {
// The scene a change by name replaces: the first scene under the application (the root scene), or the
// root itself before any; object pools keep their holder there.
eng::Object* CurrentSceneObject() {
  // A scene with no other scene among its ancestors is the root. Its first live child that carries
  // a scene wins, and the root itself is the answer when there is none.
  for (ZoScene* s : eng::World::Get().FindComponents<ZoScene>()) {
    eng::Object* root = s->GetObject();
    bool top = true;
    for (eng::Object* p = root->Parent(); p && top; p = p->Parent()) top = p->GetComponent<ZoScene>() == nullptr;
    if (!top || root->Doomed()) continue;
    for (size_t i = 0; i < root->ChildCount(); ++i)
      if (eng::Object* c = root->Child(i); !c->Doomed() && c->GetComponent<ZoScene>()) return c;
    return root;
  }
  return nullptr;
}
// The comma expression gives the hook call a value, so that it can run as a static initialiser.
[[maybe_unused]] const bool sPoolHook = (Quarvo::Utility::ObjectPool::SetHolderParentHook(&CurrentSceneObject), true);
}  // namespace

ZoScene* ZoScene::ChangeScene(const std::string& sceneName) {
  auto prefab = LoadScenePrefab(sceneName);
  // Runs before the template is checked, so the hook also fires when the template is missing and
  // this scene stays.
  if (sChangeSceneHook) sChangeSceneHook();
  return ChangeScene(prefab);
}

ZoScene* ZoScene::ChangeScene(const std::shared_ptr<eng::Template>& scenePrefab) {
  if (!scenePrefab) return nullptr;
  eng::Object* obj = eng::World::Get().Instantiate(*scenePrefab);
  ZoScene* scene = obj ? obj->GetComponent<ZoScene>() : nullptr;
  if (!scene) return nullptr;
  // Popping the replacement later returns to the same scene that popping this one would have
  // reached.
  scene->mParentScene = mParentScene;
  obj->SetParent(GetObject()->Parent(), true);
  OnLeaveScene();
  eng::Destroy(GetObject());
  return scene;
}

ZoScene* ZoScene::PushScene(const std::string& sceneName, bool deactivate) {
  auto prefab = LoadScenePrefab(sceneName);
  if (!prefab) return nullptr;
  return PushScene(prefab, deactivate);
}

ZoScene* ZoScene::PushScene(const std::shared_ptr<eng::Template>& scenePrefab, bool /*deactivate*/) {
  if (!scenePrefab) return nullptr;
  eng::Object* obj = eng::World::Get().Instantiate(*scenePrefab);
  ZoScene* scene = obj ? obj->GetComponent<ZoScene>() : nullptr;
  if (!scene) return nullptr;
  scene->mParentScene = GetObject()->Handle();
  obj->SetParent(GetObject(), true);
  // Disabled last, so a failed push leaves this scene running.
  SetEnabled(false);
  return scene;
}

void ZoScene::PopScene(bool destroy) {
  // Comes before the search for a parent scene, so a scene with nothing below it ends up disabled
  // too, but is neither told to leave nor destroyed.
  SetEnabled(false);
  eng::Object* parent = mParentScene.Get();
  ZoScene* below = parent ? parent->GetComponent<ZoScene>() : nullptr;
  if (!below) return;
  below->SetEnabled(true);
  OnLeaveScene();
  if (destroy) eng::Destroy(GetObject());
}

std::shared_ptr<eng::Template> ZoScene::LoadScenePrefab(const std::string& sceneName) {
  return Quarvo::PageFlow::AssetLoadUtil::LoadAsset<eng::Template>("GameScenes/" + sceneName, nullptr, true);
}

eng::Object* ZoScene::LoadScene(const std::string& sceneName) {
  auto prefab = LoadScenePrefab(sceneName);
  return prefab ? eng::World::Get().Instantiate(*prefab) : nullptr;
}

void ZoScene::UpdateState() {
  if (!(mNextState == mState)) {
    mState = mNextState;
    // mInitialSequence is a one-time start step: set to 3 along with a new routine, that routine
    // starts at step 3 and the next one at 0 again. Asking for the running routine keeps mSequence
    // as it is.
    mSequence = mInitialSequence;
    mInitialSequence = 0;
  }
}

void ZoScene::OnFrame() {
  UpdateState();
  if (mState) {
    State running = mState;  // the routine may replace mState through a scene change
    running();
  }
  // Counts down after the routine, so a wait of 0.5 begun in a frame of 0.1 seconds already stands
  // at 0.4 when the frame ends. The wait does not hold the routine back; the routine has to ask
  // Waiting() itself.
  if (mWaitTime > 0) {
    float left = mWaitTime - eng::Time::DeltaTime();
    mWaitTime = left > 0 ? left : 0;
  }
}

ZO_REGISTER(ZoScene) {}
