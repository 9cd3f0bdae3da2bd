/*
 * Turns a dict of options and numpy arrays into an engine request, runs it on a worker thread and
 * hands the outcome back as plain Python objects. A run goes from requestFrom, which fills in the
 * fallbacks for absent keys, through runWatched, which owns the thread and gives up the GIL, to
 * runAnalysis, which builds the result dict. The request points at the series and their arrays
 * without owning them, so runAnalysis keeps both alive until the engine is done. Python objects
 * are converted before and after the run, while the GIL is held. The other bound functions start
 * no analysis.
 */
#include "run_binding.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <Python.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/procedure.h"
#include "cli/command_line.h"
#include "cli/study_ids_file.h"
#include "engine/analysis.h"
#include "lag_correlations/permutation_test.h"
#include "random/generator.h"
#include "shell/wording/notes.h"
#include "shell/adjusted_values.h"
#include "shell/wording/option_names.h"
#include "shell/run_settings.h"

namespace py = pybind11;

namespace {

// The text goes to Python as a note's "cause", so changing one changes what callers compare with.
// There is no default case, which lets the compiler warn of an enumerator left out.
const char* problemName(SeriesProblem problem) {
  switch (problem) {
    case SeriesProblem::None: return "None";
    case SeriesProblem::ByteOrderMark: return "ByteOrderMark";
    case SeriesProblem::HeaderNotNumber: return "HeaderNotNumber";
    case SeriesProblem::HeaderOutOfRange: return "HeaderOutOfRange";
    case SeriesProblem::HeaderCut: return "HeaderCut";
    case SeriesProblem::CountNegative: return "CountNegative";
    case SeriesProblem::TimeNotWhole: return "TimeNotWhole";
    case SeriesProblem::TimeNotNumber: return "TimeNotNumber";
    case SeriesProblem::TimeOutOfRange: return "TimeOutOfRange";
    case SeriesProblem::TimesMissing: return "TimesMissing";
    case SeriesProblem::TooManyTimes: return "TooManyTimes";
    case SeriesProblem::TooFewTimes: return "TooFewTimes";
    case SeriesProblem::NoSpan: return "NoSpan";
    case SeriesProblem::TooManyBins: return "TooManyBins";
    case SeriesProblem::TooFewBins: return "TooFewBins";
    case SeriesProblem::WidthOutOfRange: return "WidthOutOfRange";
    case SeriesProblem::TooShortForLength: return "TooShortForLength";
    case SeriesProblem::TemplateUnmatched: return "TemplateUnmatched";
    case SeriesProblem::ReadFailure: return "ReadFailure";
    case SeriesProblem::WriteFailure: return "WriteFailure";
    case SeriesProblem::DecreasingTime: return "DecreasingTime";
    case SeriesProblem::MostlyMerged: return "MostlyMerged";
    case SeriesProblem::FloatPrecision: return "FloatPrecision";
    case SeriesProblem::RequestOutOfRange: return "RequestOutOfRange";
  }
  // Reached by a value outside the cases; the cause is then an empty string.
  return "";
}

// The notes name the module's keywords where kestrum-cli's name its options ("max_times=712").
OptionNames keywordNames() {
  OptionNames names;
  names.maxTimes = "max_times";
  names.maxBins = "max_bins";
  names.mergeThreshold = "merge_threshold=";
  names.doublePrecision = "precision='double'";
  names.replications = "replications";
  names.maxLag = "max_lag";
  names.tolerance = "tolerance";
  names.beforeValue = "=";
  return names;
}

// The match is exact, case included. Any other name becomes a Python ValueError, and since
// requestFrom calls this early, no engine run has started by then.
Procedure procedureFromName(const std::string& name) {
  if (name == "lag-correlations") return Procedure::LagCorrelations;
  if (name == "approximate-entropy") return Procedure::ApproximateEntropy;
  if (name == "parameters") return Procedure::Parameters;
  throw py::value_error("unknown procedure '" + name + "'");
}

// An absent key gives the fallback, but a key that is present is cast whatever it holds: None
// under a number's key is a cast error, not the fallback.
template <typename T>
T item(const py::dict& options, const char* key, T fallback) {
  return options.contains(key) ? options[key].cast<T>() : fallback;
}

// One of the three layout flags is set for a known layout; another text sets none of them. The
// section switches are raised here and not lowered, and a name that matches none of them changes
// nothing.
void setSections(AnalysisOptions& sections, const py::dict& options) {
  const std::string layout = item<std::string>(options, "layout", "beautified");
  sections.beautified = layout == "beautified";
  sections.allOutput = layout == "all";
  sections.selectedOutput = layout == "selected";
  // Without a list, the switches keep the values AnalysisOptions starts with.
  if (!options.contains("sections")) return;
  for (const auto& name : options["sections"].cast<std::vector<std::string>>()) {
    if (name == "autocorrelations") sections.autocorrelations = 1;
    if (name == "runs") sections.runs = 1;
    if (name == "a-index") sections.aIndex = 1;
    if (name == "parameters") sections.parameters = 1;
    if (name == "models") sections.models = 1;
    if (name == "fit") sections.fit = 1;
    if (name == "deviations-random") sections.deviationsRandom = 1;
    if (name == "deviations-perseveration") sections.deviationsPerseveration = 1;
    if (name == "deviations-alternation") sections.deviationsAlternation = 1;
  }
}

// The study's ids as the package holds them: {"given": bool, "ids": [{number: id} per column]}
// (a column is numbered when its mapping is not empty).
StudyIds idsFrom(const py::object& value) {
  StudyIds table;
  // None gives the table as constructed, the same as a study without ids.
  if (value.is_none()) return table;
  const auto record = value.cast<py::dict>();
  table.given = record["given"].cast<bool>();
  // The keys are read as 16-bit numbers; one outside -32768 to 32767 fails the cast and is not
  // wrapped.
  const auto columns = record["ids"].cast<std::vector<std::map<std::int16_t, std::string>>>();
  // Stops at the shorter of the two: a short list leaves the later columns as constructed, and
  // entries past StudyIdColumns are ignored.
  for (int column = 0; column < StudyIdColumns && column < static_cast<int>(columns.size()); ++column) {
    table.ids[static_cast<std::size_t>(column)] = columns[static_cast<std::size_t>(column)];
    table.numbered[static_cast<std::size_t>(column)] = !columns[static_cast<std::size_t>(column)].empty();
  }
  return table;
}

// The inverse of idsFrom: what this returns can be passed back as the "ids" option of a run.
py::object idsRecord(const StudyIds& table) {
  if (!table.given) return py::none();
  py::dict record;
  record["given"] = true;
  py::list columns;
  for (int column = 0; column < StudyIdColumns; ++column) {
    const auto at = static_cast<std::size_t>(column);
    // A column without numbers becomes an empty dict, which idsFrom reads back as not numbered.
    // The list thus keeps one entry per column, and its positions stay meaningful.
    columns.append(table.numbered[at] ? py::cast(table.ids[at]) : py::object(py::dict()));
  }
  record["ids"] = columns;
  return std::move(record);
}

// The ids kestrum-cli's run would take: the file idsPath names, or else INPUT.ids.csv beside the
// input (none for series in memory, inputPath empty). (ids record or None, the refusal or "").
py::tuple loadIds(const std::string& inputPath, const std::string& idsPath) {
  // The loader takes a whole command line, so one is made up with the three values set here.
  CommandLine line;
  line.settings.inputPath = inputPath;
  // Series in memory have no path, and to the loader they look like standard input.
  line.inputIsStandardInput = inputPath.empty();
  line.idsPath = idsPath;
  std::ostringstream errors;
  // The refusal goes back as text and raises nothing here; the caller tells it from success by the
  // second item of the tuple.
  if (loadStudyIds(line, errors) != 0) return py::make_tuple(py::none(), errors.str());
  return py::make_tuple(idsRecord(line.settings.ids), "");
}

// The request of one run; the series' times stay in the caller's arrays, which outlive it.
AnalysisRequest requestFrom(const std::string& procedure, const std::string& path, const py::dict& options,
                            const std::vector<SeriesInMemory>* series) {
  AnalysisRequest request;
  request.procedure = procedureFromName(procedure);
  // A null pointer means a file. Otherwise the span views the caller's vector, which must neither
  // grow nor be destroyed while the request is in use.
  if (series != nullptr) {
    request.input.inMemory = true;
    request.input.series = std::span<const SeriesInMemory>(series->data(), series->size());
  } else {
    request.input.path = path;
  }
  request.reportPath = item<std::string>(options, "report", "");
  // The CSV comes back as text, the third procedure's long table only when it is asked for.
  request.csvPath = item<std::string>(options, "csv_path", "");
  // With no csv_path, or an empty one, the text is asked for in memory; a path turns that off.
  request.csvInMemory = request.csvPath.empty();
  request.detailsInMemory = item<bool>(options, "details", false);
  // The cast is to 16 bits: a seed of 40000 raises a cast error here and does not wrap to a
  // negative one.
  request.seed = item<std::int16_t>(options, "seed", 0);
  request.seedFromClock = item<bool>(options, "seed_from_clock", false);
  request.maxLag = item<int>(options, "max_lag", 10);
  request.replications = item<int>(options, "replications", 1000);
  request.lagValuesAsGiven = item<bool>(options, "lag_values_as_given", false);
  // Any precision other than "double" runs in float.
  request.lagInDouble = item<std::string>(options, "precision", "float") == "double";
  request.firstLength = item<int>(options, "first_length", 1);
  request.lastLength = item<int>(options, "last_length", 2);
  request.tolerance = item<double>(options, "tolerance", 0.2);
  setSections(request.sections, options);
  request.threads = item<int>(options, "threads", 0);
  request.keepGoing = item<bool>(options, "keep_going", false);
  request.maxTimes = item<int>(options, "max_times", 0);
  request.maxBins = item<int>(options, "max_bins", 0);
  request.mergeThreshold = item<int>(options, "merge_threshold", 100);
  request.surrogates = item<int>(options, "surrogates", 0);
  request.keepFailedTemporary = item<bool>(options, "keep_temporary", false);
  if (options.contains("ids")) request.ids = idsFrom(options["ids"]);
  return request;
}

py::dict noteRecord(const SeriesDiagnostic& note, const StudyIds& ids) {
  py::dict record;
  // The ids are passed when the study has its own; a null pointer tells the wording that there are
  // none.
  record["message"] = describeNote(note, keywordNames(), ids.given ? &ids : nullptr);
  record["cause"] = problemName(note.problem);
  record["ordinal"] = note.ordinal;
  record["labels_read"] = note.labelsRead;
  record["subject"] = note.subject;
  record["condition"] = note.condition;
  record["task"] = note.task;
  record["line"] = note.line > 0 ? note.line : note.seriesLine;
  record["field"] = note.field;
  record["warning"] = note.warning;
  record["needed_times"] = note.neededTimes;
  record["needed_bins"] = note.neededBins;
  return record;
}

// Runs analyse on a thread of its own while this one, without the GIL, wakes every 50 ms to let
// Python handle a signal; Ctrl-C asks the run to stop at the next series boundary.
AnalysisOutcome runWatched(const AnalysisRequest& request, bool& interruptedByPython) {
  // The stop flag, the mutex and the outcome are shared with the worker by reference, so they are
  // declared outside the block that starts and joins it.
  std::atomic<int> stop{0};
  RunFront front;
  front.stop = &stop;
  AnalysisOutcome outcome;
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  {
    // The GIL is given up for the whole block, so other Python threads go on. No Python call may
    // be made in it outside the short acquire below.
    py::gil_scoped_release release;
    std::thread worker([&] {
      // The analysis runs before the mutex is taken. Held during the run, the mutex would block
      // the watcher at its first wake, and no signal would be handled until the end.
      AnalysisOutcome result = analyse(request, front);
      std::lock_guard<std::mutex> lock(mutex);
      outcome = std::move(result);
      done = true;
      finished.notify_one();
    });
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate makes the order of events harmless: if the worker finishes before this line is
    // reached, done is already true and the wait ends at once, though the notification found
    // nobody waiting.
    while (!finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; })) {
      // A Python error is already pending, so signals are not checked again; the loop just waits
      // for the engine to return.
      if (interruptedByPython) continue;
      // The mutex is let go before the GIL is asked for. A Python signal handler may take long,
      // and the worker can store its result meanwhile.
      lock.unlock();
      {
        py::gil_scoped_acquire acquire;
        // Non-zero means a handler raised. The exception stays pending on this thread until
        // runAnalysis throws it, so no Python call should come between.
        if (PyErr_CheckSignals() != 0) {
          interruptedByPython = true;
          stop.store(SIGINT);
        }
      }
      lock.lock();
    }
    lock.unlock();
    // Joining ends the worker's use of the locals it refers to; destroying a thread that is still
    // joinable would terminate the process.
    worker.join();
  }
  return outcome;
}

py::dict runAnalysis(const std::string& procedure, const std::string& path, const py::object& seriesList,
                     const py::dict& options) {
  std::vector<SeriesInMemory> series;
  std::vector<py::array_t<std::int32_t>> held;  // the arrays whose storage the series point at
  const bool inMemory = !seriesList.is_none();
  if (inMemory) {
    for (const auto& entry : seriesList.cast<py::list>()) {
      // Each entry is a tuple of subject, condition, task and times, in that order.
      auto record = entry.cast<py::tuple>();
      // A C-ordered int32 array is used in place. Another layout is copied into a new array, and a
      // type numpy cannot cast safely to int32 is refused.
      auto times = record[3].cast<py::array_t<std::int32_t, py::array::c_style>>();
      SeriesInMemory one;
      one.subject = record[0].cast<std::int16_t>();
      one.condition = record[1].cast<std::int16_t>();
      one.task = record[2].cast<std::int16_t>();
      one.times = std::span<const std::int32_t>(times.data(), static_cast<std::size_t>(times.size()));
      series.push_back(one);
      // Holds a reference to the array, which may be a converted copy that nothing else owns;
      // without it the span would dangle after this turn of the loop.
      held.push_back(times);
    }
  }
  // Built after the last push_back, since a growing vector would move the series from under the
  // request's span.
  const AnalysisRequest request = requestFrom(procedure, path, options, inMemory ? &series : nullptr);
  bool interruptedByPython = false;
  const AnalysisOutcome outcome = runWatched(request, interruptedByPython);
  // Comes before any other Python call and before the engine's own flag is looked at, so an
  // exception raised by a user's signal handler is passed on and not replaced by a
  // KeyboardInterrupt.
  if (interruptedByPython) throw py::error_already_set();  // Python's KeyboardInterrupt, already raised
  // The engine stopped although no Python handler raised; the caller sees the same
  // KeyboardInterrupt.
  if (outcome.interrupted) {
    PyErr_SetNone(PyExc_KeyboardInterrupt);
    throw py::error_already_set();
  }

  // A failed run raises nothing here: its status goes back with its notes, and the caller decides
  // what to raise.
  py::dict result;
  result["status"] = outcome.status;
  result["csv"] = outcome.csvText;
  result["details"] = outcome.detailsText;
  py::list notes;
  for (const SeriesDiagnostic& note : outcome.diagnostics.notes) notes.append(noteRecord(note, request.ids));
  result["notes"] = notes;
  result["series_read"] = outcome.diagnostics.seriesRead;
  result["left_out"] = outcome.diagnostics.seriesLeftOut;
  // The last lines of a run's notes, as kestrum-cli ends with them: "N of M series left out" and
  // the values that admit them all, or that the input holds no series.
  RunDiagnostics countsOnly = outcome.diagnostics;
  // The notes already went out one by one in "notes"; without clearing this copy the summary would
  // repeat them.
  countsOnly.notes.clear();
  NoteChoice choice;
  choice.keepGoing = request.keepGoing;
  choice.completed = true;
  choice.ids = request.ids.given ? &request.ids : nullptr;
  result["summary"] = runNotes(countsOnly, choice, keywordNames());
  result["unnamed_ids"] = request.ids.given ? unnamedIdsNote(outcome.unnamedIds, item<std::string>(options, "ids_path", ""))
                                            : std::string();
  result["table_advice"] = tableNote(outcome.diagnostics.look, request.input.path);
  return result;
}

// The notes of option values used otherwise than given, as kestrum-cli prints them first.
std::vector<std::string> adjustedNotes(const std::string& procedure, const py::dict& options) {
  RunSettings settings;
  // The fallbacks below repeat those of requestFrom (1000, 10, 1, 2 and 0.2). Changed in one place
  // alone, the notes would describe another run than the one made.
  const Procedure chosen = procedureFromName(procedure);
  settings.procedurePermutationTest = chosen == Procedure::LagCorrelations;
  settings.procedureApproximateEntropy = chosen == Procedure::ApproximateEntropy;
  settings.procedureParameters = chosen == Procedure::Parameters;
  // These settings are 16-bit, and a plain cast does not check the range, so the values must
  // already lie within it.
  settings.replications = static_cast<std::int16_t>(item<int>(options, "replications", 1000));
  settings.maxLag = static_cast<std::int16_t>(item<int>(options, "max_lag", 10));
  settings.firstLength = static_cast<std::int16_t>(item<int>(options, "first_length", 1));
  settings.lastLength = static_cast<std::int16_t>(item<int>(options, "last_length", 2));
  settings.entropyTolerance = item<double>(options, "tolerance", 0.2);
  settings.run.lagValuesAsGiven = item<bool>(options, "lag_values_as_given", false);
  settings.run.maxTimes = item<int>(options, "max_times", 0);
  std::vector<std::string> lines;
  std::string text = adjustedValueNotes(settings, keywordNames());
  std::size_t start = 0;
  // Splits at newlines. For "a", newline, "b", the first turn finds the newline at 1, stores "a"
  // and moves start to 2; the second finds none, stores "b" and leaves. An empty text gives no
  // lines, while an empty stretch is kept as an empty string.
  while (!text.empty() && start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// The lag test's table of shuffled correlations for these options, as kestrum-cli measures it
// before a run: (bytes of one series' table, replications, columns, the most it may take).
py::tuple lagTable(int maxLag, int replications, bool asGiven, bool inDouble, int maxTimes) {
  // The shape follows from the options alone, so a caller can compare the bytes with the limit
  // without having any series at hand.
  RecordRunOptions options;
  options.lagValuesAsGiven = asGiven;
  options.lagInDouble = inDouble;
  options.maxTimes = maxTimes;
  const LagRunShape shape = lagRunShape(maxLag, replications, options);
  // Replications and columns are taken from the shape, not from the arguments, so they are the
  // numbers the byte count goes with.
  return py::make_tuple(shape.tableBytes, shape.replications, shape.columns, MaxReplicationStorage);
}

}  // namespace

// The argument names are part of the interface: Python callers may pass them as keywords, and
// renaming one breaks those calls.
void bindRun(py::module_& module) {
  module.def("analyse", &runAnalysis, py::arg("procedure"), py::arg("path"), py::arg("series"), py::arg("options"),
             "One run of a procedure: a dict of its status, CSV text, details text and notes.");
  module.def("adjusted_value_notes", &adjustedNotes, py::arg("procedure"), py::arg("options"),
             "kestrum-cli's notes for option values used otherwise than given.");
  module.def("load_ids", &loadIds, py::arg("input_path"), py::arg("ids_path"),
             "The study's ids kestrum-cli's run would take: (ids or None, the refusal or '').");
  module.def("clock_seed", &clockSeed, "The seed kestrum-cli reads from the clock.");
  module.def("lag_table", &lagTable, py::arg("max_lag"), py::arg("replications"), py::arg("as_given"),
             py::arg("in_double"), py::arg("max_times"), "The lag test's table size: (bytes, replications, columns, most).");
}
