// The engine's side of the package: the interval file's reader, and analyse() run on a thread of
// its own so that R can be asked about interrupts meanwhile. No R header is included here.
#include "kestrum-bridge.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <future>
#include <memory>
#include <span>
#include <sys/stat.h>

#include "engine/analysis.h"
#include "importer/id_table.h"
#include "io/interval_series.h"
#include "io/number_reader.h"
#include "random/generator.h"
#include "shell/adjusted_values.h"
#include "shell/run_settings.h"
#include "shell/wording/notes.h"
#include "shell/wording/option_names.h"

namespace bridge {

// Reads record after record until the input ends or one fails. On a failure, the records before it
// stay in the result beside the status and error, so a caller must look at the status before
// taking the data as complete.
IntervalFile readIntervalFile(const std::string& path) {
  IntervalFile file;
  auto reader = std::make_unique<NumberReader>();
  if (!openNumberReader(*reader, path)) {
    file.status = StatusInputUnreadable;
    file.error = "Cannot open file '" + path + "' for reading";
    return file;
  }
  IntervalSeries series;
  // Sized once for the longest record the reader is told to accept, then used again for each
  // record.
  series.times.resize(static_cast<std::size_t>(Int16Highest));
  for (long long ordinal = 1;; ++ordinal) {
    SeriesDiagnostic note;
    const SeriesRead read = readIntervalSeries(*reader, series, static_cast<int>(Int16Highest),
                                               OverLimit::RefuseAfterHeader, &note);
    // Tested before the failures, because the end of input is not a Read either and would be
    // reported as an error below.
    if (read == SeriesRead::EndOfInput) break;
    if (read != SeriesRead::Read) {
      // This loop counts the records, so the position, from 1, is put into the note here, before
      // it is worded.
      note.ordinal = ordinal;
      file.status = statusForSeriesRead(read);
      file.error = "Error in input from file '" + path + "': " + describeNote(note);
      break;
    }
    // Ids and times are added together and in step: entry i of one belongs to entry i of the
    // other, which the code that flattens them relies on.
    file.ids.push_back({series.subject, series.condition, series.task});
    // Copies the first count entries alone. The buffer keeps its full size, so after a record of
    // 500 times and one of 20, the entries from 20 on are no part of the second.
    file.times.emplace_back(series.times.begin(), series.times.begin() + series.count);
  }
  // Reached after a bad record as well as at the end, since both leave the loop by break.
  closeNumberReader(*reader);
  return file;
}

// The leading colons pick the engine's function; without them this one would call itself without
// end.
int clockSeed() { return ::clockSeed(); }

namespace {

::Procedure engineProcedure(Procedure procedure) {
  // The bridge has an enum of its own so that the R side needs no engine header. The default takes
  // Parameters and any value not named above.
  switch (procedure) {
    case Procedure::LagCorrelations: return ::Procedure::LagCorrelations;
    case Procedure::ApproximateEntropy: return ::Procedure::ApproximateEntropy;
    default: return ::Procedure::Parameters;
  }
}

// Empty lines are dropped and a final newline is optional. For "a", two newlines, "b" and a
// newline, start goes 0, 2, 3, 5: "a" is kept, the empty stretch at 2 is skipped, "b" is kept, and
// 5 is the size, which ends the loop.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) result.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

// The notes name an option as the R argument that sets it: "max_times = 712 admits it".
OptionNames rNames() {
  OptionNames names;
  names.maxTimes = "max_times";
  names.maxBins = "max_bins";
  names.mergeThreshold = "merge_threshold";
  names.doublePrecision = "precision = \"double\"";
  names.replications = "replications";
  names.maxLag = "max_lag";
  names.tolerance = "tolerance";
  names.beforeValue = " = ";
  names.betweenOptions = ", ";
  names.importTable = "a data frame and unit = \"s\"";
  return names;
}

// The values the procedure uses otherwise than given (replications = 1 is used as 2), as the
// shell words them from the settings the run's request comes from.
std::vector<std::string> adjustedNotes(const Request& given, const OptionNames& names) {
  // A setting not copied here stays at its RunSettings default, and the notes could not tell of
  // its adjustment; a new option that can be adjusted needs a line here too.
  RunSettings settings;
  settings.procedurePermutationTest = given.procedure == Procedure::LagCorrelations ? 1 : 0;
  settings.procedureApproximateEntropy = given.procedure == Procedure::ApproximateEntropy ? 1 : 0;
  settings.procedureParameters = given.procedure == Procedure::Parameters ? 1 : 0;
  // run() calls this after it has returned on a bad request, so the narrowing casts meet values
  // the engine did not refuse.
  settings.maxLag = static_cast<std::int16_t>(given.maxLag);
  settings.replications = static_cast<std::int16_t>(given.replications);
  settings.firstLength = static_cast<std::int16_t>(given.firstLength);
  settings.lastLength = static_cast<std::int16_t>(given.lastLength);
  settings.entropyTolerance = given.tolerance;
  settings.run.maxTimes = given.maxTimes;
  settings.run.lagValuesAsGiven = given.lagValuesAsGiven;
  settings.run.lagInDouble = given.lagInDouble;
  return lines(adjustedValueNotes(settings, names));
}

// The R argument that sets a request's field.
std::string argumentOf(const std::string& field) {
  // Both length fields lead to the same argument, since R takes them together as "lengths".
  static const char* const Names[][2] = {
      {"maxLag", "max_lag"},        {"replications", "replications"},     {"firstLength", "lengths"},
      {"lastLength", "lengths"},    {"tolerance", "tolerance"},           {"threads", "threads"},
      {"maxTimes", "max_times"},    {"maxBins", "max_bins"},              {"mergeThreshold", "merge_threshold"},
      {"surrogates", "surrogates"},
  };
  for (const auto& name : Names) {
    if (field == name[0]) return name[1];
  }
  // A field without an entry is shown under its own name, so the note still says which value is
  // meant.
  return field;
}

// A request's value out of range, in R's words: "`max_lag` is 0, outside 1 to 32767".
std::string outOfRangeNote(const SeriesDiagnostic& note) {
  // The %g format suits whole and fractional values alike: 0 prints as 0 and 0.25 as 0.25, while
  // 1000000 prints as 1e+06. The longest such text fits well within the 32 bytes.
  char given[32];
  (void)std::snprintf(given, sizeof given, "%g", note.measured);
  // For this kind of note, text holds the field's name, measured the value given, and value and
  // limit the lowest and highest allowed.
  return "`" + argumentOf(note.text) + "` is " + given + ", outside " + std::to_string(note.value) + " to " +
         std::to_string(note.limit);
}

// Links are followed, so a link to a regular file counts. A directory, a missing path and one that
// cannot be reached all give false.
bool regularFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The study's own ids of a data frame, as the ids file its import writes gives them: given
// always, the text columns numbered (one series' times alone have none).
StudyIds numberedIds(const SeriesTable& table) {
  StudyIds ids;
  ids.given = table.idsGiven;
  for (std::size_t column = 0; column < 3; ++column) {
    // A column that is not numbered holds the study's numbers themselves, so there are no texts to
    // attach.
    if (!table.numbered[column]) continue;
    ids.numbered[column] = true;
    const std::vector<std::string>& texts = table.numberedIds[column];
    // An id's number is its position plus one: the texts "a7" and "b2" become 1 and 2. The series
    // of the table must carry numbers counted the same way, and they have to fit 16 bits.
    for (std::size_t i = 0; i < texts.size(); ++i) ids.ids[column][static_cast<std::int16_t>(i + 1)] = texts[i];
  }
  return ids;
}

// The ids file named, or else the one beside an interval file (PATH.ids.csv, as an import writes
// it), read as kestrum-cli reads it: none beside leaves ids not given; empty when read or absent,
// else why it cannot be used.
std::string readIds(const std::string& path, const std::string& named, StudyIds& ids, std::string& idsPath) {
  // The path is handed back as well, so that the caller can name the file in its messages
  // whichever way it was found.
  idsPath = named.empty() ? idsPathFor(path) : named;
  if (!regularFile(idsPath)) {
    // A file the user named must exist. The path stays set here, because the refusal's headline
    // quotes it.
    if (!named.empty()) return "it is no file that can be read";
    // No ids file is in use, so later notes must not name one.
    idsPath.clear();
    return {};
  }
  // Binary mode passes the bytes on unchanged, line endings included.
  std::ifstream file(idsPath, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A file that could not be opened has its fail bit set without the end-of-file bit, and is
  // refused here.
  if (!file && !file.eof()) return "it cannot be read";
  IdTableFault fault;
  if (readIdTable(text, ids, fault) == StatusSuccess) return {};
  std::string where = "line " + std::to_string(fault.line) + (fault.column > 0 ? ", column " + std::to_string(fault.column) : "");
  switch (fault.cause) {
    case IdTableCause::NoHeader: return "it holds no header row (column,id,number)";
    case IdTableCause::WrongHeader: return where + ": the header is '" + fault.value + "', not column,id,number";
    case IdTableCause::BrokenQuoting: return where + ": broken quoting";
    case IdTableCause::FieldCount: return where + ": the row has " + fault.value + " fields, not 3";
    case IdTableCause::UnknownColumn: return where + ": '" + fault.value + "' is none of subject, condition, task";
    case IdTableCause::IdEmpty: return where + ": the id is empty";
    case IdTableCause::NumberNotWhole: return where + ": '" + fault.value + "' is not a whole number from -32768 to 32767";
    case IdTableCause::NumberRepeated:
      return where + ": " + fault.label + " " + fault.value + " has an id on line " + std::to_string(fault.otherLine) + " already";
    case IdTableCause::IdRepeated:
      return where + ": the " + fault.label + " id '" + fault.value + "' has a number on line " +
             std::to_string(fault.otherLine) + " already";
    default: return where + ": it cannot be used";
  }
}

}  // namespace

// Works in a fixed order: the request is filled, the ids are settled, the engine runs, and its
// outcome is put into words. An ids file that cannot be used returns before any thread is started.
Outcome run(const Request& given, const std::function<bool()>& pollInterrupt) {
  AnalysisRequest request;
  request.procedure = engineProcedure(given.procedure);
  std::vector<SeriesInMemory> memory;
  if (given.series != nullptr) {
    // Given its full size at once, since the request keeps a view of this vector and the vector
    // must not move afterwards.
    memory.resize(given.series->ids.size());
    for (std::size_t i = 0; i < memory.size(); ++i) {
      memory[i].subject = given.series->ids[i][0];
      memory[i].condition = given.series->ids[i][1];
      memory[i].task = given.series->ids[i][2];
      // A view, not a copy: the caller's table must stay alive and unchanged until the run has
      // ended.
      memory[i].times = std::span<const std::int32_t>(given.series->times[i]);
    }
    request.input.inMemory = true;
    request.input.series = memory;
  } else {
    request.input.path = given.path;
  }
  std::string idsPath;
  // A data frame brings its ids along, so an ids file is looked for just when the input is a path.
  if (given.series != nullptr) {
    request.ids = numberedIds(*given.series);
  } else if (const std::string refused = readIds(given.path, given.idsPath, request.ids, idsPath); !refused.empty()) {
    Outcome outcome;
    outcome.status = StatusBadRequest;
    // The hint in brackets is added when the file was found beside the input and not named, as the
    // user may not know it was picked up.
    outcome.headline = "the ids file '" + idsPath + "' cannot be used: " + refused +
                       (given.idsPath.empty() ? " (it stands beside the input; ids = names another)" : "");
    return outcome;
  }
  request.csvInMemory = true;
  request.detailsInMemory = given.details;  // the long table only when it is asked for
  request.seed = static_cast<std::int16_t>(given.seed);
  request.seedFromClock = given.seedFromClock;
  request.replications = given.replications;
  request.maxLag = given.maxLag;
  request.lagValuesAsGiven = given.lagValuesAsGiven;
  request.lagInDouble = given.lagInDouble;
  request.firstLength = given.firstLength;
  request.lastLength = given.lastLength;
  request.tolerance = given.tolerance;
  request.threads = given.threads;
  request.keepGoing = given.keepGoing;
  request.maxTimes = given.maxTimes;
  request.maxBins = given.maxBins;
  request.mergeThreshold = given.mergeThreshold;
  request.surrogates = given.surrogates;
  request.temporaryDirectory = given.temporaryDirectory;
  request.keepFailedTemporary = given.keepTemporary;
  request.reportPath = given.reportPath;
  AnalysisOptions& sections = request.sections;
  // Layouts 0, 1 and 2 set one flag each; another number sets none.
  sections.beautified = given.layout == 0 ? 1 : 0;
  sections.allOutput = given.layout == 1 ? 1 : 0;
  sections.selectedOutput = given.layout == 2 ? 1 : 0;
  // The order is the contract with the caller's nine switches: position 0 is autocorrelations and
  // position 8 deviationsAlternation. Reordering one side alone would switch the wrong sections.
  std::int16_t AnalysisOptions::* const switches[9] = {
      &AnalysisOptions::autocorrelations, &AnalysisOptions::runs,   &AnalysisOptions::aIndex,
      &AnalysisOptions::parameters,       &AnalysisOptions::models, &AnalysisOptions::fit,
      &AnalysisOptions::deviationsRandom, &AnalysisOptions::deviationsPerseveration,
      &AnalysisOptions::deviationsAlternation};
  for (std::size_t i = 0; i < 9; ++i) sections.*switches[i] = given.sections[i] ? 1 : 0;

  // Declared before the future, and so destroyed after it. The destructor of a future from
  // std::async waits for its thread, so these locals outlive the worker even if the poll throws.
  std::atomic<int> stop{0};
  RunFront front;
  front.stop = &stop;
  // The async policy is needed: a deferred task would never report ready to wait_for, and the loop
  // below would not end.
  std::future<AnalysisOutcome> running =
      std::async(std::launch::async, [&request, &front] { return analyse(request, front); });
  // The poll happens on the calling thread because R may not be called from another one; the
  // worker runs engine code alone.
  while (running.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    // Once stop is set, the user is not polled again, and the loop waits until the engine has
    // noticed the flag and returned.
    if (stop.load() == 0 && pollInterrupt()) stop.store(2);  // as SIGINT would
  }
  // An exception thrown by analyse on the worker is thrown again here, on the caller's thread.
  const AnalysisOutcome analysed = running.get();

  Outcome outcome;
  outcome.status = analysed.status;
  outcome.interrupted = analysed.interrupted;
  outcome.csv = analysed.csvText;
  outcome.details = analysed.detailsText;
  const bool completed = analysed.status == StatusSuccess;
  NoteChoice choice;
  choice.keepGoing = given.keepGoing;
  choice.completed = completed;
  if (request.ids.given) choice.ids = &request.ids;
  // The options were refused, so the notes are about them and not about the data; none of the
  // closing notes below apply.
  if (analysed.status == StatusBadRequest) {
    for (const SeriesDiagnostic& note : analysed.diagnostics.notes) {
      outcome.notes.push_back(note.problem == SeriesProblem::RequestOutOfRange ? outOfRangeNote(note)
                                                                                : describeNote(note));
    }
    // The first note is copied into the headline before it is erased from the list: notes A and B
    // give headline A and the one note B. With no notes, the erased range is empty, which is valid
    // on an empty vector.
    outcome.headline = outcome.notes.empty() ? "the options cannot be used" : outcome.notes.front();
    outcome.notes.erase(outcome.notes.begin(), outcome.notes.begin() + (outcome.notes.empty() ? 0 : 1));
    return outcome;
  }
  const OptionNames names = rNames();
  // The order is what the user reads: adjusted options first, then the series, the ids without a
  // name, and last the advice about a table.
  outcome.notes = adjustedNotes(given, names);
  for (std::string& note : lines(runNotes(analysed.diagnostics, choice, names))) outcome.notes.push_back(std::move(note));
  if (const std::string unnamed = unnamedIdsNote(analysed.unnamedIds, idsPath); !unnamed.empty()) {
    outcome.notes.push_back(unnamed);
  }
  // The advice is to pass a data frame, so it makes no sense when one was given.
  if (given.series == nullptr && analysed.diagnostics.look.looksLikeTable()) {
    outcome.notes.push_back("it looks like a table (a CSV export): read it with read.csv() and give the data frame, "
                            "its columns named by subject =, condition =, task =, time = and unit =");
  }
  // A completed run leaves the headline empty.
  if (!completed) {
    const std::string source = given.series != nullptr ? std::string("the data") : "file '" + given.path + "'";
    if (analysed.status == StatusInputUnreadable && given.series == nullptr) {
      outcome.headline = "Cannot open file '" + given.path + "' for reading";
    } else if (analysed.status == StatusOutputUnwritable) {
      outcome.headline = given.reportPath.empty() ? "Cannot open temporary file"
                                                  : "Cannot write the report '" + given.reportPath + "' or the temporary file";
    } else {
      outcome.headline = "Error in input from " + source;
    }
  }
  return outcome;
}

}  // namespace bridge
