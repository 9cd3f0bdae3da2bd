// The desktop program's Run, timed without a display: the desktop shell over the scripted
// window layer chooses INPUT and OUTPUT through its dialogs, the lag test in the Procedure
// dialog and seed 1 in Run Options, runs, and exits. Threads as the program takes them: KESTRUM_THREADS, else every CPU.
//
//   bench_desktop_session INPUT OUTPUT
#include <cstdio>
#include <string>

#include "platform/scripted/scripted_backend.h"
#include "shell/desktop/desktop_resources.h"
#include "shell/desktop/desktop_state.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_desktop_session INPUT OUTPUT\n");
    return 64;
  }
  using namespace scripted;
  // Every message box (the overwrite question, Done) is answered OK.
  runSession({menu(menuCommand::InputFile), typeText(control::InputFileField, argv[1]), click(control::Ok),
              menu(menuCommand::OutputFile), typeText(control::OutputFileField, argv[2]), click(control::Ok),
              menu(menuCommand::Procedure), click(control::LagCorrelations), click(control::DialogOk),
              menu(menuCommand::RunOptions), click(control::SeedFromClock), typeText(control::Seed, "1"),
              click(control::Ok),
              menu(menuCommand::Run)});
  // (No Exit after Run: a choice waiting in the script would stop the run. The session ends when
  // the script has run out, which closes the window.)
  const RunSettings& settings = desktopState().settings;
  for (const ShownMessage& message : record().messages) {
    if (message.caption == "Done") return 0;
  }
  std::fprintf(stderr, "bench_desktop_session: the run ended with status %d\n", settings.lastStatus);
  return 1;
}
