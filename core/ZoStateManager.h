// One state routine per frame for its owner; a change of routine takes effect at once.
#pragma once
#include <functional>

class ZoStateManager {
 public:
  using Routine = std::function<int()>;

  ZoStateManager() = default;
  explicit ZoStateManager(Routine initial) : mState(std::move(initial)) {}

  // Switches to the routine (null stops the runner) and resets the step to 0, both at once.
  void ChangeState(Routine state) {
    mState = std::move(state);
    mSequence = 0;
  }
  void ChangeState(std::nullptr_t) { ChangeState(Routine()); }
  template <class C>
  void ChangeState(int (C::*fn)(), C* owner) {
    ChangeState(Routine([fn, owner] { return (owner->*fn)(); }));
  }

  // Runs the current routine once; does nothing without one. The routine's result is not used.
  void Execute() {
    if (!mState) return;
    Routine running = mState;  // the routine may change state while it runs
    running();
  }

  const Routine& State() const { return mState; }
  bool HasState() const { return static_cast<bool>(mState); }
  int Sequence() const { return mSequence; }
  void SetSequence(int s) { mSequence = s; }

 private:
  Routine mState;
  int mSequence = 0;
};
