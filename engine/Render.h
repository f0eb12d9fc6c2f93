// 2D rendering: orthographic cameras drawing mesh renderers, into the screen or into render targets.
// The logical screen is 854 x 480; one world unit is one pixel at a camera half-height of 240.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Resources.h"

struct SDL_Renderer;

namespace eng {

constexpr int SCREEN_WIDTH = 854;
constexpr int SCREEN_HEIGHT = 480;

class Camera : public Component {
 public:
  float OrthographicSize = 240;   // half-height in world units
  uint32_t CullingMask = 0xffffffffu;
  float Depth = 0;                // cameras draw in ascending depth; render targets before the screen
  bool ClearColor = true;
  Color BackgroundColor{0, 0, 0, 1};
  std::shared_ptr<Texture> TargetTexture;  // null: the screen

  // The first active, enabled camera on an object tagged "MainCamera"; null when none.
  static Camera* Main();
  int TargetWidth() const;
  int TargetHeight() const;
  // Screen (logical units, origin bottom-left) to world on this camera's plane, and back.
  Vec3 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec3 world) const;
};

// Draws a mesh with a texture: colour = 2 * TintColor * vertex colour * texel (the default tint 0.5 is neutral).
class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> MeshData;
  std::shared_ptr<Texture> MainTexture;  // null: white
  Color TintColor{0.5f, 0.5f, 0.5f, 0.5f};
  Vec2 TextureOffset{0, 0};
  Vec2 TextureScale{1, 1};
  int SortingOrder = 0;  // drawn in ascending order; then farther (larger z) first; then walk order
  bool Visible = true;
};

namespace Renderer {
// Creates the software renderer drawing into an offscreen screen texture (headless) or a window renderer.
bool InitHeadless();
bool InitWindow(const std::string& title);
void Shutdown();
bool Ready();
SDL_Renderer* Native();
uint64_t Epoch();  // changes whenever driver textures must be re-created
// The SDL pixel format of the screen, render targets and uploaded textures (RGBA32 headless).
uint32_t TextureFormat();

// Draws every camera; then the canvas UI; then OnOverlayDraw hooks; then presents (window mode).
void DrawFrame();
// Immediate-mode drawing for OnOverlayDraw: a texture (null: white) over a screen rectangle
// (logical units, origin bottom-left), tinted by colour. Draws nothing while World drawing is disabled.
void DrawScreenTexture(Texture* tex, Rect screenRect, Color color);
// Draws a mesh with a world matrix through a camera into its target; used by cameras and tests.
// Quads that land on the target as axis-aligned rectangles with texel-aligned coordinates and one colour
// are copied as rectangles (exact texels, the same pixels covered); everything else goes as triangles.
void DrawMesh(const Camera& cam, const Mesh& mesh, const Mat4& world, Texture* tex, Color tint,
              Vec2 uvOffset, Vec2 uvScale);
// Writes the current screen as PNG; false on failure.
bool SaveScreenshot(const std::string& path);
// Reads the screen's RGBA pixels (width * height, row 0 at the top).
bool ReadScreen(std::vector<uint32_t>& rgba, int& w, int& h);
// Maps a window pixel position to logical screen units (origin bottom-left); letterboxed.
Vec2 WindowToScreen(int wx, int wy);
}  // namespace Renderer

}  // namespace eng
