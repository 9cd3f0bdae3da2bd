// kestrum-cli's console: the Run command's messages as "Caption: text" lines on stderr, the
// overwrite question answered from --yes or the terminal, and the one updating progress line.
#pragma once

#include <chrono>
#include <string>

#include "io/run_progress.h"
#include "shell/messages.h"

// Each line of detail as "Note: line" on stderr.
void printNotes(const std::string& detail);

// One message of a run on stderr: quiet leaves out Cue and Done and the question that --yes
// answers; a question is answered Ok with answerYes, else from a terminal's reply (Cancel when
// standard input is not a terminal).
MessageAnswer consoleMessage(bool answerYes, bool quiet, const std::string& text, const std::string& caption,
                             MessageKind kind, const std::string& detail);

// One updating line on a terminal: series done, the share of the input read and the time left.
// Shown only once a run has taken a second.
struct ConsoleProgress {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point shown{};
  bool any = false;

  void show(const RunProgress& progress);
  void clear();  // wipes the line, when one was shown
};
