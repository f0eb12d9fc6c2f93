// The animation controller as the utility components see it: a state machine with indexed, named layers,
// named states, named parameters and a playback speed. The engine has no controller of its own; a
// controller component implements this (tests use a fake).
#pragma once
#include <cstdint>
#include <limits>
#include <string>

#include "engine/Object.h"

namespace Quarvo::Utility {

class IAnimator : public eng::Component {
 public:
  // Plays from the state's own default start when given as the normalised time.
  static constexpr float DEFAULT_START = -std::numeric_limits<float>::infinity();
  // The controller's own choice of layer.
  static constexpr int DEFAULT_LAYER = -1;

  struct StateInfo {
    std::string name;
    int fullPathHash = 0;       // StringToHash("Layer.State")
    float normalizedTime = 0;   // 0 at the start, 1 after one pass, beyond 1 when looping
  };

  // Plays `stateName` on `layer` (an index, or DEFAULT_LAYER) from `normalizedTime` (or DEFAULT_START).
  virtual void Play(const std::string& stateName, int layer, float normalizedTime) = 0;
  virtual int LayerCount() const = 0;
  // The index of the layer with this name; -1 when there is none.
  virtual int GetLayerIndex(const std::string& layerName) const = 0;
  // The current state of a layer in 0 .. LayerCount() - 1.
  virtual StateInfo GetCurrentStateInfo(int layer) const = 0;
  virtual void SetBool(const std::string& name, bool value) = 0;
  virtual void SetInteger(const std::string& name, int value) = 0;
  virtual void SetFloat(const std::string& name, float value) = 0;
  virtual bool GetBool(const std::string& name) const = 0;
  virtual int GetInteger(const std::string& name) const = 0;
  virtual float GetFloat(const std::string& name) const = 0;
  virtual float Speed() const = 0;
  virtual void SetSpeed(float speed) = 0;

  // The hash of a state or path name: 32-bit FNV-1a of the UTF-8 bytes.
  static int StringToHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return static_cast<int>(h);
  }
};

}  // namespace Quarvo::Utility
