// The seat-belt stage (0029) played in-process: the key follows player 1's stick at 1.5 units per update
// inside its drag range, the straps follow the key, and the buckles are judged on the unclamped point with
// the player's own buckle first.
#include <nlohmann/json.hpp>

#include "presentation/SpritePolygon.h"
#include "tests/stages/StagePlayer.h"

namespace stagetest {
namespace {

const eng::Vec3 LEFT{-1, 0, 0};
const eng::Vec3 RIGHT{1, 0, 0};
const eng::Vec3 DOWN{0, -1, 0};
const eng::Vec3 NONE{0, 0, 0};

// The template's layout (resources/GamePrefabs/seatbelt/ZoSeatbeltBelt.prefab).
const eng::Vec3 HOME{-110, -80, -2};
const eng::Vec3 UP_END{-125, 55, 0};
constexpr float DRAG_X_MIN = -170;
constexpr float DRAG_Y_MIN = -120;
constexpr float DRAG_X_MAX = 200;

class BeltGame {
 public:
  explicit BeltGame(const std::vector<fs::path>& overlays = {}) : mGame("ZoScenePlayScript", "0029", overlays, 1) {
    EXPECT_TRUE(mGame.Ok());
  }
  // `n` frames with the stick held at `stick`.
  void Hold(eng::Vec3 stick, int n) {
    for (int i = 0; i < n; ++i) {
      mGame.Frame([stick] { Q_InGamebtnController::Q_Input = stick; });
      Collect();
    }
  }
  eng::Object* Belt() const { return eng::World::Get().Find("belt"); }
  eng::Vec3 Key() const {
    eng::Object* belt = Belt();
    eng::Object* key = belt ? belt->FindChild("key") : nullptr;
    return key ? key->LocalPosition() : eng::Vec3{1e9f, 1e9f, 0};
  }
  std::vector<eng::Vec3> Strap(const char* name) const {
    eng::Object* belt = Belt();
    eng::Object* strap = belt ? belt->FindChild(name) : nullptr;
    SpritePolygon* poly = strap ? strap->GetComponent<SpritePolygon>() : nullptr;
    return poly ? poly->Vertices() : std::vector<eng::Vec3>{};
  }
  // Plays on with the stick released until the stage halts; its "result" and "secret".
  std::pair<std::string, std::string> Finish() {
    for (int i = 0; i < 2000 && LastValue(mLines, "result").empty(); ++i) Hold(NONE, 1);
    return {LastValue(mLines, "result"), LastValue(mLines, "secret")};
  }

 private:
  void Collect() {
    const std::vector<std::string> lines = mGame.NewLogLines();
    mLines.insert(mLines.end(), lines.begin(), lines.end());
  }
  InProcessGame mGame;
  std::vector<std::string> mLines;
};

// The chime (script frame 60, OnBegin) has been heard by game frame 70.
constexpr int AFTER_CUE = 70;

TEST(ZoSeatbeltBeltTest, TheStickDoesNothingBeforeOnBeginAndTheStrapsStartFromTheHomePosition) {
  BeltGame game;
  game.Hold(NONE, 10);
  game.Hold(RIGHT, 40);  // script frames about 8 to 48: before the chime
  EXPECT_EQ(game.Key(), HOME);
  const std::vector<eng::Vec3> up = game.Strap("upbelt");
  ASSERT_EQ(up.size(), 4u);
  EXPECT_EQ(up[0], (eng::Vec3{UP_END.x + 8, UP_END.y, 0}));
  EXPECT_EQ(up[1], (eng::Vec3{UP_END.x - 8, UP_END.y, 0}));
  EXPECT_EQ(up[2], (eng::Vec3{HOME.x - 8, HOME.y, 0}));
  EXPECT_EQ(up[3], (eng::Vec3{HOME.x + 8, HOME.y, 0}));
}

TEST(ZoSeatbeltBeltTest, TheKeyMovesOneAndAHalfPerUpdateAndStaysInTheDragRange) {
  BeltGame game;
  game.Hold(NONE, AFTER_CUE);
  // The first push only starts the drag; each later update moves the key by 1.5.
  game.Hold(LEFT, 11);
  EXPECT_EQ(game.Key(), (eng::Vec3{HOME.x - 15, HOME.y, HOME.z}));
  game.Hold(LEFT, 60);
  EXPECT_EQ(game.Key(), (eng::Vec3{DRAG_X_MIN, HOME.y, HOME.z}));
  game.Hold(DOWN, 60);
  EXPECT_EQ(game.Key(), (eng::Vec3{DRAG_X_MIN, DRAG_Y_MIN, HOME.z}));
  // The straps follow the key to the corner.
  const std::vector<eng::Vec3> down = game.Strap("downbelt");
  ASSERT_EQ(down.size(), 4u);
  EXPECT_EQ(down[3], (eng::Vec3{DRAG_X_MIN + 8, DRAG_Y_MIN, 0}));
  // Still unbuckled: the stage runs out.
  EXPECT_EQ(game.Finish(), (std::pair<std::string, std::string>{"2", "0"}));
}

// A copy of the template with the buckles moved, as an overlay folder.
fs::path Layout(const std::string& name, eng::Vec3 tome, eng::Vec3 hito) {
  const fs::path overlay = fs::temp_directory_path() / ("pelmora-belt-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(overlay);
  fs::create_directories(overlay / "GamePrefabs/seatbelt");
  auto tpl = nlohmann::json::parse(
      std::ifstream(fs::path(PELMORA_SOURCE_DIR) / "resources/GamePrefabs/seatbelt/ZoSeatbeltBelt.prefab"));
  tpl["components"][0]["fields"]["BeltTomePosition"] = {tome.x, tome.y, tome.z};
  tpl["components"][0]["fields"]["BeltHitoPosition"] = {hito.x, hito.y, hito.z};
  std::ofstream(overlay / "GamePrefabs/seatbelt/ZoSeatbeltBelt.prefab") << tpl.dump(1);
  return overlay;
}

struct BuckleCase {
  const char* name;
  eng::Vec3 tome;
  eng::Vec3 hito;
  const char* result;
  const char* secret;
};

void PrintTo(const BuckleCase& c, std::ostream* os) { *os << c.name; }

class ZoSeatbeltBeltBuckles : public ::testing::TestWithParam<BuckleCase> {};

// The key is dragged right along its home row until a buckle takes it.
TEST_P(ZoSeatbeltBeltBuckles, FastensOn) {
  const BuckleCase& c = GetParam();
  const fs::path overlay = Layout(c.name, c.tome, c.hito);
  {
    BeltGame game({overlay});
    game.Hold(NONE, AFTER_CUE);
    game.Hold(RIGHT, 300);
    EXPECT_EQ(game.Finish(), (std::pair<std::string, std::string>{c.result, c.secret}));
  }
  fs::remove_all(overlay);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ZoSeatbeltBeltBuckles,
    ::testing::Values(
        // Both buckles on the same spot: the player's own wins.
        BuckleCase{"Overlap", {30, HOME.y, -2}, {30, HOME.y, -2}, "1", "0"},
        // The neighbour's buckle alone on the row.
        BuckleCase{"Neighbour", {30, 100, -2}, {30, HOME.y, -2}, "1", "1"},
        // The own buckle's whole area lies past the right edge of the drag range: the clamped key never
        // enters it, the push beyond the edge does.
        BuckleCase{"BeyondTheEdge", {DRAG_X_MAX + 21, HOME.y, -2}, {30, 100, -2}, "1", "0"}),
    [](const ::testing::TestParamInfo<BuckleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stagetest
