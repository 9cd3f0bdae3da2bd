// ShellFront: what a front hands the Run command: how it shows a message, what it hands the run
// (progress and a stop) and how the notes name options. Nothing of it is process-wide.
#pragma once

#include <string>

#include "pipeline/run_front.h"
#include "pipeline/run_options.h"
#include "shell/messages.h"
#include "shell/wording/option_names.h"

struct ShellFront {
  MessageProvider message;  // empty: nothing is shown and every question is answered Cancel
  RunFront run;
  OptionNames options;
};

// run as a procedure takes it for this front: the same options, reporting to front.run.
inline RecordRunOptions withFront(RecordRunOptions run, const ShellFront& front) {
  run.front = &front.run;
  return run;
}

// Shows text with caption through front's message provider; Cancel when it has none.
MessageAnswer showMessage(const ShellFront& front, const std::string& text, const std::string& caption,
                          MessageKind kind, const std::string& detail = {});
