// Reads one stage script (XML) into a fresh command manager: one command per recognised element, in
// document order and regardless of nesting, then the frame map.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/Math.h"
#include "presentation/SpriteAnchor.h"
#include "script/ZoCommandManager.h"
#include "script/ZoVariable.h"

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

  // Value parsers of the attribute types, on the attribute text; `fellBack` is set when a non-empty text
  // did not parse and a default was used.
  static bool ParseBool(std::string_view text, bool def, bool* fellBack = nullptr);
  static int ParseInt(std::string_view text, int def, bool* fellBack = nullptr);
  static float ParseFloat(std::string_view text, float def, bool* fellBack = nullptr);
  static eng::Vec3 ParseVector3(std::string_view text, bool* fellBack = nullptr);
  static eng::Vec2 ParseVector2(std::string_view text, bool* fellBack = nullptr);
  static eng::Color ParseColor(std::string_view text, bool* fellBack = nullptr);
  static eng::Rect ParseRect(std::string_view text, bool* fellBack = nullptr);
  static eng::Rect ParseCenterRect(std::string_view text, bool* fellBack = nullptr);
  static SpriteAnchor ParseAnchor(std::string_view text, bool* fellBack = nullptr);
  static ZoVariable ParseVar(std::string_view text, float def, bool* fellBack = nullptr);
  // A pad-button name, a decimal number or a comma-separated list of names (bits or-ed); false when not.
  static bool ParseButton(std::string_view text, int& out);
  // The name of a button value, or its number when it is not one name.
  static std::string ButtonName(int value);
  // Strict forms, used by no tag: every required part must parse.
  static bool TryParseVec3(eng::Vec3& out, std::string_view text);
  static bool TryParseRect(eng::Rect& out, std::string_view text);

  // The attributes a tag knows; null for an unknown tag.
  static const std::vector<std::string>* KnownAttributes(std::string_view tag);

 private:
  struct TagInfo;
  static const std::vector<TagInfo>& Tags();

  void ReadCore(const std::string& text);
  bool Fail(const std::string& what, int line);
  int LineOf(ptrdiff_t offset) const;
  void Note(const std::string& message);
  void Add(std::unique_ptr<ZoCommand> command);

  void OnZoScript();
  void OnTagUse();
  void OnTagUseAndShow();
  void OnTagUseEmpty();
  void OnTagUnuse();
  void OnTagShow();
  void OnTagHide();
  void OnTagSetPos();
  void OnTagDrawRect();
  void OnTagDrawText();
  void OnTagBeginMove();
  void OnTagBeginMoveEx();
  void OnTagBeginMoveTr();
  void OnTagBeginMoveTr2();
  void OnTagEndMove();
  void OnTagBeginAnim();
  void OnTagBeginTimer();
  void OnTagFunction();
  void OnTagFrame();
  void OnTagWait();
  void OnTagReturn();
  void OnTagHalt();
  void OnTagCall();
  void OnTagVar();
  void OnTagBeginIf();
  void OnTagBeginIfVar();
  void OnTagEndIf();
  void OnTagBeginSound();
  void OnTagEndSound();
  void OnTagFadeScreen();
  void OnTagBeginDrag();
  void OnTagEndDrag();
  void OnTagShowSubtitle();
  void OnTagHideSubtitle();

  // Attribute access on the current element ("present" includes an empty value).
  bool HasAttr(const char* name) const;
  std::optional<std::string> GetAttrAsString(const char* name) const;
  std::string GetAttrText(const char* name) const;  // "" when absent
  bool GetAttrAsBoolean(const char* name, bool def);
  int GetAttrAsInt(const char* name, int def);
  float GetAttrAsFloat(const char* name, float def);
  eng::Vec3 GetAttrAsVector3(const char* name);
  eng::Vec2 GetAttrAsVector2(const char* name);
  eng::Color GetAttrAsColor(const char* name);
  eng::Rect GetAttrAsRect(const char* name);
  eng::Rect GetAttrAsCenterRect(const char* name);
  SpriteAnchor GetAttrAsAnchor(const char* name);
  ZoVariable GetAttrAsVar(const char* name, float def);
  template <class E> E GetAttrAsKeyword(const char* name, E def, std::initializer_list<std::pair<const char*, E>> words);
  void Checked(const char* name, bool fellBack);

  std::unique_ptr<pugi::xml_document> mXmlReader;
  pugi::xml_node mElement;  // the element being read
  std::shared_ptr<ZoCommandManager> mCommandMgr;
  std::vector<int> mCommandLines;
  std::vector<size_t> mLineStarts;
  std::string mSource;
  std::string mReadError;
  bool mStop = false;
  int mLine = 0;
  std::vector<Diagnostic>* mDiagnostics = nullptr;
};
