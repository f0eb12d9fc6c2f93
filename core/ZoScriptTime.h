// The script clock: 0 at the start of every tick, the engine frame's delta while a tick runs; a frame that
// runs no tick keeps the last value. Shared by every command manager of the process.
#pragma once

class ZoScriptTime {
 public:
  static float DeltaTime;
};
