// Runs the built game on replay files, as a player would, and compares its screenshots with the
// committed reference pictures (PELMORA_UPDATE_REFERENCES=1 writes the references instead).
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenetest {

namespace fs = std::filesystem;

// Frames of the replays: the title is touched once its script waits, the menus have faded in after.
constexpr int TITLE_TOUCH = 200;
constexpr int MENU_READY = 420;

struct Result {
  int status = -1;
  std::string log;
};

inline std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::vector<uint8_t> Bytes(const fs::path& p) {
  std::string s = Slurp(p);
  return {s.begin(), s.end()};
}

inline void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<std::streamsize>(bytes.size()));
}

inline int CountLines(const std::string& log, const std::string& line) {
  int n = 0;
  std::istringstream in(log);
  for (std::string l; std::getline(in, l);)
    if (l == line) ++n;
  return n;
}

class SceneReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mDir = fs::temp_directory_path() / ("pelmora-scenes-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(mDir);
    fs::create_directories(mDir);
  }
  void TearDown() override { fs::remove_all(mDir); }

  fs::path Data() const { return mDir / "data"; }
  fs::path Shot(int frame) const {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    return mDir / "shots" / name;
  }

  // A resource overlay holding our catalogue with the pair rows after `lastPair` left out, so a pair run
  // stays the same as later pair stages join the catalogue.
  std::string PairCatalogueUpTo(int lastPair) {
    nlohmann::json db =
        nlohmann::json::parse(Slurp(fs::path(PELMORA_SOURCE_DIR) / "resources/MasterData/MasterData.json"));
    nlohmann::json rows = nlohmann::json::array();
    for (auto& row : db["StageMaster"])
      if (row["uniqueId"].get<int>() <= lastPair) rows.push_back(row);
    db["StageMaster"] = rows;
    const fs::path dir = mDir / "pair-catalogue";
    fs::create_directories(dir / "MasterData");
    std::ofstream(dir / "MasterData/MasterData.json") << db.dump();
    return dir.string();
  }

  // Runs the game headless for `frames` frames on the replay text; `extra` holds further options.
  Result Run(const std::string& replay, int frames, const std::string& shotsAt, const std::string& extra = "") {
    const fs::path in = mDir / "in.txt";
    std::ofstream(in) << replay;
    const fs::path log = mDir / "log.txt";
    std::string cmd = std::string(PELMORA_BINARY) + " --headless --frames " + std::to_string(frames) +
                      " --data-dir " + Data().string() + " --input " + in.string() + " --log-file " + log.string() +
                      (shotsAt.empty() ? "" : " --screenshot-dir " + (mDir / "shots").string() +
                                                   " --screenshot-at " + shotsAt) +
                      " " + extra + " > /dev/null 2>&1";
    Result r;
    int st = std::system(cmd.c_str());
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.log = Slurp(log);
    return r;
  }

  // The screenshot of `frame` matches the reference `name` (a few pixels may differ slightly).
  void ExpectLooksLike(int frame, const std::string& name) {
    const fs::path shot = Shot(frame);
    ASSERT_TRUE(fs::exists(shot)) << shot;
    const fs::path ref = fs::path(PELMORA_SOURCE_DIR) / "tests/scenes/reference" / (name + ".png");
    if (std::getenv("PELMORA_UPDATE_REFERENCES")) {
      fs::copy_file(shot, ref, fs::copy_options::overwrite_existing);
      return;
    }
    EXPECT_LT(DifferingFraction(ref.string(), shot.string()), 0.002) << name;
  }

  // Fraction of pixels differing by more than 8 in a channel; 1 when a picture is missing or resized.
  static double DifferingFraction(const std::string& a, const std::string& b) {
    SDL_Surface* la = IMG_Load(a.c_str());
    SDL_Surface* lb = IMG_Load(b.c_str());
    double result = 1;
    if (la && lb) {
      SDL_Surface* sa = SDL_ConvertSurfaceFormat(la, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_Surface* sb = SDL_ConvertSurfaceFormat(lb, SDL_PIXELFORMAT_RGBA32, 0);
      if (sa && sb && sa->w == sb->w && sa->h == sb->h) {
        long differing = 0;
        for (int y = 0; y < sa->h; ++y) {
          const uint8_t* pa = static_cast<const uint8_t*>(sa->pixels) + y * sa->pitch;
          const uint8_t* pb = static_cast<const uint8_t*>(sb->pixels) + y * sb->pitch;
          for (int x = 0; x < sa->w * 4; x += 4)
            for (int c = 0; c < 4; ++c)
              if (std::abs(int(pa[x + c]) - int(pb[x + c])) > 8) {
                ++differing;
                break;
              }
        }
        result = static_cast<double>(differing) / (static_cast<double>(sa->w) * sa->h);
      }
      if (sa) SDL_FreeSurface(sa);
      if (sb) SDL_FreeSurface(sb);
    }
    if (la) SDL_FreeSurface(la);
    if (lb) SDL_FreeSurface(lb);
    return result;
  }

  fs::path mDir;
};

// The title touched in its waiting step.
inline std::string TouchTitle() {
  return std::to_string(TITLE_TOUCH) + " touch-down 427 300\n" + std::to_string(TITLE_TOUCH + 2) +
         " touch-up 427 300\n";
}

inline std::string At(int frame, const std::string& event) { return std::to_string(frame) + " " + event + "\n"; }

}  // namespace scenetest
