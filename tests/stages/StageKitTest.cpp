// The stage kit's looks, over the catalogue: each stage's header names its cues as "Cues: id@FRAME ..."
// (FRAME as in replays and --screenshot-at). At each of those frames of the success replay, the cue object
// and every text the stage shows must stand out from what is behind them (contrast 4.5:1 or more) and lie
// clear of the on-screen buttons that are shown. In all three endings, every text shown lies wholly
// inside the play area.
//
// An object's pixels are found by drawing the frame twice, with and without the object; the on-screen
// buttons are left out of both drawings, so a cue under a button is seen too.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "input/Q_InGamebtnController.h"
#include "presentation/SpriteTextCustom.h"
#include "script/ZoCommandManager.h"
#include "script/motion/ZoTweener.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/input/FlagState.h"
#include "tests/stages/StageKit.h"

namespace {

namespace fs = std::filesystem;
using stagekit::Cue;

constexpr float MIN_CONTRAST = 4.5f;
constexpr float PLAY_HALF = 240;  // the play area: 480 x 480 about the runner's origin

fs::path ScriptDir() { return fs::path(PELMORA_SOURCE_DIR) / "resources" / "GameScripts"; }

// WCAG relative luminance of an RGBA32 pixel (bytes R, G, B, A in memory).
float Luminance(uint32_t px) {
  const auto* b = reinterpret_cast<const uint8_t*>(&px);
  auto lin = [](uint8_t c) {
    const float s = c / 255.0f;
    return s <= 0.03928f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * lin(b[0]) + 0.7152f * lin(b[1]) + 0.0722f * lin(b[2]);
}

float Contrast(uint32_t a, uint32_t b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

struct Screen {
  std::vector<uint32_t> px;
  int w = 0, h = 0;
};

Screen Draw() {
  eng::Renderer::DrawFrame();
  Screen s;
  eng::Renderer::ReadScreen(s.px, s.w, s.h);
  return s;
}

void ForSubtree(eng::Object* o, const std::function<void(eng::Object*)>& f) {
  f(o);
  for (size_t i = 0; i < o->ChildCount(); ++i) ForSubtree(o->Child(i), f);
}

// What drawing an object changes on the screen: its pixels' bounding box (screen pixels, row 0 at the top)
// and the contrast that a quarter of its pixels reach against what is behind them.
struct Seen {
  int pixels = 0;
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  float contrast = 0;
};

// PELMORA_KIT_SHOTS=DIR keeps each measurement's two drawings there, to see what was measured.
void Keep(const Screen& s, const std::string& name) {
  const char* dir = std::getenv("PELMORA_KIT_SHOTS");
  if (!dir) return;
  fs::create_directories(dir);
  std::vector<uint32_t> px = s.px;
  for (auto& p : px) p |= 0xff000000u;
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), s.w, s.h, 32, s.w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surf) return;
  IMG_SavePNG(surf, (fs::path(dir) / (name + ".png")).c_str());
  SDL_FreeSurface(surf);
}

Seen Measure(eng::Object* obj, const std::string& name) {
  const Screen with = Draw();
  std::vector<std::pair<eng::MeshRenderer*, bool>> hidden;
  ForSubtree(obj, [&](eng::Object* o) {
    for (eng::MeshRenderer* mr : o->GetComponents<eng::MeshRenderer>()) {
      hidden.emplace_back(mr, mr->Visible);
      mr->Visible = false;
    }
  });
  const Screen without = Draw();
  for (auto& [mr, v] : hidden) mr->Visible = v;
  Keep(with, name + "-with");
  Keep(without, name + "-without");
  Seen seen;
  std::vector<float> contrasts;
  for (int y = 0; y < with.h; ++y)
    for (int x = 0; x < with.w; ++x) {
      const size_t i = static_cast<size_t>(y) * with.w + x;
      if ((with.px[i] & 0xffffffu) == (without.px[i] & 0xffffffu)) continue;
      ++seen.pixels;
      seen.x0 = std::min(seen.x0, x), seen.y0 = std::min(seen.y0, y);
      seen.x1 = std::max(seen.x1, x), seen.y1 = std::max(seen.y1, y);
      contrasts.push_back(Contrast(with.px[i], without.px[i]));
    }
  if (!contrasts.empty()) {
    const size_t q = contrasts.size() * 3 / 4;
    std::nth_element(contrasts.begin(), contrasts.begin() + static_cast<long>(q), contrasts.end());
    seen.contrast = contrasts[q];
  }
  return seen;
}

// The on-screen buttons shown now, as screen-pixel rectangles (row 0 at the top); their pictures are
// switched off for the measurements and back on by the returned call.
std::vector<eng::Rect> ShownButtons(std::vector<eng::UIImage*>& switchedOff) {
  std::vector<eng::Rect> rects;
  eng::World::Get().ForEachObject([&](eng::Object* o) {
    if (!o->ActiveInHierarchy() || o->Doomed()) return;
    auto* img = o->GetComponent<eng::UIImage>();
    auto* rect = o->GetComponent<eng::UIRect>();
    if (!img || !rect || !img->Enabled() || !rect->Enabled()) return;
    const eng::Rect r = rect->ScreenRect();
    rects.push_back({r.x, eng::SCREEN_HEIGHT - r.YMax(), r.width, r.height});
    img->SetEnabled(false);
    switchedOff.push_back(img);
  });
  return rects;
}

// A text's glyphs in the stage runner's space (its root object's frame), whose play area is the 480 x 480
// square about the origin; false when the text has no glyphs.
bool TextExtent(eng::Object* text, eng::Object* root, float& x0, float& y0, float& x1, float& y1) {
  auto* glyphs = text->GetComponent<SpriteTextCustom>();
  if (!glyphs || glyphs->Vertices().empty()) return false;
  const eng::Mat4 toRoot = root->WorldMatrix().Inverse() * text->WorldMatrix();
  x0 = y0 = 1e9f;
  x1 = y1 = -1e9f;
  for (const eng::Vec3& v : glyphs->Vertices()) {
    const eng::Vec3 p = toRoot.MultiplyPoint(v);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return true;
}

bool Overlaps(const Seen& s, const eng::Rect& r) {
  return s.x1 >= r.XMin() && s.x0 < r.XMax() && s.y1 >= r.YMin() && s.y0 < r.YMax();
}

// Plays `stage` in process with one of its replays, calling `frame` after each frame with the runner's
// manager (null between scripts) until it returns false or `last` frames have run.
void PlayReplay(const std::string& stage, const std::string& kind, int64_t last,
                const std::function<bool(int64_t, ZoCommandManager*)>& frame) {
  inputtest::ResetFlags();
  const fs::path data = fs::temp_directory_path() / ("pelmora-kit-" + std::to_string(getpid()));
  fs::remove_all(data);
  eng::Log::SetEcho(false);
  eng::Options o;
  o.headless = true;
  o.dataDir = data.string();
  o.startScene = "ZoScenePlayScript";
  o.game["play-script"] = stage;
  o.inputFile = (ScriptDir() / "replays" / (stage + "." + kind + ".txt")).string();
  o.seedGiven = true;
  o.seed = 1;
  {
    eng::HeadlessRunner runner(o);
    ASSERT_TRUE(runner.Ok()) << runner.Error();
    auto boot = eng::Resources::LoadTemplate("GameScenes/Boot");
    ASSERT_TRUE(boot && eng::World::Get().Instantiate(*boot));
    for (int64_t f = 1; f <= last; ++f) {
      if (!runner.Step()) break;
      auto* engine = eng::World::Get().FindComponent<ZoGameEngine>();
      if (!frame(f, engine ? engine->CommandManager() : nullptr)) break;
    }
  }
  // The on-screen flags outlive the game: a key the replay still holds must not reach the next stage.
  inputtest::ResetFlags();
  fs::remove_all(data);
}

// Plays `stage` with its success replay and checks its cues as their frames come.
void CheckStage(const std::string& stage, const std::vector<Cue>& cues) {
  int64_t last = 0;
  for (const Cue& c : cues) last = std::max(last, c.frame);
  PlayReplay(stage, "success", last, [&](int64_t frame, ZoCommandManager* manager) {
    std::vector<const Cue*> due;
    for (const Cue& c : cues)
      if (c.frame == frame) due.push_back(&c);
    if (due.empty()) return true;
    EXPECT_NE(manager, nullptr) << "no stage runner at frame " << frame;
    if (!manager) return false;
    std::vector<eng::UIImage*> off;
    const std::vector<eng::Rect> buttons = ShownButtons(off);
    std::vector<std::pair<std::string, eng::Object*>> looked;
    for (const Cue* c : due) looked.emplace_back(c->id, manager->Find(c->id));
    if (eng::Object* root = manager->RootObject())
      ForSubtree(root, [&](eng::Object* t) {
        const bool named = std::any_of(looked.begin(), looked.end(), [t](const auto& l) { return l.second == t; });
        if (!named && t->ActiveInHierarchy() && t->GetComponent<SpriteTextCustom>())
          looked.emplace_back("text " + t->Name(), t);
      });
    for (auto& [what, obj] : looked) {
      SCOPED_TRACE(stage + " frame " + std::to_string(frame) + ": " + what);
      if (!obj) {
        ADD_FAILURE() << "no such object";
        continue;
      }
      std::string shot = stage + "-" + std::to_string(frame) + "-" + what;
      std::replace(shot.begin(), shot.end(), ' ', '_');
      const Seen s = Measure(obj, shot);
      if (s.pixels == 0) {
        // A text drawn empty or off screen is not shown; a named cue must be.
        if (what.rfind("text ", 0) != 0) ADD_FAILURE() << "not on screen";
        continue;
      }
      EXPECT_GE(s.contrast, MIN_CONTRAST) << "contrast against what is behind it";
      for (const eng::Rect& b : buttons)
        EXPECT_FALSE(Overlaps(s, b)) << "lies under an on-screen button at (" << b.x << ", " << b.y << ") " << b.width
                                     << "x" << b.height << "; drawn over " << s.x0 << "," << s.y0 << " - " << s.x1
                                     << "," << s.y1;
    }
    for (eng::UIImage* img : off) img->SetEnabled(true);
    return true;
  });
}

// Every text a stage shows in any of its three endings lies wholly inside the play area: one that reaches
// into it from outside is cut at the edge (one on the move may cross it). Looked at every few frames,
// without drawing.
void CheckTextsInPlayArea(const std::string& stage) {
  constexpr int64_t EVERY = 5;
  for (const char* kind : {"success", "failure", "secret"}) {
    std::set<std::string> reported;
    PlayReplay(stage, kind, 3000, [&](int64_t frame, ZoCommandManager* manager) {
      if (!manager || frame % EVERY != 0) return true;
      if (manager->IsFinished()) return false;
      eng::Object* root = manager->RootObject();
      if (!root) return true;
      ForSubtree(root, [&](eng::Object* t) {
        auto* glyphs = t->GetComponent<SpriteTextCustom>();
        auto* mr = t->GetComponent<eng::MeshRenderer>();
        if (!glyphs || !mr || !mr->Visible || !t->ActiveInHierarchy() || reported.count(t->Name())) return;
        // A text sliding in or out crosses the edge on its way.
        for (ZoTweener* tw : t->GetComponents<ZoTweener>())
          if (tw->Enabled() && tw->IsPlaying()) return;
        float x0, y0, x1, y1;
        if (!TextExtent(t, root, x0, y0, x1, y1)) return;
        const bool touches = x1 > -PLAY_HALF && x0 < PLAY_HALF && y1 > -PLAY_HALF && y0 < PLAY_HALF;
        const bool inside = x0 >= -PLAY_HALF && x1 <= PLAY_HALF && y0 >= -PLAY_HALF && y1 <= PLAY_HALF;
        if (touches && !inside) {
          reported.insert(t->Name());
          ADD_FAILURE() << stage << "." << kind << " frame " << frame << ": text " << t->Name()
                        << " runs past the edge of the play area: " << x0 << "," << y0 << " - " << x1 << "," << y1;
        }
      });
      return true;
    });
  }
}

class StageKitLooks : public ::testing::TestWithParam<int> {};

// The catalogue in groups, so the groups run side by side.
constexpr int GROUPS = 10;

TEST_P(StageKitLooks, CuesAndTextsStandOutAndClearTheButtons) {
  const std::vector<std::string> stages = stagekit::CatalogueStages();
  ASSERT_FALSE(stages.empty());
  for (size_t i = static_cast<size_t>(GetParam()); i < stages.size(); i += GROUPS) {
    const std::string& s = stages[i];
    if (!stagekit::OnTheKit(s)) continue;
    const std::vector<Cue> cues = stagekit::HeaderCues(ScriptDir() / (s + ".xml"));
    EXPECT_FALSE(cues.empty()) << s << " names no cues in its header (\"Cues: id@FRAME ...\")";
    CheckStage(s, cues);
  }
}
INSTANTIATE_TEST_SUITE_P(Catalogue, StageKitLooks, ::testing::Range(0, GROUPS));

class StageKitTexts : public ::testing::TestWithParam<int> {};

TEST_P(StageKitTexts, EveryTextShownLiesInsideThePlayArea) {
  const std::vector<std::string> stages = stagekit::CatalogueStages();
  for (size_t i = static_cast<size_t>(GetParam()); i < stages.size(); i += GROUPS)
    if (stagekit::OnTheKit(stages[i])) CheckTextsInPlayArea(stages[i]);
}
INSTANTIATE_TEST_SUITE_P(Catalogue, StageKitTexts, ::testing::Range(0, GROUPS));

// Each stage's header names its place; the script shows that place's picture, and no place serves more
// than 12 stages. Once the whole catalogue names its places, there are at least 15 of them.
TEST(StageKitPlaces, EveryStageShowsItsPlaceAndNoPlaceIsOverused) {
  static const std::regex place("Place: *([a-z_]+)");
  std::map<std::string, std::vector<std::string>> users;
  size_t unnamed = 0;
  for (const std::string& s : stagekit::CatalogueStages()) {
    std::ifstream in(ScriptDir() / (s + ".xml"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch m;
    const std::string header = text.substr(0, text.find("-->"));
    if (!std::regex_search(header, m, place)) {
      EXPECT_FALSE(stagekit::OnTheKit(s)) << s << " names its cues but not its place";
      ++unnamed;
      continue;
    }
    const std::string name = m[1];
    users[name].push_back(s);
    EXPECT_TRUE(fs::exists(fs::path(PELMORA_SOURCE_DIR) / "resources/GameTextures/place" / (name + ".svg")))
        << s << ": no picture for place " << name;
    EXPECT_NE(text.find("res=\"place/" + name + "\""), std::string::npos) << s << " does not show place " << name;
  }
  for (const auto& [name, stages] : users) EXPECT_LE(stages.size(), 12u) << "place " << name;
  if (unnamed == 0) EXPECT_GE(users.size(), 15u);
}

// Every catalogue stage is made with the kit, but the stage-class rows whose random waves and tempos are
// played by player routines in their own tests (they have no replays beside the scripts).
TEST(StageKitPlaces, EveryStageIsMadeWithTheKit) {
  const std::vector<std::string> byRoutines = {"0006", "0009", "0024", "0070", "0076"};
  for (const std::string& s : stagekit::CatalogueStages())
    if (std::find(byRoutines.begin(), byRoutines.end(), s) == byRoutines.end())
      EXPECT_TRUE(stagekit::OnTheKit(s)) << s << " names no cues in its header";
}

TEST(StageKitHeader, CuesLineIsRead) {
  const fs::path f = fs::temp_directory_path() / ("pelmora-kit-header-" + std::to_string(getpid()) + ".xml");
  std::ofstream(f) << "<?xml version=\"1.0\"?>\n<!--\n  0001 \"A\": words.\n  Cues: ring@20 bike@60  bike@90\n-->\n"
                      "<zoscript>\n  <!-- Cues: late@5 -->\n</zoscript>\n";
  const std::vector<Cue> cues = stagekit::HeaderCues(f);
  fs::remove(f);
  ASSERT_EQ(cues.size(), 3u);
  EXPECT_EQ(cues[0].id, "ring");
  EXPECT_EQ(cues[0].frame, 20);
  EXPECT_EQ(cues[2].id, "bike");
  EXPECT_EQ(cues[2].frame, 90);
}

}  // namespace
