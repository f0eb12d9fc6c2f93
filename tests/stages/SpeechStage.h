// The typed-speech stages played in-process over an overlay made for one case: the real master data with
// the case's text rows (REMOVED takes one out), the stage templates with the case's fields, and the
// fixture scripts of tests/stages/fixtures. A player routine looks at the message box before every frame.
#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ZoLocalization.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "presentation/GlyphTextMesh.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoTextMesh.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/stages/StagePlayer.h"

namespace speechtest {

namespace fs = std::filesystem;
using Texts = std::map<int, std::array<std::string, 5>>;  // id -> ja, en, zh-tw, zh-cn, ko
inline const std::array<std::string, 5> REMOVED = {"<removed>", "", "", "", ""};  // the row is taken out

class Overlay {
 public:
  // `fields` go into the template speech/<stageClass>; `texts` into TextMaster3.
  Overlay(const std::string& stageClass, const nlohmann::json& fields, const Texts& texts) {
    mDir = fs::temp_directory_path() / ("pelmora-speech-" + std::to_string(getpid()));
    fs::remove_all(mDir);
    fs::create_directories(mDir / "MasterData");
    fs::create_directories(mDir / "GamePrefabs" / "speech");
    std::ifstream in(fs::path(PELMORA_SOURCE_DIR) / "resources" / "MasterData" / "MasterData.json");
    nlohmann::json master = nlohmann::json::parse(in);
    for (const auto& [id, text] : texts) {
      for (const char* list : {"TextMaster1", "TextMaster2", "TextMaster3", "TextMasterSubtitle"}) {
        auto& rows = master[list];
        for (auto it = rows.begin(); it != rows.end();)
          it = (*it)["id"] == id ? rows.erase(it) : it + 1;
      }
      if (text != REMOVED) master["TextMaster3"].push_back({{"id", id}, {"text", text}});
    }
    std::ofstream(mDir / "MasterData" / "MasterData.json") << master.dump();
    nlohmann::json tpl = {{"name", stageClass}, {"components", {{{"type", stageClass}, {"fields", fields}}}}};
    std::ofstream(mDir / "GamePrefabs" / "speech" / (stageClass + ".prefab")) << tpl.dump();
  }
  ~Overlay() { fs::remove_all(mDir); }
  std::vector<fs::path> Dirs() const { return {mDir, fs::path(PELMORA_SOURCE_DIR) / "tests" / "stages" / "fixtures"}; }

 private:
  fs::path mDir;
};

// What the message box shows now: the glyph text in a vertical-writing language, else its text mesh.
inline std::string Shown() {
  eng::Object* message = eng::World::Get().Find("message");
  auto* sprite = message ? message->GetComponent<SpriteTextCustom>() : nullptr;
  if (!sprite) return "";
  if (ZoLocalization::IsVerticalWritingLanguage()) return sprite->Text;
  ZoTextMesh* mesh = ZoUtil::GetZoTextMesh(sprite);
  return mesh && mesh->TextMesh() ? mesh->TextMesh()->Text : "";
}

// The "next" mark's animation, -1 without one.
inline int NextAnimation() {
  eng::Object* next = eng::World::Get().Find("next");
  Sprite* s = next ? next->GetComponent<Sprite>() : nullptr;
  return s ? s->AnimationIndex : -1;
}

inline ZoCommandManager* Manager() {
  eng::Object* stage = eng::World::Get().Find("stage");
  eng::Object* runner = stage ? stage->Parent() : nullptr;
  ZoGameEngine* engine = runner ? runner->GetComponent<ZoGameEngine>() : nullptr;
  return engine ? engine->CommandManager() : nullptr;
}

struct Run {
  std::string result, secret;
  std::vector<std::string> log;
  bool Logged(const std::string& line) const {
    for (const std::string& l : log)
      if (l == line) return true;
    return false;
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& l : log) n += l.rfind(prefix, 0) == 0;
    return n;
  }
};

// Plays a fixture script in `language`. `player` runs after every frame with the frame number and that
// frame's log lines; it returns whether Space is pressed in the next frame.
inline Run Play(const std::string& script, const Overlay& overlay, ZoLocalization::Language language,
                const std::function<bool(int, const std::vector<std::string>&)>& player, int frameLimit = 4000) {
  const ZoLocalization::Language kept = ZoLocalization::language;
  Run run;
  eng::Log::Clear();  // the in-memory log is capped; earlier games of the process filled some of it
  {
    stagetest::InProcessGame game("ZoScenePlayScript", script, overlay.Dirs(), 1);
    EXPECT_TRUE(game.Ok());
    bool space = false;
    for (int frame = 0; frame < frameLimit; ++frame) {
      const bool running = game.Frame([&] {
        // The boot sets the build's language; the stage's first update comes frames later.
        ZoLocalization::language = language;
        Q_InGameBtn::Space_InGame = space;
      });
      const std::vector<std::string> lines = game.NewLogLines();
      run.log.insert(run.log.end(), lines.begin(), lines.end());
      if (!running || stagetest::LastValue(lines, "secret") != "") break;  // the runner logs it last
      space = player(frame, lines);
    }
  }
  ZoLocalization::language = kept;
  run.result = stagetest::LastValue(run.log, "result");
  run.secret = stagetest::LastValue(run.log, "secret");
  return run;
}

}  // namespace speechtest
