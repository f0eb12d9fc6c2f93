/*
 * Runs the zoscript program as a child process on scripts written to a temporary directory, then
 * judges it by its exit status and standard output. The dump tests parse the output as JSON and
 * compare commands, fields, frames, log and error. The check tests expect status 0 for a sound
 * script, and status 1 with the file and line of each problem otherwise.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/script/ScriptTestUtil.h"

namespace fs = std::filesystem;

namespace {

struct ToolRun {
  int status;
  std::string out;
};

// The arguments reach a shell unquoted, so a path in them must hold no spaces. Error output is
// dropped, which leaves only standard output to parse. If the process cannot be started, the
// status is -1.
ToolRun Zoscript(const std::string& args) {
  const std::string cmd = std::string(ZOSCRIPT_BINARY) + " --resources " + scripttest::FixtureDir() + " " + args +
                          " 2>/dev/null";
  ToolRun r{0, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {-1, ""};
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  // Output is read to its end first, so the child never waits on a full pipe. The exit code is
  // meaningful only after a normal exit; a child ended by a signal gives -1, which matches no
  // status the tests expect.
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// Returns the full path, and a name used again overwrites the earlier file.
std::string WriteScript(const std::string& name, const std::string& text) {
  fs::path dir = fs::temp_directory_path() / "zoscript-test";
  fs::create_directories(dir);
  fs::path p = dir / name;
  // The unnamed stream closes at the end of this statement, so the text is on disk before the tool
  // opens it.
  std::ofstream(p) << text;
  return p.string();
}

TEST(ZoscriptTool, OurScriptsPassTheCheck) {
  std::string files;
  const fs::path dir = fs::path(PELMORA_SOURCE_DIR) / "resources" / "GameScripts";
  if (fs::exists(dir))
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".xml") files += " " + e.path().string();
  // Without the directory the list is empty, and a check of no files must also end with 0.
  ToolRun r = Zoscript("check" + files);
  EXPECT_EQ(r.status, 0) << r.out;
}

TEST(ZoscriptTool, DumpShowsCommandsFieldsFramesAndLog) {
  const std::string file = WriteScript(
      "dump.xml",
      "<zoscript notrim=\"true\">\n<frame count=\"3\"/>\n<useAndShow id=\"a\" pos=\"1,2,3\"/>\n"
      "<beginAnim id=\"a\" anim=\"$pose\" frame=\"0.1\"/>\n<beginIf id=\"c\" range=\"0,0,10,20\" button=\"UP\"/>\n"
      "<Frame/>\n</zoscript>\n");
  ToolRun r = Zoscript("dump " + file);
  ASSERT_EQ(r.status, 0);
  nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["useTrimWindow"], false);
  EXPECT_EQ(j["useYuragi"], true);
  // Four elements make five commands, because useAndShow adds two. The unknown Frame adds none and
  // shows up only in the log.
  ASSERT_EQ(j["commands"].size(), 5u);
  EXPECT_EQ(j["commands"][0], nlohmann::json::parse(R"({"class":"ZoCommandFrame","line":2,"fields":{"Count":3}})"));
  EXPECT_EQ(j["commands"][1]["class"], "ZoCommandUse");
  EXPECT_EQ(j["commands"][1]["fields"]["ResName"], nullptr);
  EXPECT_EQ(j["commands"][2]["fields"]["Position"], nlohmann::json::parse("[1,2,3]"));
  EXPECT_EQ(j["commands"][3]["fields"]["AnimIndex"], nlohmann::json::parse(R"({"variable":"pose"})"));
  // The dump must write the float as the short 0.1: widened to double it would be about
  // 0.1000000015 and not compare equal.
  EXPECT_EQ(j["commands"][3]["fields"]["FrameIndex"], nlohmann::json::parse(R"({"value":0.1})"));
  EXPECT_EQ(j["commands"][4]["fields"]["Range"],
            nlohmann::json::parse(R"({"x":0,"y":0,"width":10,"height":20})"));
  EXPECT_EQ(j["commands"][4]["fields"]["TargetButton"], "UP");
  EXPECT_EQ(j["commands"][4]["fields"]["Target"], "Object");
  // Frame number 3 is paired with index 0 in the command list.
  EXPECT_EQ(j["frames"], nlohmann::json::parse("[[3,0]]"));
  EXPECT_EQ(j["log"], nlohmann::json::parse(R"(["I Button :UP","I unknown tag : Frame"])"));
  EXPECT_EQ(j["error"], nullptr);
}

TEST(ZoscriptTool, DumpReportsAReadError) {
  // The root is never closed either, but the bad button comes first and is the error reported.
  ToolRun r = Zoscript("dump " + WriteScript("bad.xml", "<zoscript><frame count=\"1\"/><beginIf button=\"x\"/>"));
  nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["commands"].size(), 1u);
  EXPECT_EQ(j["frames"].size(), 0u);
  EXPECT_NE(j["error"].get<std::string>().find("unknown button 'x'"), std::string::npos);
}

TEST(ZoscriptTool, CheckAcceptsASoundScript) {
  // The call to frame 20 comes before its label, so labels further down count. The show of 'tip'
  // passes though no element here makes it; 'later' in the stall script fails because it is made
  // only after its show.
  ToolRun r = Zoscript("check " + WriteScript("good.xml",
                                          "<zoscript>\n<frame count=\"0\"/>\n<use id=\"th\" res=\"Thing\"/>\n"
                                          "<show id=\"tip\"/>\n<hide id=\"th\"/>\n"
                                          "<beginIf id=\"c\" target=\"always\" goto=\"10\"/>\n<call count=\"20\"/>\n"
                                          "<frame count=\"10\"/><halt/><frame count=\"20\"/><return/>\n</zoscript>\n"));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "");
}

TEST(ZoscriptTool, CheckNamesEveryStallWithFileAndLine) {
  // The number beside each line is the one the expected messages use, so a line added or removed
  // shifts both.
  const std::string file =
      WriteScript("stall.xml",
                  "<zoscript>\n"                                   // 1
                  "<frame count=\"10\" size=\"2\"/>\n"             // 2
                  "<frame count=\"5\"/>\n"                         // 3
                  "<call count=\"77\"/>\n"                         // 4
                  "<show id=\"later\"/>\n"                         // 5
                  "<useEmpty id=\"later\"/>\n"                     // 6
                  "<function id=\"later\" func=\"OnNobodyHasThis\"/>\n"  // 7
                  "<use id=\"ghost\"/>\n"                          // 8
                  "<halt result=\"one\"/>\n"                       // 9
                  "<Halt/>\n"                                      // 10
                  "</zoscript>\n");
  ToolRun r = Zoscript("check " + file);
  EXPECT_EQ(r.status, 1);
  const std::string expected[] = {
      ":2: error: unknown attribute 'size' of 'frame'",
      ":3: error: frame 5 goes backwards after frame 10",
      ":4: error: call to frame 77, which has no label",
      ":5: error: show of 'later' before the object exists",
      ":7: error: no registered class has the method 'OnNobodyHasThis'",
      ":8: error: resource 'ghost' does not exist",
      ":9: error: value 'one' of 'result' fell back to the default",
      ":10: error: unknown tag 'Halt'",
  };
  // Each message is looked for anywhere in the output, so neither the order nor extra messages
  // matter here.
  for (const auto& e : expected) EXPECT_NE(r.out.find(file + e), std::string::npos) << e << "\n" << r.out;
}

TEST(ZoscriptTool, CheckFailsOnAMissingFileAndMalformedXml) {
  // A file that cannot be opened fails the check; it is not passed over.
  EXPECT_EQ(Zoscript("check /nonexistent/script.xml").status, 1);
  ToolRun r = Zoscript("check " + WriteScript("broken.xml", "<zoscript><frame></zoscript>"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("malformed XML"), std::string::npos);
}

}  // namespace
