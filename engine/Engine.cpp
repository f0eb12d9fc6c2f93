/*
 * Runs the program from command line to exit: options and an optional input script are parsed,
 * Setup prepares the subsystems, a boot callback builds the game, and FrameStep is repeated until
 * the frame limit or a quit request. Each step gathers input, runs the world's passes, takes a
 * screenshot if one is due, and then advances the clock. HeadlessRunner drives the same step from
 * calling code, without a window. Options, world, input and clock are process-wide, so only one
 * run can be active at a time.
 */
#include "engine/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <thread>

#include "engine/Audio.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace eng {

namespace {
Options& Current() {
  static Options o;
  return o;
}

AppInfo& App() {
  static AppInfo a;
  return a;
}

// Accepts decimal text only when it is used up completely: "12" gives 12, while "12abc" stops
// after two characters and is refused. Out-of-range numbers make stoll throw, which also ends in
// false, with `out` untouched.
bool ParseInt(const std::string& s, int64_t& out) {
  if (s.empty()) return false;
  size_t used = 0;
  try {
    long long v = std::stoll(s, &used, 10);
    if (used != s.size()) return false;
    out = v;
    return true;
  } catch (...) {
    return false;
  }
}

// Unlike ParseInt, this may set `out` even when it returns false: "1.5x" stores 1.5 and then
// fails, so the result counts only after true.
bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  size_t used = 0;
  try {
    out = std::stof(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

// Empty parts in the middle are kept, but a trailing separator adds none: "3,,5" gives "3", "" and
// "5", while "3,5," gives "3" and "5". In a list of frames the empty part is then refused by
// ParseInt.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  std::istringstream in(s);
  while (std::getline(in, cur, sep)) out.push_back(cur);
  return out;
}
}  // namespace

const Options& CurrentOptions() { return Current(); }
Options& MutableOptions() { return Current(); }

void SetApp(const AppInfo& app) {
  App() = app;
  // Setup resolves the data folder later, so the name is handed over here, before any option is
  // applied.
  Platform::SetDataFolderName(app.dataFolder);
}
const AppInfo& CurrentApp() { return App(); }

std::vector<std::string> DefaultResourceDirs() { return App().resourceDirs; }

// Fills `o` as it goes, so after false it may hold some of the options. The engine's own names are
// compared first; a game option of the same name would never be reached. The error text "help" is
// a signal to Run, which prints the usage and exits with 0.
bool ParseCommandLine(int argc, char** argv, const std::vector<GameOption>& gameOptions, Options& o, std::string& error) {
  bool drawOnly = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument whatever it looks like and moves `i` past it, so "--log-file
    // --headless" names a log file and does not turn headless on.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // `min` is the smallest value allowed: 0 for --frames, which then runs no frame at all, and 1
    // for --screenshot-every, where 0 stands for off.
    auto intValue = [&](int64_t& out, int64_t min) {
      std::string v;
      if (!value(v)) return false;
      if (!ParseInt(v, out) || out < min) {
        error = a + ": not a valid number: " + v;
        return false;
      }
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--frames") { if (!intValue(o.frames, 0)) return false; }
    else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
    else if (a == "--resources") { if (!value(v)) return false; o.resourceDirs.push_back(v); }
    else if (a == "--seed") {
      int64_t s;
      if (!intValue(s, 0)) return false;
      o.seed = static_cast<uint64_t>(s);
      o.seedGiven = true;
    } else if (a == "--input") { if (!value(o.inputFile)) return false; }
    else if (a == "--screenshot-dir") { if (!value(o.screenshotDir)) return false; }
    else if (a == "--screenshot-at") {
      if (!value(v)) return false;
      for (auto& part : Split(v, ',')) {
        int64_t f;
        if (!ParseInt(part, f) || f < 0) {
          error = "--screenshot-at: not a frame number: " + part;
          return false;
        }
        o.screenshotAt.push_back(f);
      }
    } else if (a == "--screenshot-every") { if (!intValue(o.screenshotEvery, 1)) return false; }
    else if (a == "--log-file") { if (!value(o.logFile)) return false; }
    else if (a == "--start-scene") { if (!value(o.startScene)) return false; }
    else if (a == "--draw-every-frame") o.drawEveryFrame = true;
    else if (a == "--draw-only-screenshots") drawOnly = true;  // the headless default; kept for old scripts
    else if (a == "--help" || a == "-h") {
      error = "help";
      return false;
    } else {
      bool known = false;
      for (auto& g : gameOptions) {
        // Game options are declared without the dashes. A flag is stored as "1", and a repeated
        // option keeps its last value.
        if (a != "--" + g.name) continue;
        known = true;
        if (g.hasValue) {
          if (!value(v)) return false;
          o.game[g.name] = v;
        } else {
          o.game[g.name] = "1";
        }
      }
      if (!known) {
        error = "unknown option " + a;
        return false;
      }
    }
  }
  // Checked after the loop, so that --headless may stand before or after the option that needs it.
  if (drawOnly && !o.headless) {
    error = "--draw-only-screenshots needs --headless";
    return false;
  }
  if (!o.screenshotDir.empty() && o.screenshotAt.empty() && o.screenshotEvery == 0) {
    error = "--screenshot-dir needs --screenshot-at or --screenshot-every";
    return false;
  }
  return true;
}

// Reads one event a line as frame, verb and arguments: "12 tap Start # menu" becomes frame 12,
// verb "tap", argument "Start". Arguments are validated here so that ApplyReplay can use them
// unchecked. `out` is replaced only when the whole text is good.
bool ParseReplay(const std::string& text, std::vector<ReplayEvent>& out, std::string& error) {
  std::vector<ReplayEvent> events;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so messages give the line as an editor
    // shows it.
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream ls(line);
    std::vector<std::string> words;
    std::string w;
    while (ls >> w) words.push_back(w);
    if (words.empty()) continue;
    auto fail = [&](const std::string& msg) {
      error = std::to_string(lineNo) + ": " + msg;
      return false;
    };
    ReplayEvent ev;
    ev.line = lineNo;
    if (!ParseInt(words[0], ev.frame) || ev.frame < 0) return fail("not a frame number: " + words[0]);
    if (words.size() < 2) return fail("missing verb");
    ev.verb = words[1];
    ev.args.assign(words.begin() + 2, words.end());
    const auto& v = ev.verb;
    if (v == "tap" || v == "press" || v == "release") {
      if (ev.args.size() != 1) return fail(v + " takes one button name");
    } else if (v == "touch-down" || v == "touch-move" || v == "touch-up") {
      float x, y;
      if (ev.args.size() != 2 || !ParseFloat(ev.args[0], x) || !ParseFloat(ev.args[1], y))
        return fail(v + " takes X Y");
    } else if (v == "key-down" || v == "key-up") {
      if (ev.args.empty()) return fail(v + " takes a key name");
      std::string name;
      // Key names may contain spaces, so the words are joined again: "Left" and "Shift" become the
      // single argument "Left Shift".
      for (size_t i = 0; i < ev.args.size(); ++i) name += (i ? " " : "") + ev.args[i];
      if (!Input::KeyFromName(name)) return fail("unknown key: " + name);
      ev.args = {name};
    } else if (v == "quit") {
      if (!ev.args.empty()) return fail("quit takes no argument");
    } else {
      return fail("unknown verb: " + v);
    }
    events.push_back(std::move(ev));
  }
  // ApplyReplay walks the events once, front to back, and needs them in frame order. The stable
  // sort keeps the written order of events on the same frame, such as a touch-down before its
  // touch-up.
  std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  out = std::move(events);
  return true;
}

namespace {
// Applies the replay events of `frame` (pass 1). Taps release on the following frame.
void ApplyReplay(const std::vector<ReplayEvent>& events, size_t& next, int64_t frame,
                 std::vector<std::string>& pendingRelease) {
  // Releases left by the previous frame go first. A tap at frame 10 is pressed at 10 and released
  // at 11, so another tap of that button at 11 is still a new press.
  for (auto& name : pendingRelease) Ui::QueueNamed(name, false);
  pendingRelease.clear();
  // `next` belongs to the caller and only grows, so an event is applied once. The comparison is <=
  // so that an event for a frame already past is applied late and does not block the ones behind
  // it.
  while (next < events.size() && events[next].frame <= frame) {
    const ReplayEvent& e = events[next++];
    if (e.verb == "tap") {
      Ui::QueueNamed(e.args[0], true);
      pendingRelease.push_back(e.args[0]);
    } else if (e.verb == "press") {
      Ui::QueueNamed(e.args[0], true);
    } else if (e.verb == "release") {
      Ui::QueueNamed(e.args[0], false);
    } else if (e.verb == "touch-down" || e.verb == "touch-move" || e.verb == "touch-up") {
      // stof throws on bad text; ParseReplay has already parsed the same two arguments.
      Vec2 p{std::stof(e.args[0]), std::stof(e.args[1])};
      if (e.verb == "touch-down") Input::TouchDown(0, p);
      else if (e.verb == "touch-move") Input::TouchMove(0, p);
      else Input::TouchUp(0, p);
    } else if (e.verb == "key-down" || e.verb == "key-up") {
      const Key k = Input::KeyFromName(e.args[0]);
      const bool down = e.verb == "key-down";
      if (down) Input::KeyDown(k);
      else Input::KeyUp(k);
      Ui::OnKey(k, down);
    } else if (e.verb == "quit") {
      Platform::Quit();
    }
  }
}

// Prepares the subsystems for one run. It can return false halfway, with some of them already
// started, so the caller has to run Teardown after a failure as well.
bool Setup(const Options& o, std::string& error) {
  Current() = o;
  // Opened early, so that messages from the steps below can reach the file.
  if (!o.logFile.empty() && !Log::SetFile(o.logFile)) {
    error = "cannot open log file " + o.logFile;
    return false;
  }
  Platform::SetHeadless(o.headless);
  if (!o.dataDir.empty()) Platform::SetDataDir(o.dataDir);
  // Folders from the command line are listed ahead of the application's own.
  std::vector<std::string> dirs = o.resourceDirs;
  for (auto& d : DefaultResourceDirs()) dirs.push_back(d);
  Resources::SetSearchPaths(dirs);
  // Without --seed a headless run uses 0, which makes repeated runs draw the same random sequence;
  // a windowed run takes the system clock.
  Random::Seed(o.seedGiven ? o.seed
                           : (o.headless ? 0 : static_cast<uint64_t>(
                                                    std::chrono::system_clock::now().time_since_epoch().count())));
  if (o.headless) {
    if (!Renderer::InitHeadless()) {
      error = std::string("cannot create the offscreen renderer: ") + SDL_GetError();
      return false;
    }
    Audio::InitSilent();
  } else {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("no display available (") + SDL_GetError() + "); run with --headless";
      return false;
    }
    // SDL falls back to windowless drivers when there is no display; only an explicit choice counts.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER set to a non-empty value, a windowless driver is accepted as the user's
    // choice.
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(chosen && *chosen)) {
      error = "no display available (no X11 or Wayland display found); run with --headless";
      return false;
    }
    if (!Renderer::InitWindow(App().name)) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    Audio::InitDevice();
  }
  if (!o.screenshotDir.empty()) {
    std::error_code ec;
    // The error code overload does not throw; a folder that cannot be created does not stop the
    // run.
    std::filesystem::create_directories(o.screenshotDir, ec);
  }
  Time::Reset(1.0f / 60.0f);
  return true;
}

void Teardown() {
  // World and resources go before Audio::Shutdown because sources and clips delete their OpenAL
  // objects only while the context exists.
  World::Get().Reset();
  Resources::Clear();
  Http::Shutdown();
  Audio::Shutdown();
  Renderer::Shutdown();
  Log::SetFile("");
}

// Translates the waiting SDL events into calls on Input, Ui, World and Platform. The left mouse
// button acts as touch 0. A quit is only recorded in Platform here; FrameStep::Step looks at it at
// the end of the frame.
bool PumpWindowEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: Platform::Quit(); break;
      case SDL_KEYDOWN:
        // Auto-repeat events are dropped, so holding a key gives one key-down.
        if (!e.key.repeat) {
          Input::KeyDown(e.key.keysym.sym);
          Ui::OnKey(e.key.keysym.sym, true);
        }
        break;
      case SDL_KEYUP:
        Input::KeyUp(e.key.keysym.sym);
        Ui::OnKey(e.key.keysym.sym, false);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also sends mouse events made up from touches, marked SDL_TOUCH_MOUSEID; those are
        // ignored.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          Input::TouchDown(0, Renderer::WindowToScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          Input::TouchUp(0, Renderer::WindowToScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        // Movement counts only while the left button is held, as a touch has no hover.
        if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
          Input::TouchMove(0, Renderer::WindowToScreen(e.motion.x, e.motion.y));
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) World::Get().PassAppPause(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) World::Get().PassAppPause(false);
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        break;
      default: break;
    }
  }
  return true;
}

std::string ShotName(const std::string& dir, int64_t frame) {
  std::ostringstream os;
  // Padded to six digits, so names sort by frame: 42 gives "frame-000042.png". Longer numbers are
  // written in full.
  os << dir << "/frame-" << std::setw(6) << std::setfill('0') << frame << ".png";
  return os.str();
}

// Both kinds of request may be combined. An interval of 30 selects frames 0, 30, 60 and so on;
// frame 0 is part of any interval. The test for > 0 also keeps the modulo from dividing by zero.
bool ScreenshotDue(const Options& o, int64_t frame) {
  if (o.screenshotDir.empty()) return false;
  bool due = o.screenshotEvery > 0 && frame % o.screenshotEvery == 0;
  for (auto f : o.screenshotAt) due = due || f == frame;
  return due;
}

void MaybeScreenshot(const Options& o, int64_t frame) {
  if (!ScreenshotDue(o, frame)) return;
  if (!Renderer::SaveScreenshot(ShotName(o.screenshotDir, frame)))
    Log::Error("screenshot failed: " + ShotName(o.screenshotDir, frame));
}
}  // namespace

// ---- FramePacer ----

double FramePacer::Wait(double now) {
  // Small delays are made up, large ones forgotten. Taking a PERIOD of 0.02 and mNext 1.00: at
  // 1.01 the wait is 0 and the plan moves to 1.02, so a call at 1.015 waits 0.005. At 1.05 the
  // plan restarts from there, which avoids a burst of frames without waits.
  if (mNext < 0 || now > mNext + PERIOD) mNext = now;
  const double wait = std::max(0.0, mNext - now);
  mNext += PERIOD;
  return wait;
}

// ---- FrameStep ----

FrameStep::FrameStep(std::vector<ReplayEvent> events)
    : mEvents(std::move(events)), mLast(std::chrono::steady_clock::now()) {}

// Runs one frame and returns false once a quit was requested, after finishing that frame. The
// order is fixed: input is queued before the passes read it, and the clock moves last, so events,
// drawing and screenshot all see the same frame number.
bool FrameStep::Step(const std::function<void()>& input) {
  const Options& o = CurrentOptions();
  const int64_t frame = static_cast<int64_t>(Time::FrameCount());
  World& world = World::Get();
  if (!o.headless) {
    using Seconds = std::chrono::duration<double>;
    const double now = Seconds(std::chrono::steady_clock::now().time_since_epoch()).count();
    // Only windowed runs are paced; headless frames follow each other as fast as they can be
    // computed.
    if (const double wait = mPacer.Wait(now); wait > 0) std::this_thread::sleep_for(Seconds(wait));
  }
  // 1. Events.
  world.BeginFrame();
  // Must precede the event sources below, so that what they report belongs to the new frame.
  Input::BeginFrame();
  if (!o.headless) PumpWindowEvents();
  ApplyReplay(mEvents, mNext, frame, mPendingRelease);
  // The caller's own input comes after the replay events of the frame.
  if (input) input();
  Http::Deliver();
  Platform::ReapChildren();
  // 2-10. Drawing changes no game state, so a headless run leaves out the frames nobody looks at.
  mDrawn = !o.headless || o.drawEveryFrame || mDrawNext || ScreenshotDue(o, frame);
  // A request to draw the next frame holds for one frame only.
  mDrawNext = false;
  world.SetDrawEnabled(mDrawn);
  world.RunPasses();
  // Restored, so that the choice for this frame does not reach code running outside the step.
  world.SetDrawEnabled(true);
  MaybeScreenshot(o, frame);
  // 11. The clock.
  float dt = 1.0f / 60.0f;
  // Headless runs keep the fixed step of 1/60 s: 600 frames are 10 s of game time however long
  // they take. Windowed runs measure the time since the previous step, or since construction for
  // the first one.
  if (!o.headless) {
    const auto now = std::chrono::steady_clock::now();
    dt = std::chrono::duration<float>(now - mLast).count();
    mLast = now;
  }
  Time::Advance(dt);
  return !Platform::QuitRequested();
}

// Returns the process exit code: 0 after a normal run or the help text, 1 when Setup or `boot`
// fails, 2 for bad arguments or an unusable input file. The code 2 cases return before Setup, so
// they need no Teardown.
int Run(int argc, char** argv, const AppInfo& app, const std::function<bool()>& boot) {
  SetApp(app);
  const char* name = app.name.c_str();
  Options o;
  std::string error;
  if (!ParseCommandLine(argc, argv, app.options, o, error)) {
    if (error == "help") {
      std::printf("usage: %s [--headless] [--frames N] [--data-dir DIR] [--resources DIR]... [--seed N]\n"
                  "               [--input FILE] [--screenshot-dir DIR (--screenshot-at F1,F2 | --screenshot-every K)]\n"
                  "               [--log-file FILE] [--start-scene NAME] [--draw-every-frame]",
                  name);
      for (auto& g : app.options) std::printf(" [--%s%s]", g.name.c_str(), g.hasValue ? " VALUE" : "");
      std::printf("\n");
      return 0;
    }
    std::fprintf(stderr, "%s: %s\n", name, error.c_str());
    return 2;
  }
  std::vector<ReplayEvent> events;
  if (!o.inputFile.empty()) {
    std::ifstream in(o.inputFile, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot read input file %s\n", name, o.inputFile.c_str());
      return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!ParseReplay(ss.str(), events, error)) {
      // The parser's message starts with the line number, so this prints "name: file:7: unknown
      // verb: x".
      std::fprintf(stderr, "%s: %s:%s\n", name, o.inputFile.c_str(), error.c_str());
      return 2;
    }
  }
  if (!Setup(o, error)) {
    std::fprintf(stderr, "%s: %s\n", name, error.c_str());
    Teardown();
    return 1;
  }
  // Runs after Setup, so the game can load resources and build its world here.
  if (!boot()) {
    std::fprintf(stderr, "%s: start-up failed\n", name);
    Teardown();
    return 1;
  }
  FrameStep step(std::move(events));
  // A negative limit runs until a quit is requested.
  for (int64_t frame = 0; o.frames < 0 || frame < o.frames; ++frame)
    if (!step.Step()) break;
  Teardown();
  return 0;
}

// ---- HeadlessRunner ----

HeadlessRunner::HeadlessRunner(const Options& opts) {
  Options o = opts;
  o.headless = true;
  std::vector<ReplayEvent> events;
  if (!o.inputFile.empty()) {
    std::ifstream in(o.inputFile, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (!in || !ParseReplay(ss.str(), events, mError)) {
      // ParseReplay has set its own message if the text was bad; an empty one means the file could
      // not be read.
      if (mError.empty()) mError = "cannot read " + o.inputFile;
      return;
    }
  }
  mStep = FrameStep(std::move(events));
  // Clears what earlier code in the same process left in the shared world, input and button state,
  // so that this run does not depend on it.
  World::Get().Reset();
  Input::Reset();
  Ui::Reset();
  mOk = Setup(o, mError);
}

HeadlessRunner::~HeadlessRunner() {
  // Also runs when the constructor failed, which releases whatever a partial Setup had started.
  Teardown();
  Input::Reset();
  Ui::Reset();
}

// After a failed Setup no frame is run and the result is false, the same as for a quit.
bool HeadlessRunner::Step(const std::function<void()>& input) { return mOk && mStep.Step(input); }

int64_t HeadlessRunner::Frame() const { return static_cast<int64_t>(Time::FrameCount()); }

}  // namespace eng
