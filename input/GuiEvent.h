// A widget event: a list of callbacks run in subscription order. Add returns a token for Remove.
#pragma once
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class GuiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  int Add(Handler h) {
    mHandlers.emplace_back(++mNextToken, std::move(h));
    return mNextToken;
  }
  void Remove(int token) {
    for (auto it = mHandlers.begin(); it != mHandlers.end(); ++it)
      if (it->first == token) {
        mHandlers.erase(it);
        return;
      }
  }
  void Clear() { mHandlers.clear(); }
  bool Empty() const { return mHandlers.empty(); }
  // Runs over a copy, so a handler may subscribe or unsubscribe.
  void Raise(Args... args) const {
    auto copy = mHandlers;
    for (auto& [token, h] : copy)
      if (h) h(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> mHandlers;
  int mNextToken = 0;
};
