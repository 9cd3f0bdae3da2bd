// Test support for the run logic: a front that records messages and answers from a script,
// a scratch directory, and stand-in procedures whose statuses a test chooses.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/messages.h"
#include "engine/procedure_table.h"
#include "shell/shell_front.h"

struct ShownMessage {
  std::string text;
  std::string caption;
  MessageKind kind;
  bool operator==(const ShownMessage&) const = default;
};

// A front whose messages are recorded; answers questions from a queue (Ok when empty).
struct MessageRecorder {
  std::vector<ShownMessage> shown;
  std::vector<std::string> details;  // the detail of each message shown, in the same order
  std::deque<MessageAnswer> answers;
  ShellFront front;  // hand this to the Run command; it records into this recorder
  MessageRecorder();
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;
};

// A fresh empty directory, removed with everything in it at the end.
struct ScratchDirectory {
  std::filesystem::path path;
  ScratchDirectory();
  ~ScratchDirectory();
  std::string file(const std::string& name) const { return (path / name).string(); }
};

void writeTextFile(const std::string& path, const std::string& text);
std::string readTextFile(const std::string& path);

// Stand-in procedures: each returns the status set here and notes that it ran.
struct FakeProcedures {
  static inline StatusCode permutationStatus = 0;
  static inline StatusCode entropyStatus = 0;
  static inline StatusCode conversionStatus = 0;
  static inline StatusCode dependencyStatus = 0;
  static inline std::vector<std::string> calls;
  static inline std::string conversionWrites;  // text the stand-in conversion writes to the temporary file
  static void reset();
  static const ProcedureTable& table();
};
