#include "library/PageFlow/CoroutineSequence.h"

#include "engine/Log.h"

namespace Quarvo::PageFlow {
namespace {
using Utility::Routine;

Routine Entry(float atPosition, Routine routine) {
  if (atPosition > 0) co_await Routine::Seconds(atPosition);
  co_await std::move(routine);
}

Routine Callback(std::function<void()> callback) {
  if (callback) callback();
  else eng::Log::Error("CoroutineSequence: callback entry without a callback");
  co_return;
}

Routine Interval(float seconds) { co_await Routine::Seconds(seconds); }
}  // namespace

struct CoroutineSequence::Impl {
  struct Inserted {
    float atPosition;
    Routine routine;
  };
  eng::Ref<eng::Component> owner;
  std::vector<Inserted> inserted;
  std::vector<Routine> appended;
  std::vector<std::function<void()>> onCompleted;
  std::vector<RoutineHandle> coroutines;
  std::vector<std::shared_ptr<Impl>> sequences;
};

CoroutineSequence::CoroutineSequence(eng::Component& owner) : mImpl(std::make_shared<Impl>()) { mImpl->owner = &owner; }

CoroutineSequence& CoroutineSequence::Insert(float atPosition, Routine routine) {
  mImpl->inserted.push_back({atPosition, std::move(routine)});
  return *this;
}

CoroutineSequence& CoroutineSequence::Insert(float atPosition, const CoroutineSequence& sequence) {
  mImpl->sequences.push_back(sequence.mImpl);
  return Insert(atPosition, Run(sequence.mImpl));
}

CoroutineSequence& CoroutineSequence::InsertCallback(float atPosition, std::function<void()> callback) {
  return Insert(atPosition, Callback(std::move(callback)));
}

CoroutineSequence& CoroutineSequence::Append(Routine routine) {
  mImpl->appended.push_back(std::move(routine));
  return *this;
}

CoroutineSequence& CoroutineSequence::Append(const CoroutineSequence& sequence) {
  mImpl->sequences.push_back(sequence.mImpl);
  return Append(Run(sequence.mImpl));
}

CoroutineSequence& CoroutineSequence::AppendCallback(std::function<void()> callback) {
  return Append(Callback(std::move(callback)));
}

CoroutineSequence& CoroutineSequence::AppendInterval(float seconds) { return Append(Interval(seconds)); }

CoroutineSequence& CoroutineSequence::OnCompleted(std::function<void()> action) {
  mImpl->onCompleted.push_back(std::move(action));
  return *this;
}

// The inserted entries start as routines of their own on the owner; the appended ones run inside this one.
Routine CoroutineSequence::Run(std::shared_ptr<Impl> impl) {
  eng::Component* owner = impl->owner.Get();
  if (!owner) co_return;
  auto pending = std::make_shared<size_t>(impl->inserted.size());
  std::vector<Impl::Inserted> inserted = std::move(impl->inserted);
  impl->inserted.clear();
  for (Impl::Inserted& e : inserted)
    impl->coroutines.push_back(Routine::Start(*owner, Entry(e.atPosition, std::move(e.routine)), [pending] { --*pending; }));
  while (*pending > 0) co_await Routine::NextFrame();
  std::vector<Routine> appended = std::move(impl->appended);
  impl->appended.clear();
  for (Routine& r : appended) co_await std::move(r);
  const std::vector<std::function<void()>> actions = impl->onCompleted;
  for (const auto& action : actions)
    if (action) action();
}

CoroutineSequence::RoutineHandle CoroutineSequence::Play() {
  eng::Component* owner = mImpl->owner.Get();
  if (!owner) return {};
  // Stored before the start: a sequence that ends inside Play has its handle recorded too.
  const size_t slot = mImpl->coroutines.size();
  mImpl->coroutines.emplace_back();
  RoutineHandle h = Routine::Start(*owner, Run(mImpl));
  if (slot < mImpl->coroutines.size()) mImpl->coroutines[slot] = h;
  return h;
}

void CoroutineSequence::Stop() { Stop(*mImpl); }

void CoroutineSequence::Stop(Impl& impl) {
  std::vector<RoutineHandle> handles = std::move(impl.coroutines);
  for (RoutineHandle& h : handles) h.Stop();
  std::vector<std::shared_ptr<Impl>> nested = std::move(impl.sequences);
  for (const auto& s : nested) Stop(*s);
  impl.coroutines.clear();
  impl.inserted.clear();
  impl.appended.clear();
  impl.sequences.clear();
}

}  // namespace Quarvo::PageFlow
