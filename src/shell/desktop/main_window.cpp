#include "shell/desktop/main_window.h"

#include <atomic>

#include "shell/desktop/desktop_resources.h"
#include "shell/desktop/desktop_state.h"
#include "shell/desktop/dialog_procedures.h"
#include "shell/desktop/message_box.h"
#include "shell/desktop/run_progress_display.h"
#include "shell/desktop/status_lines.h"
#include "output/series_results.h"
#include "shell/desktop/desktop_pictures.h"
#include "shell/messages.h"
#include "shell/wording/notes.h"
#include "shell/run_command.h"
#include "shell/picture_files.h"
#include "shell/run_description.h"
#include "shell/run_summary.h"
#include "shell/study_ids_file.h"
#include "importer/id_table.h"
#include "shell/shell_front.h"

using namespace platform;

const std::array<InstructionLine, 6> InstructionLines{{
    {10, 10, "First, specify input and output files."},
    {10, 25, "Next, select the calculation procedure."},
    {10, 40, "Then, if third procedure was selected, indicate the output options ."},
    {10, 55, "Finally, choose run to do the analysis."},
    {10, 70, "If you change your mind,"},
    {10, 85, "you can always go back and try something else."},
}};

namespace {

constexpr const char* ClassName = "ProgName";

// A settings dialog, after which the settings lines are painted again.
void runSettingsDialog(HWND window, const char* name, DialogProcedure procedure) {
  DialogBox(desktopState().instance, name, window, procedure);
  InvalidateRect(window, nullptr, 1);
}

// The Run command, with the busy cursor and the progress line while it works; analysis receives
// what the run produced.
RunOutcome runWithBusyCursor(AnalysisOutcome& analysis) {
  DesktopState& state = desktopState();
  const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  state.running = true;
  // The desktop's front for this run: message boxes, the progress line, the stop of the Stop
  // command, and the notes naming the Run Options dialog's fields.
  ShellFront front;
  front.message = messageBoxProvider();
  front.run.progress = beginRunProgress();
  front.run.stop = &desktopStop();
  front.options = desktopOptionNames();
  const RunOutcome outcome = runCommand(front, state.settings, analysis);
  endRunProgress();
  state.running = false;
  SetCursor(previous);
  return outcome;
}

// The HTML report and the plot file of a completed run, when chosen; a file that cannot be
// written is said in a message.
void writePictures(const RunResults& results) {
  DesktopState& state = desktopState();
  auto write = [](StatusCode (*writer)(const RunResults&, const std::string&), const RunResults& run,
                  const std::string& path, const char* what) {
    if (path.empty()) return false;
    if (writer(run, path) == StatusSuccess) return true;
    showMessageBox(desktopState().mainWindow, formatMessage(std::string("Cannot write the ") + what + " '%s'", path), "Error", MessageKind::Plain);
    return false;
  };
  if (write(writeHtmlPicture, results, state.htmlPath, "HTML report")) state.lastHtmlReport = state.htmlPath;
  write(writePlotPicture, results, state.plotPath, "plot file");
}

// An input that looks like a CSV table: the Import CSV Table dialog, with it, when the user wants.
void offerImport(HWND window) {
  DesktopState& state = desktopState();
  const MessageAnswer answer = showMessageBox(state.mainWindow,
      formatMessage("File '%s' looks like a CSV table. Import it now as an interval data file?", state.settings.inputPath),
      "Import", MessageKind::QuestionOkCancel);
  if (answer != MessageAnswer::Ok) return;
  state.importTablePath = state.settings.inputPath;
  state.importOutputPath.clear();
  runSettingsDialog(window, "Import", state.importProcedure);
}

// Opens the HTML report of the last run in the default browser.
void openHtmlReport() {
  const DesktopState& state = desktopState();
  if (state.lastHtmlReport.empty()) {
    showMessageBox(state.mainWindow, "No HTML report yet: choose one under Outputs, then Run", "Open HTML Report", MessageKind::Exclamation);
    return;
  }
  if (ShellExecute(state.mainWindow, "open", state.lastHtmlReport) <= 32) {
    showMessageBox(state.mainWindow, formatMessage("Cannot open the HTML report '%s' in a browser", state.lastHtmlReport), "Error",
                MessageKind::Plain);
  }
}

// The study's ids from the ids file beside the input, as kestrum-cli reads them; false after the
// message that the file cannot be used.
bool readIdsBesideInput() {
  DesktopState& state = desktopState();
  RunSettings& settings = state.settings;
  settings.ids = StudyIds{};
  settings.idsPath.clear();
  const std::string path = idsPathFor(settings.inputPath);
  if (settings.inputChosen == 0 || !isRegularFile(path)) return true;
  const std::string why = readStudyIdsFile(path, settings);
  if (why.empty()) return true;
  showMessageBox(state.mainWindow, formatMessage("The ids file '%s' beside the input cannot be used: ", path) + why,
                 "Error", MessageKind::Exclamation);
  return false;
}

// The Run command with our own outputs: the results kept for the summary, the HTML report and
// the plot file; the clock's seed read once, so that the window can show it; then the summary.
void runAndSummarise(HWND window) {
  DesktopState& state = desktopState();
  RunSettings& settings = state.settings;
  if (!readIdsBesideInput()) return;
  desktopStop().store(0);
  state.summaryLines.clear();
  state.lastHtmlReport.clear();
  settings.keepResults = true;
  const bool pictures = !state.htmlPath.empty() || !state.plotPath.empty();
  settings.frontOutputs = existingPictureFiles(state.htmlPath, state.plotPath);
  // Shuffled copies are drawn only where our own formats show them.
  const int surrogatesChosen = settings.run.surrogates;
  if (settings.csvPath.empty() && !pictures) settings.run.surrogates = 0;
  if (state.seedFromClock) settings.fixedSeed = clockSeed();
  const std::int16_t seed = *settings.fixedSeed;
  AnalysisOutcome analysis;
  const RunOutcome outcome = runWithBusyCursor(analysis);
  RunResults& results = analysis.results;
  const RunDiagnostics& diagnostics = analysis.diagnostics;
  const bool ran = outcome != RunOutcome::NotReady && outcome != RunOutcome::OverwriteDeclined;
  // The run in words with the seed and the copies it used.
  if (ran) describeRun(settings, settings.inputPath, state.seedFromClock, results);
  if (state.seedFromClock) settings.fixedSeed.reset();
  settings.run.surrogates = surrogatesChosen;
  if (!ran) return;
  state.lastSeed = seed;
  state.lastSeedKnown = true;
  const bool stopped = settings.lastStatus == StatusInterrupted;
  // A run that stopped at a series still gets its pictures, as far as it came.
  if (outcome == RunOutcome::Completed || (outcome == RunOutcome::ProcedureFailed && results.stopped)) {
    writePictures(results);
  }
  RunSummaryFacts facts;
  facts.completed = outcome == RunOutcome::Completed;
  facts.stopped = stopped;
  facts.showSeed = settings.procedurePermutationTest != 0 || results.surrogates > 0;
  NoteChoice choice;
  choice.keepGoing = settings.run.keepGoing;
  choice.completed = facts.completed;
  facts.notes = runNotes(diagnostics, choice, desktopOptionNames());
  state.summaryLines = runSummaryLines(results, diagnostics, facts);
  if (stopped) {
    state.summaryLines.push_back("The run stopped at a series boundary; '" + settings.outputPath +
                                 "' was left as it was");
  }
  InvalidateRect(window, nullptr, 1);
  if (outcome == RunOutcome::ProcedureFailed && diagnostics.look.looksLikeTable()) offerImport(window);
}

// While a run goes on the window takes only Stop, and Exit, which stops the run and then ends the
// program; other commands are not kept for later.
void runMenuCommandWhileRunning(WPARAM command) {
  if (command == menuCommand::Stop) desktopStop().store(-1);
  if (command == menuCommand::Exit) {
    desktopStop().store(-1);
    desktopState().quitAfterRun = true;
  }
}

void runMenuCommand(HWND window, WPARAM command) {
  DesktopState& state = desktopState();
  if (state.running) {
    runMenuCommandWhileRunning(command);
    return;
  }
  switch (command) {
    case menuCommand::InputFile: runSettingsDialog(window, "InFile", state.inputFileProcedure); break;
    case menuCommand::OutputFile: runSettingsDialog(window, "OutFile", state.outputFileProcedure); break;
    case menuCommand::Options: runSettingsDialog(window, "Options", state.optionsProcedure); break;
    case menuCommand::Run:
      runAndSummarise(window);
      if (state.quitAfterRun) PostQuitMessage(0);
      if (state.closeAfterRun) DefWindowProc(window, WM_CLOSE, 0, 0);
      break;
    case menuCommand::Exit: PostQuitMessage(0); break;
    case menuCommand::Procedure: runSettingsDialog(window, "Procedure", state.procedureProcedure); break;
    case menuCommand::About: DialogBox(state.instance, "About", window, state.aboutProcedure); break;
    case menuCommand::RunOptions: runSettingsDialog(window, "RunOptions", state.runOptionsProcedure); break;
    case menuCommand::Outputs: runSettingsDialog(window, "Outputs", state.outputsProcedure); break;
    case menuCommand::ImportTable: runSettingsDialog(window, "Import", state.importProcedure); break;
    case menuCommand::OpenHtmlReport: openHtmlReport(); break;
    default: break;  // Stop with no run going on does nothing
  }
}

void paintInstructions(HWND window) {
  const DesktopState& state = desktopState();
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  for (const InstructionLine& line : InstructionLines) TextOut(dc, line.x, line.y, line.text);
  int y = SettingsLineTop;
  for (const std::string& line : settingsLines(state.settings)) {
    TextOut(dc, StatusLineX, y, line);
    y += StatusLineHeight;
  }
  if (!state.progressLine.empty()) TextOut(dc, StatusLineX, ProgressLineTop, state.progressLine);
  if (!state.cueLine.empty()) TextOut(dc, StatusLineX, CueLineTop, state.cueLine);
  if (!state.running) {
    y = SummaryLineTop;
    for (const std::string& line : state.summaryLines) {
      // A line longer than the window is wide ends in "..."; the message's details hold it whole.
      TextOut(dc, StatusLineX, y, line.size() <= SummaryLineChars ? line : line.substr(0, SummaryLineChars - 3) + "...");
      y += StatusLineHeight;
    }
  }
  EndPaint(window, &paint);
}

}  // namespace

LRESULT WNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      DesktopState& state = desktopState();
      // The window layer passes the creation record through the message's integer parameter.
      state.instance = reinterpret_cast<const CREATESTRUCT*>(lParam)->instance;  // NOLINT(performance-no-int-to-ptr)
      state.inputFileProcedure = MakeProcInstance(inputFileDialogProc, state.instance);
      state.outputFileProcedure = MakeProcInstance(outputFileDialogProc, state.instance);
      state.procedureProcedure = MakeProcInstance(procedureDialogProc, state.instance);
      state.optionsProcedure = MakeProcInstance(optionsDialogProc, state.instance);
      state.aboutProcedure = MakeProcInstance(aboutDialogProc, state.instance);
      state.runOptionsProcedure = MakeProcInstance(runOptionsDialogProc, state.instance);
      state.outputsProcedure = MakeProcInstance(outputsDialogProc, state.instance);
      state.importProcedure = MakeProcInstance(importDialogProc, state.instance);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_PAINT:
      paintInstructions(window);
      return 0;
    case WM_COMMAND:
      runMenuCommand(window, wParam);
      return 0;
    case WM_CLOSE:
      if (desktopState().running) {
        // The run stops at the next series boundary; the window closes after it.
        desktopStop().store(-1);
        desktopState().closeAfterRun = true;
        return 0;
      }
      return DefWindowProc(window, message, wParam, lParam);
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

namespace platform {

int kestrumMain(HINSTANCE instance, HINSTANCE previousInstance, const char*, int showState) {
  DesktopState& state = desktopState();
  state = freshDesktopState();
  if (previousInstance == nullptr) {
    WNDCLASS windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.windowProcedure = WNDPROC;
    windowClass.instance = instance;
    windowClass.icon = LoadIcon(nullptr, IDI_APPLICATION);
    windowClass.cursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.background = GetStockObject(WHITE_BRUSH);
    windowClass.menuName = "MainMenu";
    windowClass.className = ClassName;
    if (!RegisterClass(windowClass)) return 0;
  }
  state.mainWindow = CreateWindow(ClassName, "Kestrum", WS_OVERLAPPEDWINDOW, 100, 100, 800, 500, nullptr, nullptr,
                                  instance, nullptr);
  if (state.mainWindow == nullptr) {
    // Without its window the program cannot be used: say so, and end with a failure code.
    MessageBox(nullptr, "Cannot create the main window", "Error", MB_ICONEXCLAMATION);
    return 1;
  }
  ShowWindow(state.mainWindow, showState);
  UpdateWindow(state.mainWindow);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace platform
