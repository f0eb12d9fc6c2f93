// Delayed showing, hiding and removal of objects, for scene data.
//
// DelayActive: an object that shows itself `delayTime` seconds (scaled) after it is activated. It hides at
// the end of the frame in which it was activated and the scene's DelayActiveBase, which stays active,
// shows it again after the delay (an inactive object runs no routines). Without a base (or with an
// inactive one) it warns and stays shown. A base deactivated in mid-delay drops its waits: the object
// stays hidden, and its next activation shows it at once (that activation counts as the delayed one).
// A delay that ends before the frame does (0, say) leaves the object shown.
// DelayInActive: hides its object `delayTime` seconds after each activation, once per activation.
// DelayDestroy: destroys its object `delayTime` seconds after its first update (inactive or not by then).
#pragma once
#include "engine/Object.h"
#include "library/Utility/Routine.h"

namespace Quarvo::Utility {

class DelayActive;

class DelayActiveBase : public eng::Component {
 public:
  // The cached base; when none is cached or it is gone, the first base on an active object (or null).
  static DelayActiveBase* Instance();
  // Runs the wake-up routine of `da` on this base.
  void wakeUp(DelayActive* da);

 protected:
  void OnCreate() override;
  void OnDeactivate() override { Routine::StopAll(*this); }

 private:
  static inline eng::Ref<DelayActiveBase> instance;
};

class DelayActive : public eng::Component {
 public:
  float delayTime = 0;
  bool enabledFlg = false;   // the coming activation is the delayed one
  bool disabledFlg = false;  // hide at the end of this frame

  // Starts the delayed appearance again.
  void PlayDelayActive();

 protected:
  void OnActivate() override;
  void OnLateFrame() override;
};

class DelayInActive : public eng::Component {
 public:
  float delayTime = 0;
  bool enabledFlg = false;  // the hide of this activation is under way

 protected:
  void OnActivate() override;
  // The hide of this activation goes with it, even when the object comes back before the wait is looked at.
  void OnDeactivate() override {
    enabledFlg = false;
    mHide.Stop();
  }

 private:
  RoutineHandle mHide;
};

class DelayDestroy : public eng::Component {
 public:
  float delayTime = 0;

 protected:
  void OnFirstUpdate() override;
};

}  // namespace Quarvo::Utility
