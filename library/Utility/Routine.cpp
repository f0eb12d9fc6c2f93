#include "library/Utility/Routine.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"

namespace Quarvo::Utility {

// One started routine: the root frame (owned), the innermost frame and what it waits for.
struct Routine::Runner {
  Routine root;
  std::coroutine_handle<> leaf;
  Wait wait;
  float elapsed = 0;
  bool stopped = false;
  uint64_t hostId = 0;
  eng::Ref<eng::Component> host;
  std::weak_ptr<Runner> self;
  std::function<void()> onEnd;

  bool Finished() const { return stopped || root.Done(); }
  // Resumes the innermost frame; true once the routine has ended.
  bool Resume() {
    wait = {};
    elapsed = 0;
    leaf.resume();
    if (root.Done() && !stopped) {
      stopped = true;
      if (onEnd) std::exchange(onEnd, {})();
    }
    return Finished();
  }
};

namespace {
// Every routine started and not yet gone, for StopAll.
std::vector<std::weak_ptr<Routine::Runner>>& Live() {
  static std::vector<std::weak_ptr<Routine::Runner>> live;
  return live;
}

// Drops the entries of routines that are gone, once the list has doubled since the last time.
void Forget(bool now = false) {
  static size_t kept = 0;
  auto& live = Live();
  if (!now && live.size() < 2 * kept + 64) return;
  live.erase(std::remove_if(live.begin(), live.end(), [](const auto& w) { return w.expired(); }), live.end());
  kept = live.size();
}

// The step the host calls once a frame; true when the routine is over (the engine then drops it, and
// with it the last owner of the frames). The end of the frame comes through a call of its own.
bool Step(Routine::Runner& r) {
  if (r.Finished()) return true;
  switch (r.wait.kind) {
    case Routine::WaitKind::NextFrame: return r.Resume();
    case Routine::WaitKind::Seconds:
      r.elapsed += eng::Time::DeltaTime();
      return r.elapsed >= r.wait.seconds ? r.Resume() : false;
    case Routine::WaitKind::Until: return r.wait.until && !r.wait.until() ? false : r.Resume();
    case Routine::WaitKind::EndOfFrame: return false;
    case Routine::WaitKind::None: return r.Resume();
  }
  return true;
}
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) {
    if (p.runner) p.runner->leaf = p.parent;
    return p.parent;
  }
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    eng::Log::Error("routine ended by an exception");
  }
  if (runner) runner->stopped = true;
}

void Routine::WaitAwaiter::await_suspend(Handle h) {
  Runner* r = h.promise().runner;
  if (!r) return;
  r->leaf = h;
  r->wait = std::move(wait);
  if (r->wait.kind != WaitKind::EndOfFrame) return;
  if (eng::Component* host = r->host.Get())
    host->CallEndOfFrame([weak = r->self] {
      if (auto runner = weak.lock(); runner && !runner->Finished() && runner->wait.kind == WaitKind::EndOfFrame)
        runner->Resume();
    });
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) {
  child.promise().parent = parent;
  child.promise().runner = parent.promise().runner;
  if (Runner* r = parent.promise().runner) r->leaf = child;
  return child;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (mHandle) mHandle.destroy();
    mHandle = std::exchange(o.mHandle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (mHandle) mHandle.destroy();
}

RoutineHandle Routine::Start(eng::Component& host, Routine routine, std::function<void()> onEnd) {
  if (host.Removed() || !host.GetObject() || !host.GetObject()->ActiveInHierarchy()) {
    eng::Log::Warning("routine not started: its host is gone or inactive");
    return {};
  }
  auto runner = std::make_shared<Runner>();
  runner->root = std::move(routine);
  runner->hostId = host.Id();
  runner->host = &host;
  runner->self = runner;
  runner->onEnd = std::move(onEnd);
  if (runner->root.Done()) {
    if (runner->onEnd) std::exchange(runner->onEnd, {})();
    return {};
  }
  runner->root.mHandle.promise().runner = runner.get();
  runner->leaf = runner->root.mHandle;
  Forget();
  Live().push_back(runner);
  RoutineHandle handle(runner);
  if (runner->Resume()) return handle;
  host.StartRoutine([runner] { return !runner->host.Get() || Step(*runner); });
  return handle;
}

void Routine::StopAll(const eng::Component& host) {
  for (const auto& w : Live())
    if (auto r = w.lock(); r && r->hostId == host.Id()) r->stopped = true;
  Forget(true);
}

bool RoutineHandle::Running() const {
  auto r = mRunner.lock();
  return r && !r->Finished() && eng::ComponentAlive(r->hostId);
}

void RoutineHandle::Stop() {
  if (auto r = mRunner.lock()) r->stopped = true;
}

}  // namespace Quarvo::Utility
