/*
 * Checks when the engine reads a texture file: the size is known from the header at load, while
 * the pixels are decoded when they are first needed. SetUp writes a good PNG, a copy with damaged
 * pixel data and a plain text file, then starts a headless runner and gives the world a main
 * camera. Show puts a texture on a quad and runner->Step draws it. The log tells whether and how
 * often decoding failed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

namespace fs = std::filesystem;

// 8 x 8 texels, opaque except for the last row.
std::vector<uint32_t> Texels() {
  // The low byte is i * 3, at most 189, so no two texels are equal and a flipped or shifted image
  // cannot pass. Indices from 56 up form the last row and get alpha 0x80.
  std::vector<uint32_t> px(64);
  for (int i = 0; i < 64; ++i)
    px[i] = static_cast<uint32_t>(i * 3) | static_cast<uint32_t>(255 - i) << 8 | 0x40u << 16 |
            (i < 56 ? 0xff000000u : 0x80000000u);
  return px;
}

void SavePng(const fs::path& file, const std::vector<uint32_t>& px) {
  // SDL uses the caller's buffer without copying it and wants a non-const pointer. The copy has to
  // outlive the surface, which is freed before the function returns. The pitch of 32 is 8 texels
  // of 4 bytes.
  std::vector<uint32_t> copy = px;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), 8, 8, 32, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
  SDL_FreeSurface(s);
}

int ErrorsStartingWith(const std::string& prefix) {
  int n = 0;
  for (const auto& line : eng::Log::Lines()) n += line.rfind(prefix, 0) == 0;
  return n;
}

class TextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tex-" + std::to_string(::getpid()));
    fs::create_directories(dir / "GameTextures");
    SavePng(dir / "GameTextures/ok.png", Texels());
    // A good header over spoilt pixel data.
    std::string bytes;
    {
      std::ifstream in(dir / "GameTextures/ok.png", std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t idat = bytes.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // Starts after the four letters of the chunk type and the two-byte zlib header, and stops
    // before the last 12 bytes, which are the IEND chunk. The size in the PNG header stays
    // readable, but the compressed data does not decode.
    for (size_t i = idat + 6; i < bytes.size() - 12; ++i) bytes[i] = static_cast<char>(0x5a);
    std::ofstream(dir / "GameTextures/broken.png", std::ios::binary) << bytes;
    std::ofstream(dir / "GameTextures/text.png") << "not a picture";

    eng::Options o;
    o.headless = true;
    o.drawEveryFrame = true;  // the tests read the screen after their steps
    o.resourceDirs = {dir.string()};
    runner = std::make_unique<eng::HeadlessRunner>(o);
    ASSERT_TRUE(runner->Ok()) << runner->Error();
    eng::Object* cam = eng::World::Get().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    // Drops the lines logged during start-up, because tests below expect an empty log.
    eng::Log::Clear();
  }
  void TearDown() override {
    // The runner goes first so that the engine is shut down before its resource folder disappears.
    runner.reset();
    fs::remove_all(dir);
  }
  void Show(const std::shared_ptr<eng::Texture>& tex) {
    eng::Object* q = eng::World::Get().CreateObject("q");
    auto* mr = q->AddComponent<eng::MeshRenderer>();
    auto m = std::make_shared<eng::Mesh>();
    // The quad is 8 units wide and high, which here comes to one texel per screen pixel, so the
    // screen can be compared texel by texel.
    m->vertices = {{-4, -4, 0}, {4, -4, 0}, {4, 4, 0}, {-4, 4, 0}};
    m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->indices = {0, 1, 2, 0, 2, 3};
    mr->MeshData = m;
    mr->MainTexture = tex;
  }
  fs::path dir;
  std::unique_ptr<eng::HeadlessRunner> runner;
};

TEST_F(TextureTest, AFileTextureHasItsSizeAtOnceAndItsPixelsWhenDrawn) {
  auto ok = eng::Resources::LoadTexture("GameTextures/ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->width, 8);
  EXPECT_EQ(ok->height, 8);
  std::vector<uint32_t> px;
  // ReadPixels works without a frame having been drawn and returns the texels in the order and
  // packing of Texels().
  ASSERT_TRUE(ok->ReadPixels(px));
  EXPECT_EQ(px, Texels());

  Show(ok);
  runner->Step();
  std::vector<uint32_t> screen;
  int w = 0, h = 0;
  ASSERT_TRUE(eng::Renderer::ReadScreen(screen, w, h));
  // The quad covers pixels 423..430 across and 236..243 down; the last texel row is translucent on black.
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(screen[static_cast<size_t>(236 + y) * w + 423 + x] & 0xffffffu, Texels()[y * 8 + x] & 0xffffffu);
  EXPECT_FALSE(ok->Opaque());  // one translucent row
  EXPECT_TRUE(eng::Log::Lines().empty());
}

TEST_F(TextureTest, SpoiltPixelsAreFoundWhenFirstDrawnAndLoggedOnce) {
  auto broken = eng::Resources::LoadTexture("GameTextures/broken");
  ASSERT_NE(broken, nullptr);  // its header is good: nothing decoded yet
  EXPECT_EQ(broken->width, 8);
  EXPECT_EQ(ErrorsStartingWith("E texture GameTextures/broken: cannot decode ("), 0);
  Show(broken);
  runner->Step();
  // The second step draws the same broken texture again; the count must stay at one.
  runner->Step();
  EXPECT_EQ(ErrorsStartingWith("E texture GameTextures/broken: cannot decode ("), 1);
  std::vector<uint32_t> px;
  EXPECT_FALSE(broken->ReadPixels(px));
}

TEST_F(TextureTest, AFileWithoutAPngHeaderIsNoTexture) {
  // Unlike the spoilt file, this one has no readable header, so it already fails at load.
  EXPECT_EQ(eng::Resources::LoadTexture("GameTextures/text"), nullptr);
  EXPECT_TRUE(eng::Log::Contains("E texture GameTextures/text: cannot decode (not a PNG)"));
}

}  // namespace
