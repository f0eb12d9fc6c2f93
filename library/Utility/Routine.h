// Routines: resumable procedures (C++20 coroutines) that a host component steps once per frame.
//
//   Routine Blink(eng::Object* o) {
//     for (int i = 0; i < 3; ++i) {
//       o->SetVisible(false);
//       co_await Routine::Seconds(0.2f);
//       o->SetVisible(true);
//       co_await Routine::NextFrame();
//     }
//   }
//   RoutineHandle h = Routine::Start(*this, Blink(&Obj()));
//
// Starting runs the routine at once up to its first wait. Waits: one frame, seconds of scaled game time,
// the end of the frame, until a condition holds (tested once a frame), or `co_await` another routine, which
// then runs to its end before this one goes on. A routine ends with its host: when the host is destroyed or
// its object made inactive, or when it is stopped, its frames are destroyed and its end action never runs.
// A Routine object runs once; a moved-from or finished one counts as done.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Object.h"

namespace Quarvo::Utility {

class RoutineHandle;

class Routine {
 public:
  struct Runner;
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, Until };
  struct Wait {
    WaitKind kind = WaitKind::None;
    float seconds = 0;
    std::function<bool()> until;
  };

  struct promise_type {
    Runner* runner = nullptr;
    std::coroutine_handle<> parent;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  // The waits, for `co_await`.
  struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h);
    void await_resume() const noexcept {}
  };
  static WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, {}}}; }
  static WaitAwaiter Seconds(float seconds) { return {{WaitKind::Seconds, seconds, {}}}; }
  static WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, {}}}; }
  static WaitAwaiter Until(std::function<bool()> condition) { return {{WaitKind::Until, 0, std::move(condition)}}; }

  // `co_await child;` runs the child to its end first.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return {mHandle}; }
  ChildAwaiter operator co_await() & { return {mHandle}; }

  // Starts `routine` on `host` (see above); `onEnd` runs when it ends by itself. A host that is gone or
  // inactive starts nothing (an empty handle).
  static RoutineHandle Start(eng::Component& host, Routine routine, std::function<void()> onEnd = {});
  // Stops every routine started on `host`, leaving its other deferred calls.
  static void StopAll(const eng::Component& host);

  Routine() = default;
  Routine(Routine&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();
  bool Done() const { return !mHandle || mHandle.done(); }

 private:
  explicit Routine(Handle h) : mHandle(h) {}
  Handle mHandle;
};

// A weak handle to a started routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  // True while the routine has neither ended nor been stopped and its host is alive.
  bool Running() const;
  // Ends the routine where it waits; its end action does not run.
  void Stop();

 private:
  friend class Routine;
  explicit RoutineHandle(std::weak_ptr<Routine::Runner> r) : mRunner(std::move(r)) {}
  std::weak_ptr<Routine::Runner> mRunner;
};

}  // namespace Quarvo::Utility
