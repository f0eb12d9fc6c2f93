// Task groups: a task is a callable given a `done` callable to call when its work is finished (now or
// later; only its first call counts). MultiTask starts every task at once and completes after the last
// `done`; SingleTask starts each task inside the `done` of the one before. Add is refused while a run
// plays; a run leaves the list as it was, so a group can play again, also from its completion.
#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace Quarvo::Utility {

using TaskDone = std::function<void()>;
using Task = std::function<void(TaskDone done)>;

class MultiTask {
 public:
  void Add(Task task);
  // An empty group calls `onCompleted` at once (which may be empty: then nothing is called).
  void Play(std::function<void()> onCompleted);
  bool IsPlaying() const { return mIsPlaying; }

 private:
  std::vector<Task> mList;
  bool mIsPlaying = false;
  unsigned mRun = 0;  // a run ends only its own play
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);

 public:
  ~MultiTask() { *mAlive = false; }
};

class SingleTask {
 public:
  void Add(Task task);
  void Play(std::function<void()> onCompleted);
  bool IsPlaying() const { return mIsPlaying; }
  ~SingleTask() { *mAlive = false; }

 private:
  std::vector<Task> mList;
  bool mIsPlaying = false;
  unsigned mRun = 0;
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace Quarvo::Utility
