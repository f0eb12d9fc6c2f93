// A timeline of routines on an owner component. Entries inserted at a time offset all run in parallel
// from Play; appended entries run one after another once every inserted entry has ended; then the
// completion actions, in the order they were added. Sequences nest. Building calls chain:
//
//   CoroutineSequence(*this).Insert(0.5f, Wave()).AppendInterval(1).AppendCallback([] { ... }).Play();
//
// Copies share one timeline. Everything runs on the owner: when it is destroyed the sequence stops
// without completing; Stop ends this sequence and its nested ones and empties them (the completion
// actions stay).
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "library/Utility/Routine.h"

namespace Quarvo::PageFlow {

class CoroutineSequence {
 public:
  using Routine = Utility::Routine;
  using RoutineHandle = Utility::RoutineHandle;

  explicit CoroutineSequence(eng::Component& owner);

  // A start delay of 0 or less does not wait.
  CoroutineSequence& Insert(float atPosition, Routine routine);
  CoroutineSequence& Insert(float atPosition, const CoroutineSequence& sequence);
  CoroutineSequence& InsertCallback(float atPosition, std::function<void()> callback);
  CoroutineSequence& Append(Routine routine);
  CoroutineSequence& Append(const CoroutineSequence& sequence);
  CoroutineSequence& AppendCallback(std::function<void()> callback);
  CoroutineSequence& AppendInterval(float seconds);
  CoroutineSequence& OnCompleted(std::function<void()> action);

  // Starts the timeline on the owner; its entries run once, so a second Play finds them done.
  RoutineHandle Play();
  void Stop();

 private:
  struct Impl;
  static Routine Run(std::shared_ptr<Impl> impl);
  static void Stop(Impl& impl);
  std::shared_ptr<Impl> mImpl;
};

}  // namespace Quarvo::PageFlow
