// A component that records "object:hook" lines, for frame-order tests.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace enginetest {

// Being an inline function, it gives every source file that includes it the same list. Nothing
// here empties it, so lines stay until a caller clears them.
inline std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}

class Recorder : public eng::Component {
 public:
  std::function<void(Recorder&)> onFrame;
  std::function<void(Recorder&)> onFirst;
  void OnCreate() override { Log("OnCreate"); }
  void OnActivate() override { Log("OnActivate"); }
  void OnFirstUpdate() override {
    // Logged before the callback runs, so lines that the callback causes come after this one.
    // OnFrame does the same.
    Log("OnFirstUpdate");
    if (onFirst) onFirst(*this);
  }
  void OnFrame() override {
    Log("OnFrame");
    if (onFrame) onFrame(*this);
  }
  void OnLateFrame() override { Log("OnLateFrame"); }
  void OnDeactivate() override { Log("OnDeactivate"); }
  void OnRemove() override { Log("OnRemove"); }
  void Log(const std::string& hook) { Trace().push_back(Obj().Name() + ":" + hook); }
};

}  // namespace enginetest
