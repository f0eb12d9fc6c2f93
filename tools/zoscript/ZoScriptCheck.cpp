/*
 * Reads one script text and walks its commands in written order, collecting problems such as jumps
 * to unlabelled frames, use of objects that no earlier command creates, and unknown resources,
 * methods or text ids. ZoCheckScript parses the text and lists the reader's own notes first;
 * Checker runs only after a successful read. Checker gathers the frame labels up front, then Visit
 * updates one set of known ids as it goes. Jumps and conditions are not followed, so "before"
 * means earlier in the text, not earlier at run time.
 */
#include "tools/zoscript/ZoScriptCheck.h"

#include <functional>
#include <memory>
#include <set>

#include "core/ZoLocalization.h"
#include "core/ZoText.h"
#include "core/ZospDatabase.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "script/ZoScriptReader.h"
#include "script/commands/ZoCommandBeginAnim.h"
#include "script/commands/ZoCommandBeginDrag.h"
#include "script/commands/ZoCommandBeginIf.h"
#include "script/commands/ZoCommandBeginIfVar.h"
#include "script/commands/ZoCommandBeginMoveEx.h"
#include "script/commands/ZoCommandBeginMoveTr.h"
#include "script/commands/ZoCommandBeginMoveTr2.h"
#include "script/commands/ZoCommandBeginTimer.h"
#include "script/commands/ZoCommandCallFrame.h"
#include "script/commands/ZoCommandDrawRect.h"
#include "script/commands/ZoCommandDrawText.h"
#include "script/commands/ZoCommandEndDrag.h"
#include "script/commands/ZoCommandEndIf.h"
#include "script/commands/ZoCommandEndMove.h"
#include "script/commands/ZoCommandFadeScreen.h"
#include "script/commands/ZoCommandFrame.h"
#include "script/commands/ZoCommandFunction.h"
#include "script/commands/ZoCommandHide.h"
#include "script/commands/ZoCommandSetPos.h"
#include "script/commands/ZoCommandShow.h"
#include "script/commands/ZoCommandShowSubtitle.h"
#include "script/commands/ZoCommandUnuse.h"
#include "script/commands/ZoCommandUse.h"
#include "script/commands/ZoCommandUseEmpty.h"

namespace {

const char* FADER_ID = "_fader";
const char* FADER_RES = "system/systemFader";

// The text table of the master data, loaded once; null when the master data is missing.
const ZoText* TextTable() {
  // The attempt is remembered as well as its result, so a failed load is not repeated for the next
  // text id and keeps giving null.
  static bool tried = false;
  static bool ok = false;
  if (!tried) {
    tried = true;
    if (auto asset = eng::Resources::LoadText("MasterData/MasterData")) {
      ZospDatabase db;
      std::string error;
      ok = ZospDatabase::Parse(asset->text, db, error) && ZoText::Instance().Load(db);
    }
  }
  return ok ? &ZoText::Instance() : nullptr;
}

bool TextExists(int id) {
  // One language with a non-empty text is enough; an id counts as missing only when all languages
  // give an empty string.
  for (int l = 0; l < ZoLocalization::LanguageCount; ++l)
    if (!ZoText::GetText(id, static_cast<ZoLocalization::Language>(l)).empty()) return true;
  return false;
}

// Names of every object of a template (root first).
void TemplateNames(const nlohmann::json& node, std::set<std::string>& out) {
  // A node without a string name adds nothing itself, but its children are still visited.
  if (node.contains("name") && node["name"].is_string()) out.insert(node["name"].get<std::string>());
  if (node.contains("children") && node["children"].is_array())
    for (const auto& ch : node["children"]) TemplateNames(ch, out);
}

// What `use` would create from res: the template (and its object names) or a texture.
bool ResourceFor(const std::string& res, std::set<std::string>* names) {
  // Templates win over images, and the textures path is tried before the prefabs path. For a plain
  // image `names` is left as it was, since there are no child objects to report.
  auto tpl = eng::Resources::LoadTemplate(std::string(ZoCommandManager::TexturesPath) + res);
  if (!tpl) tpl = eng::Resources::LoadTemplate(std::string(ZoCommandManager::PrefabsPath) + res);
  if (tpl) {
    if (names) TemplateNames(tpl->root, *names);
    return true;
  }
  const std::string base = std::string(ZoCommandManager::TexturesPath) + res;
  // Either the image with the localization prefix appended to its path or the plain one is enough.
  return !eng::Resources::Locate(base + ZoLocalization::GetResourceFileNamePrefix(), {".png"}).empty() ||
         !eng::Resources::Locate(base, {".png"}).empty();
}

class Checker {
 public:
  Checker(std::string file, const ZoScriptReader& reader, std::vector<ZoScriptProblem>& out)
      : mFile(std::move(file)), mReader(reader), mOut(out) {}

  void Run() {
    const auto& mgr = *mReader.CommandManager();
    // Labels are collected before the first Visit, so a call to frame 50 passes even when label 50
    // comes last in the script.
    for (const auto& [label, index] : mgr.FrameMap()) mLabels.insert(label);
    const auto& list = mgr.CommandList();
    for (size_t i = 0; i < list.size(); ++i) {
      mLine = i < mReader.CommandLines().size() ? mReader.CommandLines()[i] : 0;
      Visit(*list[i]);
    }
  }

 private:
  void Problem(const std::string& message) { mOut.push_back({mFile, mLine, message}); }

  void Jump(int label, const char* what) {
    if (!mLabels.count(label)) Problem(std::string(what) + " to frame " + std::to_string(label) + ", which has no label");
  }
  // A missing id is reported but not added, so each later command that needs it reports it again.
  void Needs(const std::string& id, const char* what) {
    if (!mKnown.count(id)) Problem(std::string(what) + " of '" + id + "' before the object exists");
  }
  void Creates(const std::string& id) { mKnown.insert(id); }
  void Text(int id) {
    // Without master data there is nothing to compare with, so the check is skipped instead of
    // reporting each id as missing.
    if (TextTable() && !TextExists(id)) Problem("text id " + std::to_string(id) + " does not exist");
  }

  template <class T>
  static const T* As(const ZoCommand& c) {
    return dynamic_cast<const T*>(&c);
  }

  // The first matching cast decides the branch. dynamic_cast also accepts derived classes, so a
  // command class that derives from another listed here has to be tested before its base. Commands
  // that match no branch are accepted without a check.
  void Visit(const ZoCommand& c) {
    if (auto* x = As<ZoCommandFrame>(c)) {
      // Equal counts are allowed, and the comparison is with the highest count so far. For frames
      // 10, 30, 20, 25 both 20 and 25 are reported against 30, because std::max keeps 30 after the
      // step back.
      if (mHasFrame && x->Count < mLastFrame)
        Problem("frame " + std::to_string(x->Count) + " goes backwards after frame " + std::to_string(mLastFrame));
      mHasFrame = true;
      mLastFrame = std::max(mLastFrame, x->Count);
    } else if (auto* x = As<ZoCommandCallFrame>(c)) {
      Jump(x->Frame, "call");
    } else if (auto* x = As<ZoCommandUse>(c)) {
      // A use without a resource name takes its id as the resource name.
      const std::string res = x->ResName ? *x->ResName : x->Id;
      std::set<std::string> names;
      if (!ResourceFor(res, &names)) Problem("resource '" + res + "' does not exist");
      // The parent is checked before this template's names are added, so an object cannot pass as
      // its own parent.
      if (!x->Parent.empty()) Needs(x->Parent, "parent");
      mKnown.insert(names.begin(), names.end());
      // The id becomes known even if the resource is missing, which keeps one bad resource from
      // causing a problem at each later use of the id.
      Creates(x->Id);
    } else if (auto* x = As<ZoCommandUseEmpty>(c)) {
      if (!x->Parent.empty()) Needs(x->Parent, "parent");
      Creates(x->Id);
    } else if (auto* x = As<ZoCommandUnuse>(c)) {
      // "all" is a keyword here, not an object id, so it is not looked up.
      if (x->Id != "all") {
        Needs(x->Id, "unuse");
        mKnown.erase(x->Id);
      }
    } else if (auto* x = As<ZoCommandShow>(c)) {
      Needs(x->Id, "show");
    } else if (auto* x = As<ZoCommandHide>(c)) {
      Needs(x->Id, "hide");
    } else if (auto* x = As<ZoCommandSetPos>(c)) {
      Needs(x->Id, "setPos");
    } else if (auto* x = As<ZoCommandDrawRect>(c)) {
      Creates(x->Id);
    } else if (auto* x = As<ZoCommandDrawText>(c)) {
      if (!x->Parent.empty()) Needs(x->Parent, "parent");
      // A literal text makes the id irrelevant, unless UseLocalizeHorizontal is set, in which case
      // the id is checked as well.
      if (x->Text.empty() || x->UseLocalizeHorizontal) Text(x->TextId);
      Creates(x->Id);
    } else if (auto* x = As<ZoCommandFunction>(c)) {
      Needs(x->Id, "function");
      // The method is looked up across all registered classes, not on the named object, so a name
      // that belongs to some other class passes.
      if (!eng::Registry::Get().AnyClassHasMethod(x->FuncName))
        Problem("no registered class has the method '" + x->FuncName + "'");
    } else if (auto* x = As<ZoCommandBeginAnim>(c)) {
      Needs(x->Id, "beginAnim");
    } else if (auto* x = As<ZoCommandBeginTimer>(c)) {
      Creates(x->Id);
    } else if (auto* x = As<ZoCommandBeginMoveEx>(c)) {
      Needs(x->Id, "move");
    } else if (auto* x = As<ZoCommandBeginMoveTr>(c)) {
      Needs(x->Id, "beginMoveTr");
    } else if (auto* x = As<ZoCommandBeginMoveTr2>(c)) {
      Needs(x->Id, "beginMoveTr2");
    } else if (auto* x = As<ZoCommandEndMove>(c)) {
      Needs(x->Id, "endMove");
    } else if (auto* x = As<ZoCommandBeginIf>(c)) {
      Jump(x->Frame, "beginIf jump");
      using T = ZoCommandBeginIf::TargetType;
      // An Always condition registers no id; the others do, so that a later endIf can name them.
      // Only the Object and AnimEnd targets refer to an object that must already be known.
      if (x->Target != T::Always) {
        if (x->Target == T::Object || x->Target == T::AnimEnd) Needs(x->TargetName, "condition target");
        Creates(x->Id);
      }
    } else if (auto* x = As<ZoCommandBeginIfVar>(c)) {
      // Without an id, Frame takes precedence over SubFrame and zero means unset: Frame 0 with
      // SubFrame 40 checks label 40 only.
      if (!x->Id.empty()) {
        Jump(x->Frame, "beginIfVar jump");
        Creates(x->Id);
      } else if (x->Frame > 0) {
        Jump(x->Frame, "beginIfVar jump");
      } else if (x->SubFrame > 0) {
        Jump(x->SubFrame, "beginIfVar call");
      }
    } else if (auto* x = As<ZoCommandEndIf>(c)) {
      if (!x->Id.empty() && x->Id != "all") Needs(x->Id, "endIf");
    } else if (As<ZoCommandFadeScreen>(c)) {
      // The first fade checks the fader resource and makes its id known; later fades find the id
      // and skip the lookup, so a missing resource is not reported again for each fade.
      if (!mKnown.count(FADER_ID)) {
        std::set<std::string> names;
        if (!ResourceFor(FADER_RES, &names)) Problem(std::string("resource '") + FADER_RES + "' does not exist");
        Creates(FADER_ID);
      }
    } else if (auto* x = As<ZoCommandBeginDrag>(c)) {
      Needs(x->Id, "beginDrag");
    } else if (auto* x = As<ZoCommandEndDrag>(c)) {
      Needs(x->Id, "endDrag");
    } else if (auto* x = As<ZoCommandShowSubtitle>(c)) {
      Text(x->TextId);
    }
  }

  std::string mFile;
  const ZoScriptReader& mReader;
  std::vector<ZoScriptProblem>& mOut;
  std::set<int> mLabels;
  std::set<std::string> mKnown;
  // Set by Run before each Visit, and stamped on the problems that Problem adds.
  int mLine = 0;
  bool mHasFrame = false;
  int mLastFrame = 0;
};

}  // namespace

std::vector<ZoScriptProblem> ZoCheckScript(const std::string& file, const std::string& text) {
  std::vector<ZoScriptProblem> out;
  std::vector<ZoScriptReader::Diagnostic> notes;
  ZoScriptReader reader;
  reader.SetDiagnostics(&notes);
  const bool ok = reader.ReadFromText(text, file);
  for (const auto& n : notes) out.push_back({file, n.line, n.message});
  if (!ok) {
    out.push_back({file, 0, reader.ReadError()});
    return out;
  }
  Checker(file, reader, out).Run();
  return out;
}
