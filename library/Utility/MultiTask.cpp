#include "library/Utility/MultiTask.h"

namespace Quarvo::Utility {

void MultiTask::Add(Task task) {
  if (task && !mIsPlaying) mList.push_back(std::move(task));
}

void MultiTask::Play(std::function<void()> onCompleted) {
  if (mList.empty()) {
    if (onCompleted) onCompleted();
    return;
  }
  mIsPlaying = true;
  const unsigned run = ++mRun;
  auto remaining = std::make_shared<size_t>(mList.size());
  const std::vector<Task> tasks = mList;
  for (const Task& task : tasks) {
    auto called = std::make_shared<bool>(false);
    task([this, alive = mAlive, run, remaining, called, onCompleted] {
      if (*called) return;
      *called = true;
      if (--*remaining > 0) return;
      if (onCompleted) onCompleted();
      // A completion that played the group again started a run of its own, which stays playing.
      if (*alive && mRun == run) mIsPlaying = false;
    });
  }
}

void SingleTask::Add(Task task) {
  if (task && !mIsPlaying) mList.push_back(std::move(task));
}

// A task that calls `done` inside its own call lets the loop go on instead of nesting a call per task.
void SingleTask::Play(std::function<void()> onCompleted) {
  if (mList.empty()) {
    if (onCompleted) onCompleted();
    return;
  }
  mIsPlaying = true;
  const unsigned run = ++mRun;
  struct State {
    std::vector<Task> tasks;
    size_t next = 0;
    bool running = false;  // inside the loop below
    bool advance = false;  // a done came while running
    std::function<void()> onCompleted;
  };
  auto state = std::make_shared<State>();
  state->tasks = mList;
  state->onCompleted = std::move(onCompleted);
  auto step = std::make_shared<std::function<void()>>();
  *step = [this, alive = mAlive, run, state, weakStep = std::weak_ptr<std::function<void()>>(step)] {
    if (state->running) {
      state->advance = true;
      return;
    }
    state->running = true;
    do {
      state->advance = false;
      if (state->next >= state->tasks.size()) {
        state->running = false;
        if (state->onCompleted) state->onCompleted();
        if (*alive && mRun == run) mIsPlaying = false;
        return;
      }
      const Task& task = state->tasks[state->next++];
      auto called = std::make_shared<bool>(false);
      auto stepNow = weakStep.lock();
      task([called, stepNow] {
        if (*called) return;
        *called = true;
        (*stepNow)();
      });
    } while (state->advance);
    state->running = false;
  };
  (*step)();
}

}  // namespace Quarvo::Utility
