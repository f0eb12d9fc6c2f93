// Reads one stage script (XML) into a fresh command manager: one command per recognised element, in
// document order and regardless of nesting, then the frame map. What each tag reads and builds is in the
// tag table (ZoScriptTags); the value rules are ZoScriptValue's.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "script/ZoCommandManager.h"
#include "script/ZoScriptTags.h"

class ZoScriptReader {
 public:
  // A remark of the checking mode: an unknown tag or attribute, or a value that fell back to its default.
  struct Diagnostic {
    int line = 0;
    std::string message;
  };

  // Loads the text resource at `path` ("GameScripts/0012") and reads it. A missing resource logs
  // "script file not found." and leaves CommandManager as it was. True only for a complete read.
  bool ReadFromResName(const std::string& path);
  // Reads a script text. Malformed XML or a bad button name stops the read: the commands built so far
  // stay in the new manager, which gets no frame map, and the call returns false.
  bool ReadFromText(const std::string& text, const std::string& sourceName = "(text)");

  // The manager built by the latest read; null before the first.
  const std::shared_ptr<ZoCommandManager>& CommandManager() const { return mCommandMgr; }
  // Why the latest read failed; empty after a complete read.
  const std::string& ReadError() const { return mReadError; }
  // The source line of each command of the latest read, parallel to the manager's command list.
  const std::vector<int>& CommandLines() const { return mCommandLines; }
  // Collects diagnostics of later reads into `out` (null: off).
  void SetDiagnostics(std::vector<Diagnostic>* out) { mDiagnostics = out; }

 private:
  void ReadCore(const std::string& text);
  void ReadElement(pugi::xml_node element);
  void ReadTag(const ZoScriptTag& tag, pugi::xml_node element);
  // The value of one attribute into mValue; false when it stops the read.
  bool ReadValue(const ZoTagAttribute& attribute, bool present, std::string_view text);
  bool Fail(const std::string& what, int line);
  int LineOf(ptrdiff_t offset);
  void Note(const std::string& message);

  std::unique_ptr<pugi::xml_document> mXmlReader;
  std::shared_ptr<ZoCommandManager> mCommandMgr;
  std::vector<int> mCommandLines;
  std::string mSource;
  std::string mReadError;
  bool mStop = false;
  int mLine = 0;  // of the element being read
  std::vector<Diagnostic>* mDiagnostics = nullptr;
  // Lines are counted forward as the elements come in document order: mLineAt is the line of mText[mLineFrom].
  std::string_view mText;
  size_t mLineFrom = 0;
  int mLineAt = 1;
  ZoAttrValue mValue;  // the attribute being read
};
