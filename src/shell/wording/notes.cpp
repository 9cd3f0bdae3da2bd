/*
 * Words the diagnostics of a run as the sentences its user reads. A note is a place prefix joined
 * to a cause, and several causes are fragments ("spans 900 units") that only read right after the
 * prefix. describeNote joins the two and adds the limits broken beside another fault; runNotes
 * puts the notes one to a line and closes with counts. The functions keep no state between calls:
 * option spellings come down as an OptionNames argument, so a front changes its wording there.
 * tableNote and unnamedIdsNote build their advice separately, from their own arguments.
 */
#include "shell/wording/notes.h"

#include <cstdio>
#include <set>
#include <string>

namespace {

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// A correlation as the report prints it, with four decimals.
std::string fourDecimals(double value) {
  // A correlation takes at most seven characters here ("-0.1234") and the terminator; snprintf
  // would cut a longer value short instead of writing past the buffer.
  char text[32];
  (void)std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

// "subject 3", or with the study's ids "subject 'P03'" (the number where the table has no id).
std::string labelPart(const StudyIds* ids, int column, std::int16_t number) {
  std::string text = std::string(studyIdColumnName(column)) + " ";
  std::string id;
  // The null test must come first, since the next two read the table. When any of the three tests
  // fails, the plain number is printed unquoted, so the quotes tell the reader that an id of the
  // study is meant.
  if (ids != nullptr && ids->numbered[static_cast<std::size_t>(column)] && findStudyId(*ids, column, number, id)) {
    return text + quoted(id);
  }
  return text + std::to_string(number);
}

// "series 14 (subject 3, condition 1, task 2), line 14, field 5: " and its shorter forms.
std::string place(const SeriesDiagnostic& note, const StudyIds* ids) {
  std::string text;
  // The labels are named only once they were read: a fault inside the header numbers gives "series
  // 14, " alone, and a note with ordinal 0 names no series at all.
  if (note.ordinal > 0 && note.labelsRead) {
    text = "series " + std::to_string(note.ordinal) + " (" + labelPart(ids, 0, note.subject) + ", " +
           labelPart(ids, 1, note.condition) + ", " + labelPart(ids, 2, note.task) + "), ";
  } else if (note.ordinal > 0) {
    text = "series " + std::to_string(note.ordinal) + ", ";
  }
  // The line of the fault is preferred, with seriesLine as the fallback. A field is named only
  // beside note.line, because it would mean nothing next to the fallback line.
  const long long line = note.line > 0 ? note.line : note.seriesLine;
  if (line > 0) {
    text += "line " + std::to_string(line);
    if (note.line > 0 && note.field > 0) text += ", field " + std::to_string(note.field);
  } else if (!text.empty()) {
    // With no line to follow, the ", " that ended the series part is cut off again: "series 2, "
    // becomes "series 2", ready for the colon.
    text.resize(text.size() - 2);
  }
  // An empty place stays empty, so that a note about the whole input starts straight with its
  // cause and not with a stray colon.
  return text.empty() ? text : text + ": ";
}

// "--max-times 712 --max-bins 74400": the options that admit a series, or a run's series.
std::string admittingOptions(long long times, long long bins, const OptionNames& names) {
  std::string text;
  // A value of 0 or less leaves its option out. betweenOptions is written only when both options
  // stand, so a single option has no separator before or after it.
  if (times > 0) text = names.maxTimes + names.beforeValue + std::to_string(times);
  if (bins > 0) text += (text.empty() ? "" : names.betweenOptions) + names.maxBins + names.beforeValue + std::to_string(bins);
  return text;
}

std::string timesOverLimit(const SeriesDiagnostic& note) {
  return "it has " + std::to_string(note.neededTimes) + " times, over this procedure's limit of " +
         std::to_string(note.timesLimit);
}

// The search stops at a width that needs the limit or more, so it needs one bin less than the
// value that admits it.
std::string binsOverLimit(const SeriesDiagnostic& note) {
  // With neededBins 74400 this names a width of 74399, while admittingOptions prints 74400 itself;
  // the two numbers differ by one on purpose.
  return "its bin-width search needs a width of " + std::to_string(note.neededBins - 1) +
         " bins and stops at widths of " + std::to_string(note.binsLimit) + " bins or more";
}

// "; --max-times 712 --max-bins 74400 admit it"
std::string admitsIt(const SeriesDiagnostic& note, const OptionNames& names) {
  // The verb follows the number of options named: two "admit it", one "admits it".
  const bool both = note.neededTimes > 0 && note.neededBins > 0;
  return "; " + admittingOptions(note.neededTimes, note.neededBins, names) + (both ? " admit it" : " admits it");
}

// The same fields carry different things from case to case: limit is a count of times for
// TimesMissing, an embedding length for TooShortForLength and a time for DecreasingTime. Code that
// fills a diagnostic and the case that words it must therefore change together. The switch has no
// default, and a value outside the listed ones reaches the return after it.
std::string cause(const SeriesDiagnostic& note, const OptionNames& names) {
  switch (note.problem) {
    case SeriesProblem::None: return "no problem";
    case SeriesProblem::ByteOrderMark:
      return "the file starts with a UTF-8 byte-order mark; save it as plain text without one";
    case SeriesProblem::HeaderNotNumber:
      if (note.line == 1 && note.field <= 4 && note.text.find_first_of("0123456789") == std::string::npos) {
        return quoted(note.text) + " is not a number (a header row?)";
      }
      return quoted(note.text) +
             " is not a whole number (a series starts with four: subject, condition, task and count; "
             "kestrum-cli import numbers text ids)";
    case SeriesProblem::HeaderOutOfRange:
      return quoted(note.text) + " is outside -32768 to 32767, the range of subject, condition, task and count";
    case SeriesProblem::HeaderCut:
      return "the file ends after " + std::to_string(note.value) + " of the 4 numbers that start a series";
    case SeriesProblem::CountNegative:
      return "the count of times is " + std::to_string(note.value) + ", below 0";
    case SeriesProblem::TimeNotWhole:
      return quoted(note.text) + " is not a whole number (times are whole units, such as milliseconds)";
    case SeriesProblem::TimeNotNumber: return quoted(note.text) + " is not a number";
    case SeriesProblem::TimeOutOfRange:
      return quoted(note.text) + " is outside -2147483648 to 2147483647, the range of a time";
    case SeriesProblem::TimesMissing:
      return "the file ends after " + std::to_string(note.value) + " of its " + std::to_string(note.limit) + " times";
    case SeriesProblem::TooManyTimes:
      // Without a needed count no admitting value can be given, so the text names the first time
      // too many and the bare option: a limit of 1000 gives "its 1001st time".
      if (note.neededTimes <= 0) {
        return "its " + ordinalWord(note.limit + 1) + " time is over this procedure's limit of " +
               std::to_string(note.limit) + " times (" + names.maxTimes + ")";
      }
      // A series can break both limits at once. Both are then explained in one sentence, and
      // admitsIt names the two options together, so the user need not raise one only to meet the
      // other.
      return timesOverLimit(note) + (note.neededBins > 0 ? ", and " + binsOverLimit(note) : "") + admitsIt(note, names);
    case SeriesProblem::TooFewTimes:
      // With three times or more, merging made the base intervals few.
      if (note.value >= 3 && note.threshold > 0) {
        return "it has fewer than two base intervals (" + std::to_string(note.value) +
               " times, whose intervals shorter than the merge threshold of " + std::to_string(note.threshold) +
               " merge into the one before); the bin-width search needs at least two";
      }
      // Fewer than three times hold at most one interval even before merging, and a threshold of 0
      // or less is not worth naming, so merging is not given as the cause here.
      return "it has fewer than two base intervals (" + std::to_string(note.value) +
             " times); the bin-width search needs at least two";
    case SeriesProblem::NoSpan: return "its last time is not after its first, so it spans no bins";
    case SeriesProblem::TooManyBins:
      // As with the times, a needed value of 0 or less means that no admitting number is known,
      // and only the option's name is given.
      if (note.neededBins <= 0) {
        return "spans " + std::to_string(note.value) + " units; the bin-width search needs " +
               std::to_string(note.limit) + " bins or more (" + names.maxBins + ")";
      }
      return "spans " + std::to_string(note.value) + " units, and " + binsOverLimit(note) + admitsIt(note, names);
    case SeriesProblem::TooFewBins:
      return "its binary series has " + std::to_string(note.value) + " bins; the statistics need at least " +
             std::to_string(note.limit);
    case SeriesProblem::WidthOutOfRange:
      return "its bin width " + std::to_string(note.value) + " is beyond the 32-bit range of the binary-series file";
    case SeriesProblem::TooShortForLength:
      // The least number of base intervals is the length plus two: embedding length 3 asks for at
      // least 5.
      return "its " + std::to_string(note.value) + " base intervals are too few for embedding length " +
             std::to_string(note.limit) + " (it needs at least " + std::to_string(note.limit + 2) + ")";
    case SeriesProblem::TemplateUnmatched:
      return "a template of embedding length " + std::to_string(note.limit) +
             " matched nothing (is the tolerance negative?)";
    case SeriesProblem::ReadFailure: return "the file could not be read";
    case SeriesProblem::WriteFailure: return "the report could not be written";
    case SeriesProblem::MostlyMerged: {
      // The share is worked out in floating point to keep its decimal: 7 of 8 intervals print as
      // 87.5 %.
      char share[32];
      (void)std::snprintf(share, sizeof share, "%.1f",
                          100.0 * static_cast<double>(note.value) / static_cast<double>(note.limit));
      return "warning: " + std::to_string(note.value) + " of its " + std::to_string(note.limit) + " intervals (" +
             share + " %) are shorter than the merge threshold of " + std::to_string(note.threshold) +
             " and merge into the one before; if its times are in seconds, convert them with " +
             (names.importTable.empty() ? std::string("kestrum-cli import --time-unit s")
                                        : names.importTable + " (times in s)") +
             ", or else choose " + names.mergeThreshold;
    }
    case SeriesProblem::DecreasingTime:
      return "warning: its time " + std::to_string(note.value) + " is below the time before it, " +
             std::to_string(note.limit) + " (times that decrease are used as they are)";
    case SeriesProblem::FloatPrecision:
      // measured holds the 32-bit result and exact the double one, both at the lag in value. limit
      // counts the further lags that differ, and at 0 the bracket about them is left out.
      return "warning: in 32-bit floats r at lag " + std::to_string(note.value) + " is " + fourDecimals(note.measured) +
             ", in double " + fourDecimals(note.exact) +
             (note.limit > 0 ? " (" + std::to_string(note.limit) + " more lags differ by over 0.01)" : "") +
             "; the float sums cancel for so regular a series: " + names.doublePrecision + " tests it in double";
    case SeriesProblem::RequestOutOfRange: {
      // The request is a double and is printed with %g, so 0.5 appears as "0.5" without trailing
      // zeros; the bounds are whole numbers.
      char given[32];
      (void)std::snprintf(given, sizeof given, "%g", note.measured);
      return "the request's " + note.text + " is " + given + ", outside " + std::to_string(note.value) + " to " +
             std::to_string(note.limit);
    }
  }
  return "unknown problem";
}

}  // namespace

std::string ordinalWord(long long number) {
  const long long lastTwo = number % 100;
  const long long last = number % 10;
  const char* suffix = "th";
  // 11, 12 and 13 keep "th" although they end in 1, 2 and 3, so the last two digits decide first:
  // 111 gives "111th" but 121 gives "121st". A negative number has negative remainders and also
  // keeps "th".
  if (lastTwo < 11 || lastTwo > 13) {
    if (last == 1) suffix = "st";
    if (last == 2) suffix = "nd";
    if (last == 3) suffix = "rd";
  }
  return std::to_string(number) + suffix;
}

std::string describeNote(const SeriesDiagnostic& note, const OptionNames& names, const StudyIds* ids) {
  std::string text = place(note, ids) + cause(note, names);
  // A series that breaks limits and would fail otherwise too: the limits are named after the fault.
  if (!admittedByLimits(note) && (note.neededTimes > 0 || note.neededBins > 0)) {
    std::string limits;
    if (note.neededTimes > 0) limits = timesOverLimit(note);
    if (note.neededBins > 0) limits += (limits.empty() ? "" : ", and ") + binsOverLimit(note);
    // The options stand in brackets without "admits it", since raising the limits would not be
    // enough for a series that has another fault.
    text += "; besides, " + limits + " (" + admittingOptions(note.neededTimes, note.neededBins, names) + ")";
  }
  return text;
}

std::string runNotes(const RunDiagnostics& diagnostics, bool keepGoing, const OptionNames& names) {
  // The choice keeps its other defaults: completed is false, so an input without series is not
  // remarked on, quiet is false, so every warning is shown, and ids is null, so labels are
  // numbers.
  NoteChoice choice;
  choice.keepGoing = keepGoing;
  return runNotes(diagnostics, choice, names);
}

namespace {

// A byte-order mark before a header row or a delimited line is a spreadsheet's CSV export: the
// table's advice follows, and saving without the mark would not help.
std::string noteInRun(const SeriesDiagnostic& note, const InputLook& look, const OptionNames& names,
                      const StudyIds* ids) {
  // Tabs and blanks alone do not count as a table, because an interval data file may separate its
  // numbers by them.
  const bool table = look.headerRow || look.delimiter == ',' || look.delimiter == ';';
  if (note.problem == SeriesProblem::ByteOrderMark && table) {
    return place(note, ids) + "the file starts with a UTF-8 byte-order mark, as a spreadsheet's CSV export does";
  }
  return describeNote(note, names, ids);
}

}  // namespace

std::string runNotes(const RunDiagnostics& diagnostics, const NoteChoice& choice, const OptionNames& names) {
  const bool keepGoing = choice.keepGoing;
  // Gathered in a pass of its own, because a warning can stand before the note that says its
  // series failed, and the quiet filter below has to know that already.
  std::set<long long> failed;  // the series that a note says failed
  for (const SeriesDiagnostic& note : diagnostics.notes) {
    if (!note.warning) failed.insert(note.ordinal);
  }
  std::string text;
  for (const SeriesDiagnostic& note : diagnostics.notes) {
    // In a quiet message a warning on series 5 appears only if another note reports series 5 as
    // failed; failures themselves are never filtered.
    if (choice.quiet && note.warning && failed.count(note.ordinal) == 0) continue;
    if (!text.empty()) text += "\n";
    text += noteInRun(note, diagnostics.look, names, choice.ids);
  }
  // The line break goes before each added line, and only after earlier text, so the result neither
  // starts nor ends with an empty line.
  auto line = [&](const std::string& more) {
    if (!text.empty()) text += "\n";
    text += more;
  };
  if (diagnostics.notesDropped > 0) line(std::to_string(diagnostics.notesDropped) + " further notes not shown");
  // Only a completed run can say this: one that stopped early may have read no series for other
  // reasons.
  const bool noSeries = choice.completed && diagnostics.seriesRead == 0;
  if (noSeries && !choice.quiet) line("the input holds no series");
  // A completed run over an empty input also gets its count, "0 of 0 series left out", unless the
  // message is quiet. Without keepGoing there is no closing count.
  if (keepGoing && (diagnostics.seriesLeftOut > 0 || (noSeries && !choice.quiet))) {
    std::string closing =
        std::to_string(diagnostics.seriesLeftOut) + " of " + std::to_string(diagnostics.seriesRead) + " series left out";
    // Raising limits helps only the series that limits alone left out. With 5 left out and 2 of
    // them for limits, the text says "the 2 that limits alone left out"; "all of them" needs the
    // two counts to be equal.
    if (diagnostics.limitsLeftOut > 0) {
      const bool both = diagnostics.neededTimes > 0 && diagnostics.neededBins > 0;
      closing += "; " + admittingOptions(diagnostics.neededTimes, diagnostics.neededBins, names) + (both ? " admit " : " admits ") +
                 (diagnostics.limitsLeftOut == diagnostics.seriesLeftOut ? "all of them"
                                                                          : "the " + std::to_string(diagnostics.limitsLeftOut) +
                                                                                " that limits alone left out");
    }
    line(closing);
  }
  return text;
}

std::string unnamedIdsNote(const UnnamedIds& unnamed, const std::string& idsPath) {
  if (unnamed.series == 0) return {};
  std::string text = "warning: '" + idsPath + "' gives no id to " + studyIdColumnName(unnamed.column) + " " +
                     std::to_string(unnamed.number) + " of series " + std::to_string(unnamed.ordinal);
  // The first series is named in full and the others are only counted, so 4 series give "3 more
  // series".
  if (unnamed.series > 1) {
    text += " nor to a label of " + std::to_string(unnamed.series - 1) + " more series";
  }
  return text + "; such an id is NA in the CSV, and the number stands in the labels";
}

std::string tableNote(const InputLook& look, const std::string& inputPath, const OptionNames& names) {
  if (!look.looksLikeTable()) return {};
  std::string signs;
  auto sign = [&signs](const char* what) { signs += (signs.empty() ? "" : ", ") + std::string(what); };
  if (look.byteOrderMark) sign("a byte-order mark");
  if (look.headerRow) sign("a header row");
  if (look.delimiter == ',') sign("commas");
  if (look.delimiter == ';') sign("semicolons");
  // A tab becomes a sign only beside a header row, as plain interval data may use tabs too. A
  // blank delimiter is never listed as a sign, though with a header row it still adds its option
  // below.
  if (look.delimiter == '\t' && look.headerRow) sign("tabs");
  if (look.decimals) sign("decimals");
  std::string options;
  // Each option starts with its own blank, so any selection can be appended straight after the
  // command. Commas add no option.
  if (look.delimiter == ';') options += " --delimiter ';'";
  if (look.delimiter == '\t' && look.headerRow) options += " --delimiter tab";
  if (look.delimiter == ' ' && look.headerRow) options += " --delimiter ' '";
  if (look.decimals) options += " --time-unit s";
  if (look.headerRow) {
    std::string missing;
    for (const char* key : {"subject", "condition", "task", "time"}) {
      bool named = false;
      // Names are compared exactly, so "Subject" does not count as "subject". A header of id and
      // time gives "--columns subject=NAME,condition=NAME,task=NAME", with NAME left for the user
      // to fill in.
      for (const std::string& name : look.headerNames) named = named || name == key;
      if (!named) missing += (missing.empty() ? "" : ",") + std::string(key) + "=NAME";
    }
    if (!missing.empty()) options += " --columns " + missing;
  }
  // The interval file beside the table: its name with .txt, or -intervals.txt where that is the table.
  std::string csv = "CSV";
  // Standard input has no name to derive a file from, so the placeholders CSV and OUTPUT stay in
  // the command.
  std::string written = "OUTPUT";
  if (inputPath != "/dev/stdin") {
    csv = inputPath;
    const std::size_t slash = inputPath.rfind('/');
    const std::size_t dot = inputPath.rfind('.');
    // The dot must belong to the file's name and not to a folder: "data/a.csv" has the stem
    // "data/a", but "runs.v2/a" is kept whole, since its dot lies before the slash.
    const std::string stem =
        dot != std::string::npos && (slash == std::string::npos || dot > slash + 1) ? inputPath.substr(0, dot) : inputPath;
    // "a.csv" leads to "a.txt". For "a.txt" that would be the table itself, so "a-intervals.txt"
    // is suggested and the command does not write over its own input.
    written = stem + ".txt" == inputPath ? stem + "-intervals.txt" : stem + ".txt";
  }
  // A front's own wording replaces the whole command, and the options and file names worked out
  // above are then not used.
  const std::string import =
      names.importTable.empty() ? "kestrum-cli import" + options + " '" + csv + "' '" + written + "'" : names.importTable;
  std::string text = "it looks like a table (" + signs + "): " + import +
                     " turns a long table (a header row, then a row per response with its subject, condition, "
                     "task and time) into an interval data file";
  // Without a header row the input may be interval data with the wrong separators and not a long
  // table, so that remedy is given as well.
  if (!look.headerRow && (look.delimiter == ',' || look.delimiter == ';')) {
    text += std::string("; an interval data file separates its numbers by blanks, not ") +
            (look.delimiter == ',' ? "commas" : "semicolons");
  }
  return text;
}
