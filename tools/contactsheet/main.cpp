// Tiles one screenshot per catalogue stage into one PNG: each stage is played by the game binary in a
// process of its own, its square stage picture is cut out of the screenshot and scaled into a tile that
// carries the stage number in its corner.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Settings from the command line. An empty stage list means the scripts folder is searched; the
// three numbers are positive, because ParseArgs rejects the rest.
struct Options {
  std::string out = "contactsheet.png";
  std::string binary = PELMORA_BINARY;
  fs::path scripts = fs::path(PELMORA_SOURCE_DIR) / "resources" / "GameScripts";
  std::string inputKind;  // empty: no replay
  int frame = 150;
  int tile = 160;
  int columns = 10;
  std::vector<std::string> stages;
};

// 3 x 5 digit glyphs, one row per 3 bits from the top.
constexpr unsigned DIGITS[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// Draws the text on a white plate with its top-left corner at (x, y). A character takes four
// columns of px pixels, three for the glyph and one for the gap, and the plate adds a border:
// "0012" at px 2 covers 34 x 14 pixels. Characters that are not digits leave their cell blank.
void DrawNumber(SDL_Surface* dst, int x, int y, const std::string& text, int px) {
  const Uint32 ink = SDL_MapRGB(dst->format, 0x2e, 0x31, 0x42);
  const Uint32 paper = SDL_MapRGB(dst->format, 0xff, 0xff, 0xff);
  SDL_Rect back{x, y, static_cast<int>(text.size()) * 4 * px + px, 7 * px};
  SDL_FillRect(dst, &back, paper);
  for (size_t i = 0; i < text.size(); ++i) {
    const int d = text[i] - '0';
    if (d < 0 || d > 9) continue;
    // The highest of the three bits is the left column, so a row value of 6 inks the left and
    // middle cells.
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (DIGITS[d][row] & (4u >> col)) {
          SDL_Rect r{x + px + static_cast<int>(i) * 4 * px + col * px, y + px + row * px, px, px};
          SDL_FillRect(dst, &r, ink);
        }
  }
}

// Takes names of exactly four digits, so "0012.xml" gives "0012". Directory order is unspecified,
// hence the sort. A folder that cannot be opened gives an empty list, which main reports.
std::vector<std::string> ListStages(const fs::path& dir) {
  static const std::regex name("[0-9]{4}\\.xml");
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string file = e.path().filename().string();
    if (e.is_regular_file() && std::regex_match(file, name)) names.push_back(file.substr(0, 4));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs on the worker threads, so each stage gets its own data and screenshot folder. The returned
// path is where the picture is expected; main finds out whether it exists when it loads it.
fs::path Shoot(const Options& o, const fs::path& work, const std::string& stage) {
  const fs::path dir = work / stage;
  fs::create_directories(dir / "data");
  // The run is one frame longer than the frame to be shot: the default 150 gives --frames 151 and
  // --screenshot-at 150.
  std::string cmd = "'" + o.binary + "' --headless --frames " + std::to_string(o.frame + 1) + " --data-dir '" +
                    (dir / "data").string() + "' --play-script " + stage + " --screenshot-dir '" + dir.string() +
                    "' --screenshot-at " + std::to_string(o.frame);
  if (!o.inputKind.empty()) {
    const fs::path replay = o.scripts / "replays" / (stage + "." + o.inputKind + ".txt");
    // A stage with no replay of this kind is still played, just without input.
    if (fs::exists(replay)) cmd += " --input '" + replay.string() + "'";
  }
  cmd += " > /dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "contactsheet: stage %s exited abnormally\n", stage.c_str());
  char shot[32];
  // Must match the name the game gives its screenshots; frame 150 is looked for as
  // frame-000150.png.
  std::snprintf(shot, sizeof shot, "frame-%06d.png", o.frame);
  return dir / shot;
}

// Returns false for an unknown option, an option without its value, or a number that is not
// positive; main then prints the usage.
bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves i on to the value, so the loop does not read it again as an argument.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--out") {
      if (!value(o.out)) return false;
    } else if (a == "--binary") {
      if (!value(o.binary)) return false;
    } else if (a == "--scripts") {
      if (!value(v)) return false;
      o.scripts = v;
    } else if (a == "--input-kind") {
      if (!value(o.inputKind)) return false;
    } else if (a == "--frame" || a == "--tile" || a == "--columns") {
      if (!value(v)) return false;
      // atoi gives 0 for text that is not a number, so the test below rejects that as well.
      const int n = std::atoi(v.c_str());
      if (n <= 0) return false;
      (a == "--frame" ? o.frame : a == "--tile" ? o.tile : o.columns) = n;
    } else if (!a.empty() && a[0] != '-') {
      o.stages.push_back(a);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: contactsheet [--out FILE] [--frame F] [--tile PX] [--columns N] "
                 "[--input-kind success|failure|secret] [--binary PELMORA] [--scripts DIR] [STAGE...]\n");
    return 2;
  }
  const std::vector<std::string> stages = o.stages.empty() ? ListStages(o.scripts) : o.stages;
  if (stages.empty()) {
    std::fprintf(stderr, "contactsheet: no stage scripts in %s\n", o.scripts.string().c_str());
    return 1;
  }
  if (IMG_Init(IMG_INIT_PNG) == 0) {
    std::fprintf(stderr, "contactsheet: %s\n", IMG_GetError());
    return 1;
  }

  // The process id keeps simultaneous runs apart; the removal clears what an earlier process with
  // the same id may have left.
  const fs::path work = fs::temp_directory_path() / ("pelmora-contactsheet-" + std::to_string(getpid()));
  fs::remove_all(work);
  // Sized before the threads start, so workers write to separate elements without a lock.
  std::vector<fs::path> shots(stages.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> pool;
  // hardware_concurrency may return 0 when the count is unknown.
  const unsigned threads = std::max(2u, std::thread::hardware_concurrency());
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      // The atomic increment gives each index to one worker; a worker stops once its index reaches
      // the stage count.
      for (size_t i; (i = next++) < stages.size();) shots[i] = Shoot(o, work, stages[i]);
    });
  for (auto& t : pool) t.join();

  // Three stages with ten columns asked for give a sheet three wide. The row count rounds up: 25
  // stages in 10 columns need 3 rows.
  const int columns = std::min<int>(o.columns, static_cast<int>(stages.size()));
  const int rows = (static_cast<int>(stages.size()) + columns - 1) / columns;
  const int gap = 4;
  // A gap surrounds the tiles on every side: 10 columns of 160 pixels make a width of 10 * 164 + 4
  // = 1644.
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * (o.tile + gap) + gap, rows * (o.tile + gap) + gap,
                                                      32, SDL_PIXELFORMAT_RGBA32);
  if (!sheet) {
    std::fprintf(stderr, "contactsheet: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0x88, 0x88, 0x88));
  int missing = 0;
  for (size_t i = 0; i < stages.size(); ++i) {
    SDL_Rect dst{gap + static_cast<int>(i % columns) * (o.tile + gap), gap + static_cast<int>(i / columns) * (o.tile + gap),
                 o.tile, o.tile};
    SDL_Surface* shot = IMG_Load(shots[i].string().c_str());
    if (shot) {
      // The stage picture is the square in the middle of the screen.
      SDL_Rect src{(shot->w - shot->h) / 2, 0, shot->h, shot->h};
      SDL_BlitScaled(shot, &src, sheet, &dst);
      SDL_FreeSurface(shot);
    } else {
      ++missing;
      SDL_FillRect(sheet, &dst, SDL_MapRGB(sheet->format, 0xe4, 0x57, 0x4e));
      std::fprintf(stderr, "contactsheet: no screenshot of stage %s\n", stages[i].c_str());
    }
    // The digits grow with the tile: 160 gives 2 pixels per glyph cell, 300 gives 5, and small
    // tiles stay at 2.
    DrawNumber(sheet, dst.x, dst.y, stages[i], std::max(2, o.tile / 60));
  }
  // The result is kept so that the surfaces and the work folder are cleaned up before a failed
  // save returns.
  const int saved = IMG_SavePNG(sheet, o.out.c_str());
  SDL_FreeSurface(sheet);
  IMG_Quit();
  fs::remove_all(work);
  if (saved != 0) {
    std::fprintf(stderr, "contactsheet: cannot write %s\n", o.out.c_str());
    return 1;
  }
  std::printf("%s: %zu stages, %d columns%s\n", o.out.c_str(), stages.size(), columns,
              missing ? " (some without a screenshot)" : "");
  // The sheet is saved even with tiles missing, but the exit code still tells a calling script.
  return missing ? 1 : 0;
}
