// The stage runner's target screen: a 480 x 480 grid plane showing the stage camera's picture. While
// wobbling is on, every inner grid point jumps to a random spot near its rest position every
// UpdateTime seconds of frame time; the border stays put.
#pragma once
#include <memory>
#include <vector>

#include "engine/Render.h"

class ZoYuragiPlane : public eng::Component {
 public:
  int WidthSegment = 10;
  int HeightSegment = 10;
  float YuragiRadius = 10;   // largest displacement per axis, pixels
  float UpdateTime = 0.2f;   // seconds between displacements
  std::shared_ptr<eng::Texture> Material;  // the plane's texture (the stage camera's render target)

  // Switching off puts every point back at once; switching on waits UpdateTime for the first move.
  void SetYuragiEnabled(bool enable);
  bool YuragiEnabled() const { return mYuragiEnabled; }
  // Fades the vertex alpha towards the edges (the preview look).
  void SetupPreview();
  // The same fade scaled by rate (2 equals SetupPreview, 0 is transparent).
  void UpdateFade(float rate);
  void BeginFadeIn() { mFadeDuration = 1; mFadeTime = 0; }
  const std::shared_ptr<eng::Mesh>& Mesh() const { return mMesh; }
  const std::vector<eng::Vec3>& RestPositions() const { return mSrcPos; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void ApplyFade(float rate, float scale);

  float mElapsedTime = 0;
  std::shared_ptr<eng::Mesh> mMesh;
  int mVertNum = 0;
  bool mYuragiEnabled = false;
  std::vector<eng::Vec3> mSrcPos;
  std::vector<eng::Vec3> mDstPos;
  float mFadeDuration = 0;
  float mFadeTime = 0;
};
