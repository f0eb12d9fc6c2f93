/*
 * Walks a fixed table and binds each key to the on-screen buttons listed beside it. OnCreate only
 * calls BindAll, which is static and needs no component.
 */
#include "input/OnScreenButtonKeys.h"

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "library/Utility/Register.h"

namespace {
struct Binding {
  const char* key;  // SDL key name
  std::vector<std::string> buttons;
};

const std::vector<Binding>& Bindings() {
  // Built on the first call and kept. Listing two names lets one key serve both the in-game and
  // the menu button.
  static const std::vector<Binding> b = {
      {"A", {"A", "MenuA"}},        {"D", {"D", "MenuD"}}, {"W", {"W"}}, {"S", {"S"}},
      {"Space", {"Space", "MenuSpace"}}, {"Escape", {"Esc"}},
  };
  return b;
}
}  // namespace

void OnScreenButtonKeys::BindAll() {
  for (const Binding& b : Bindings()) {
    const eng::Key key = eng::Input::KeyFromName(b.key);
    if (!key) {
      eng::Log::Error(std::string("OnScreenButtonKeys: unknown key '") + b.key + "'");
      // An unknown name costs only its own key; the rest are still bound.
      continue;
    }
    eng::Ui::BindKey(key, b.buttons);
  }
}

void OnScreenButtonKeys::OnCreate() { BindAll(); }

ZO_REGISTER(OnScreenButtonKeys) {}
