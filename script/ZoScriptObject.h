// Base of every script-driven object (stage objects, the interim-result image). Tied at its first update to
// the stage runner that is its direct parent; its per-frame work runs only while its clock is not 0, so
// the object freezes while the script is paused, finished or not yet stepped.
#pragma once
#include "engine/Object.h"

class ZoCommandManager;
class ZoGameEngine;

class ZoScriptObject : public eng::Component {
 public:
  // The owning runner; null before the first update and when the parent is not a runner.
  ZoGameEngine* GameEngine() const { return mGameEngine.Get(); }
  // The runner's current manager, read each time (a new script gives a new one); null without a runner.
  ZoCommandManager* CommandManager() const;

  // Calls UpdateCore when DeltaTime is not 0.
  void OnFrame() final;

  // Makes an object the stage made itself (from a template) a child of `parent` (the stage object when
  // null), keeping its world position; it and all its children take the parent's layer, so the camera
  // that draws the stage (the trim window's) draws them too.
  void AdoptChild(eng::Object* child, eng::Object* parent = nullptr);

 protected:
  // Subclasses call the base first; one that wants engine time clears mScriptDriven there.
  void OnFirstUpdate() override;
  // The per-frame work of the subclass.
  virtual void UpdateCore() {}
  // The script clock when script-driven, else the engine frame time.
  float DeltaTime() const;

  bool mScriptDriven = true;

 private:
  eng::Ref<ZoGameEngine> mGameEngine;
};
