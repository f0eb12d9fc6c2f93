// Test fakes of the utility components' thin interfaces: an animation controller, a particle system, a
// tween component, a canvas, a renderer, a scroll view and a quad graphic. Each records what it is told.
#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "library/Utility/IAnimator.h"
#include "library/Utility/IParticleSystem.h"
#include "library/Utility/IScrollView.h"
#include "library/Utility/ITweener.h"
#include "library/Utility/UIGraphic.h"

namespace Quarvo::Utility::Fakes {

// Layers of named states, each state one pass of `length` seconds; Advance moves the current states on.
class FakeAnimator : public IAnimator {
 public:
  struct Layer {
    std::string name;
    std::string defaultState;
    std::string state;
    // Counts passes of the state, not seconds: 0.5 is halfway through, and it goes on past 1
    // because Advance does not wrap it.
    float time = 0;  // normalised
  };
  std::vector<Layer> layers{{"Base Layer", "Idle", "Idle", 0}};
  // Keyed by state name alone, so states of the same name on two layers share a length. Lengths
  // must be above 0, as Advance divides by them.
  std::map<std::string, float> lengths;  // seconds per state; 1 when missing
  std::map<std::string, bool> bools;
  std::map<std::string, int> ints;
  std::map<std::string, float> floats;
  float speed = 1;
  // Holds rejected calls too. Times are printed by std::to_string with six decimals, as in
  // "Run@0:0.500000".
  std::vector<std::string> plays;  // "state@layer:time" ("default" for the defaults)

  // Logs the call first, then switches the layer to the state at once, with no blending. The log
  // keeps "default" where the caller passed a sentinel, while the layer itself gets the resolved
  // values 0 and 0.
  void Play(const std::string& stateName, int layer, float normalizedTime) override {
    const int l = layer == DEFAULT_LAYER ? 0 : layer;
    plays.push_back(stateName + "@" + (layer == DEFAULT_LAYER ? std::string("default") : std::to_string(layer)) + ":" +
                    (normalizedTime == DEFAULT_START ? std::string("default") : std::to_string(normalizedTime)));
    // The call is already logged at this point; a layer out of range changes no state.
    if (l < 0 || l >= LayerCount()) return;
    layers[static_cast<size_t>(l)].state = stateName;
    layers[static_cast<size_t>(l)].time = normalizedTime == DEFAULT_START ? 0 : normalizedTime;
  }
  int LayerCount() const override { return static_cast<int>(layers.size()); }
  int GetLayerIndex(const std::string& layerName) const override {
    for (size_t i = 0; i < layers.size(); ++i)
      if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
  }
  // A layer out of range throws std::out_of_range, a negative one included, since the cast turns
  // it into a huge index.
  StateInfo GetCurrentStateInfo(int layer) const override {
    const Layer& l = layers.at(static_cast<size_t>(layer));
    // The hash covers layer and state together, such as "Base Layer.Idle", while the name field
    // holds the state alone.
    return {l.state, StringToHash(l.name + "." + l.state), l.time};
  }
  void SetBool(const std::string& n, bool v) override { bools[n] = v; }
  void SetInteger(const std::string& n, int v) override { ints[n] = v; }
  void SetFloat(const std::string& n, float v) override { floats[n] = v; }
  // Names that were not set read as false, and as 0 in the two getters below. Looking with count
  // first keeps the method const, as operator[] would insert the name.
  bool GetBool(const std::string& n) const override { return bools.count(n) ? bools.at(n) : false; }
  int GetInteger(const std::string& n) const override { return ints.count(n) ? ints.at(n) : 0; }
  float GetFloat(const std::string& n) const override { return floats.count(n) ? floats.at(n) : 0; }
  float Speed() const override { return speed; }
  void SetSpeed(float s) override { speed = s; }

  // Moves all layers on by their own state's length: 1 second at speed 1 in a state 2 seconds long
  // adds 0.5. A speed of 0 freezes them, and no state changes at its end.
  void Advance(float seconds) {
    for (Layer& l : layers) {
      const float len = lengths.count(l.state) ? lengths.at(l.state) : 1.0f;
      l.time += seconds * speed / len;
    }
  }
};

class FakeParticleSystem : public IParticleSystem {
 public:
  int maxParticles = 4;
  // The particles that exist now. A test fills this directly; neither maxParticles nor
  // SetParticles changes how many there are.
  std::vector<Particle> live;
  float startSize = 1, startSpeed = 1;
  std::vector<std::string> simulated;  // "seconds,children,restart"

  int MaxParticles() const override { return maxParticles; }
  void SetMaxParticles(int c) override { maxParticles = c; }
  // The caller sizes out beforehand, since its size is the limit. With 3 live particles and room
  // for 4 the result is 3, and the fourth entry keeps its old content.
  int GetParticles(std::vector<Particle>& out) const override {
    const size_t n = std::min(out.size(), live.size());
    std::copy(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(n), out.begin());
    return static_cast<int>(n);
  }
  // Overwrites existing particles from the front and creates none: a count of 5 with 2 live
  // changes those 2. p must hold as many entries as are written.
  void SetParticles(const std::vector<Particle>& p, int count) override {
    for (int i = 0; i < count && i < static_cast<int>(live.size()); ++i) live[static_cast<size_t>(i)] = p[static_cast<size_t>(i)];
  }
  float StartSize() const override { return startSize; }
  void SetStartSize(float s) override { startSize = s; }
  float StartSpeed() const override { return startSpeed; }
  void SetStartSpeed(float s) override { startSpeed = s; }
  // Only logs the request, for example "0.500000,1,0"; the live particles stay as they are.
  void Simulate(float seconds, bool withChildren, bool restart) override {
    simulated.push_back(std::to_string(seconds) + "," + (withChildren ? "1" : "0") + "," + (restart ? "1" : "0"));
  }
};

class FakeTweener : public ITweener {
 public:
  float progress = 0.7f;
  int resets = 0;
  // One list for all events, so a test can check their order, such as a reset before the
  // activation.
  std::vector<std::string> calls;
  // Leaves progress as it was, so a test must look at resets or calls to see that it ran.
  void ResetToBeginning() override { ++resets; calls.push_back("reset"); }
  float Progress() const override { return progress; }
  // Stores the value without limiting it to a range; the log notes the call but not the value.
  void SetProgress(float p) override { progress = p; calls.push_back("progress"); }
 protected:
  void OnActivate() override { calls.push_back("enabled"); }
};

class FakeCanvas : public ICanvas {
 public:
  int sortingOrder = 0;
  int SortingOrder() const override { return sortingOrder; }
};

class FakeRenderer : public IRenderer {
 public:
  std::string layer = "Default";
  int order = 0;
  std::shared_ptr<eng::MaterialAsset> material;
  std::string SortingLayerName() const override { return layer; }
  void SetSortingLayerName(const std::string& n) override { layer = n; }
  int SortingOrder() const override { return order; }
  void SetSortingOrder(int o) override { order = o; }
  std::shared_ptr<eng::MaterialAsset> Material() const override { return material; }
  void SetMaterial(std::shared_ptr<eng::MaterialAsset> m) override { material = std::move(m); }
};

class FakeScrollView : public IScrollView {
 public:
  bool horizontal = true, vertical = true;
  eng::ObjectHandle content, hBar, vBar;
  eng::Vec2 position{0, 1};
  std::vector<std::string> drags;

  bool Horizontal() const override { return horizontal; }
  void SetHorizontal(bool on) override { horizontal = on; }
  bool Vertical() const override { return vertical; }
  void SetVertical(bool on) override { vertical = on; }
  eng::Object* Content() const override { return content.Get(); }
  // A null argument clears the content by storing an empty handle.
  void SetContent(eng::Object* c) override { content = c ? c->Handle() : eng::ObjectHandle(); }
  eng::Vec2 NormalizedPosition() const override { return position; }
  // Only stores the position; the content object is not moved.
  void SetNormalizedPosition(eng::Vec2 p) override { position = p; }
  eng::Object* HorizontalScrollbar() const override { return hBar.Get(); }
  eng::Object* VerticalScrollbar() const override { return vBar.Get(); }

 protected:
  // Records the drag hooks in the order in which the base class calls them.
  void OnBeginDragView() override { drags.push_back("begin"); }
  void OnEndDragView() override { drags.push_back("end"); }
};

}  // namespace Quarvo::Utility::Fakes
