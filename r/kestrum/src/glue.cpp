// R's side of the package: R values to the bridge's plain records and back. Only R's and Rcpp's
// headers and the bridge's are included here.
#include <Rcpp.h>

#include <R_ext/Utils.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <array>

#include "kestrum-bridge.h"

namespace {

// The strings are copied out of R's memory, so the result does not depend on the R vector staying
// alive. A missing string comes out as the text NA.
std::vector<std::string> texts(SEXP value) {
  Rcpp::CharacterVector column(value);
  std::vector<std::string> result;
  result.reserve(static_cast<std::size_t>(column.size()));
  for (R_xlen_t i = 0; i < column.size(); ++i) result.emplace_back(CHAR(STRING_ELT(column, i)));
  return result;
}

// One value of an id or time column as the text the import reads: an integer's digits, a
// double's 15 significant digits (as R's as.character() gives them), or the text itself.
void appendValue(std::string& csv, SEXP column, R_xlen_t i, bool quoted) {
  char digits[40];
  switch (TYPEOF(column)) {
    case INTSXP: {
      // to_chars writes no terminating zero, so the digits are appended by their range. The
      // longest, -2147483648, takes 11 of the 40 characters.
      const auto end = std::to_chars(digits, digits + sizeof digits, INTEGER_ELT(column, i)).ptr;
      csv.append(digits, end);
      return;
    }
    case REALSXP: {
      // Fifteen digits hide the noise of binary fractions: the sum of 0.1 and 0.2 is written 0.3,
      // where 17 digits would show 0.30000000000000004.
      const int length = std::snprintf(digits, sizeof digits, "%.15g", REAL_ELT(column, i));
      csv.append(digits, static_cast<std::size_t>(length));
      return;
    }
    default:
      // An id may hold a comma or a quote, so it is quoted and turned into UTF-8; a time's text
      // goes in as it stands. The column must be a character vector here, since STRING_ELT accepts
      // no other type.
      if (quoted) bridge::appendQuoted(csv, Rf_translateCharUTF8(STRING_ELT(column, i)));
      else csv += CHAR(STRING_ELT(column, i));
      return;
  }
}

// The columns as the CSV text the import reads, R's values written straight into it.
bridge::LongTable longTable(const Rcpp::List& columns, const std::string& scratchPath) {
  bridge::LongTable table;
  Rcpp::List idList = columns["ids"];
  // The order must be subject, condition, task, to match the header line written below.
  const std::array<SEXP, 3> ids{idList[0], idList[1], idList[2]};
  SEXP times = columns["times"];
  // The times set the number of rows, and the id columns are read by the same index, so each must
  // be at least as long.
  const R_xlen_t rows = XLENGTH(times);
  table.csv = "subject,condition,task,time\n";
  // An estimate that spares repeated growth: 1000 rows reserve 24032 bytes, with 32 covering the
  // 28 of the header. Longer ids still fit, as the string grows when needed.
  table.csv.reserve(static_cast<std::size_t>(rows) * 24 + 32);
  for (R_xlen_t i = 0; i < rows; ++i) {
    for (SEXP id : ids) {
      appendValue(table.csv, id, i, true);
      table.csv += ',';
    }
    appendValue(table.csv, times, i, false);
    table.csv += '\n';
  }
  table.unit = Rcpp::as<std::string>(columns["unit"]);
  std::vector<std::string> names = texts(columns["names"]);
  // Takes at most four names, for the three ids and the time; with fewer, the remaining entries
  // stay as they were constructed.
  for (std::size_t k = 0; k < 4 && k < names.size(); ++k) table.columnNames[k] = names[k];
  table.scratchPath = scratchPath;
  table.frame = Rcpp::as<bool>(columns["frame"]);
  return table;
}

// Each text is marked as UTF-8, so R shows accented letters correctly whatever the session's
// locale is.
Rcpp::CharacterVector characters(const std::vector<std::string>& values) {
  Rcpp::CharacterVector result(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) result[static_cast<R_xlen_t>(i)] = Rcpp::String(values[i], CE_UTF8);
  return result;
}

// With an interrupt pending, the call inside jumps away and does not return, so this must be run
// through R_ToplevelExec, whose signature it has.
void checkInterrupt(void*) { R_CheckUserInterrupt(); }

// True when the user asked R to stop (Ctrl-C); R_ToplevelExec keeps R's jump from leaving here.
bool interruptPending() { return R_ToplevelExec(checkInterrupt, nullptr) == FALSE; }

// Read as a double because a plain number in R is one; 10 and 10L are both accepted, and a
// fraction is cut off, 2.9 to 2.
int whole(const Rcpp::List& options, const char* name, int otherwise) {
  if (!options.containsElementNamed(name)) return otherwise;
  return static_cast<int>(Rcpp::as<double>(options[name]));
}

// An absent switch counts as off.
bool flag(const Rcpp::List& options, const char* name) {
  return options.containsElementNamed(name) && Rcpp::as<bool>(options[name]);
}

}  // namespace

// [[Rcpp::export]]
int engine_clock_seed() { return bridge::clockSeed(); }

// [[Rcpp::export]]
Rcpp::List engine_run(const std::string& procedure, const Rcpp::List& input, const Rcpp::List& options,
                      const std::string& scratchPath, const std::string& temporaryDirectory) {
  bridge::Request request;
  // A name that matches neither of the first two runs Parameters without an error, so the name has
  // to be checked before this call.
  request.procedure = procedure == "lag-correlations"      ? bridge::Procedure::LagCorrelations
                      : procedure == "approximate-entropy" ? bridge::Procedure::ApproximateEntropy
                                                           : bridge::Procedure::Parameters;
  // Declared outside the branch because the request points at it during the run, and because its
  // warnings are returned at the end; for a path they are empty.
  bridge::SeriesTable table;
  if (input.containsElementNamed("path")) {
    request.path = Rcpp::as<std::string>(input["path"]);
  } else {
    table = bridge::importTable(longTable(input["columns"], scratchPath), /*forRun=*/true);
    // This list has no status, so the R code must look for import_errors before it reads anything
    // else.
    if (!table.errors.empty()) {
      return Rcpp::List::create(Rcpp::Named("import_errors") = characters(table.errors),
                                Rcpp::Named("import_warnings") = characters(table.warnings));
    }
    request.series = &table;
  }
  request.seed = whole(options, "seed", 0);
  request.seedFromClock = flag(options, "seed_from_clock");
  request.replications = whole(options, "replications", 1000);
  request.maxLag = whole(options, "max_lag", 10);
  request.lagValuesAsGiven = flag(options, "lag_values_as_given");
  request.lagInDouble = flag(options, "lag_in_double");
  request.firstLength = whole(options, "first_length", 1);
  request.lastLength = whole(options, "last_length", 2);
  request.tolerance = options.containsElementNamed("tolerance") ? Rcpp::as<double>(options["tolerance"]) : 0.2;
  request.maxTimes = whole(options, "max_times", 0);
  request.maxBins = whole(options, "max_bins", 0);
  request.mergeThreshold = whole(options, "merge_threshold", 100);
  request.surrogates = whole(options, "surrogates", 0);
  request.keepGoing = flag(options, "keep_going");
  request.threads = whole(options, "threads", 0);
  request.details = flag(options, "details");
  request.temporaryDirectory = temporaryDirectory;
  request.keepTemporary = flag(options, "keep_temporary");
  // An element that is present but NULL is treated like an absent one, as Rcpp cannot turn NULL
  // into a string.
  if (options.containsElementNamed("report") && !Rf_isNull(options["report"])) {
    request.reportPath = Rcpp::as<std::string>(options["report"]);
  }
  if (options.containsElementNamed("ids") && !Rf_isNull(options["ids"])) request.idsPath = Rcpp::as<std::string>(options["ids"]);
  request.layout = whole(options, "layout", 0);
  if (options.containsElementNamed("sections")) {
    Rcpp::LogicalVector chosen = options["sections"];
    // Comparing with TRUE makes a missing value count as off; as a plain condition it would count
    // as on. Elements past the ninth are ignored.
    for (R_xlen_t i = 0; i < chosen.size() && i < 9; ++i) request.sections[static_cast<std::size_t>(i)] = chosen[i] == TRUE;
  }

  // The poll is called back on this thread, which is R's, while the engine works on its own.
  const bridge::Outcome outcome = bridge::run(request, interruptPending);
  // Thrown after run() has returned, so the worker has ended and the C++ objects are unwound
  // before Rcpp passes the interrupt on to R.
  if (outcome.interrupted) throw Rcpp::internal::InterruptedException();
  return Rcpp::List::create(
      Rcpp::Named("status") = outcome.status, Rcpp::Named("headline") = Rcpp::String(outcome.headline, CE_UTF8),
      Rcpp::Named("notes") = characters(outcome.notes), Rcpp::Named("csv") = Rcpp::String(outcome.csv, CE_UTF8),
      Rcpp::Named("details") = Rcpp::String(outcome.details, CE_UTF8),
      Rcpp::Named("import_warnings") = characters(table.warnings));
}

// [[Rcpp::export]]
Rcpp::List engine_read(const std::string& path) {
  // The series are flattened into one row per time. A read that failed still gives the rows before
  // the bad record, together with its status and error.
  const bridge::IntervalFile file = bridge::readIntervalFile(path);
  std::size_t rows = 0;
  // The rows are counted first so that the R vectors can be allocated once at their final length;
  // a series without times adds none.
  for (const auto& times : file.times) rows += times.size();
  Rcpp::IntegerVector subject(rows), condition(rows), task(rows);
  // A double holds each 32-bit integer exactly, so no time changes on the way.
  Rcpp::NumericVector time(rows);
  R_xlen_t row = 0;
  for (std::size_t i = 0; i < file.times.size(); ++i) {
    for (std::int32_t t : file.times[i]) {
      subject[row] = file.ids[i][0];
      condition[row] = file.ids[i][1];
      task[row] = file.ids[i][2];
      time[row] = t;
      ++row;
    }
  }
  // R's NA is the lowest 32-bit integer, itself a time a file may hold: integers only without it.
  const bool lowest = std::find(time.begin(), time.end(), static_cast<double>(NA_INTEGER)) != time.end();
  return Rcpp::List::create(Rcpp::Named("status") = file.status, Rcpp::Named("error") = file.error,
                            Rcpp::Named("subject") = subject, Rcpp::Named("condition") = condition,
                            Rcpp::Named("task") = task,
                            Rcpp::Named("time") = lowest ? SEXP(time) : SEXP(Rcpp::IntegerVector(time)));
}

// [[Rcpp::export]]
Rcpp::List engine_write(const Rcpp::List& columns, const std::string& path, const std::string& scratchPath) {
  // The same import as for a run, told that none follows. If it finds errors, no file is written
  // and the error text stays empty, so the caller must look at both.
  const bridge::SeriesTable table = bridge::importTable(longTable(columns, scratchPath), /*forRun=*/false);
  std::string error;
  if (table.errors.empty()) error = bridge::writeIntervalFile(table, path);
  return Rcpp::List::create(Rcpp::Named("import_errors") = characters(table.errors),
                            Rcpp::Named("import_warnings") = characters(table.warnings),
                            Rcpp::Named("error") = error);
}
