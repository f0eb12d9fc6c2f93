// Base of the command objects built from script tags; owned by the command manager's list.
#pragma once
#include <string>

#include "script/ZoResult.h"

class ZoCommandManager;

class ZoCommand {
 public:
  virtual ~ZoCommand() = default;
  // Runs the command against the manager of the running script; the base does nothing.
  virtual ZoResult Execute(ZoCommandManager& manager);
  // The class name, also kept as the manager's last command tag.
  virtual const char* ClassName() const { return "ZoCommand"; }
  // The text form used by the trace: the class name unless a command says more.
  virtual std::string ToString() const { return ClassName(); }
};

// Declares the class name of a command class.
#define ZO_COMMAND_CLASS(C) \
  const char* ClassName() const override { return #C; }
