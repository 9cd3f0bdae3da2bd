// SeriesDiagnostic: why a series stopped the run, was left out, or earned a warning, and where:
// the series, its labels when read, the input line and field, the text found there and the limit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The causes a note can name; the shell words each one.
enum class SeriesProblem {
  None,
  ByteOrderMark,         // the file starts with a UTF-8 byte-order mark
  HeaderNotNumber,       // a header field is not a whole number (text: the field)
  HeaderOutOfRange,      // a header field is a number outside -32768..32767
  HeaderCut,             // the input ends inside the header
  CountNegative,         // the count of times is negative (value)
  TimeNotWhole,          // a time is written with a fraction or an exponent (text)
  TimeNotNumber,         // a time is not a number (text)
  TimeOutOfRange,        // a time is outside the signed 32-bit range (text)
  TimesMissing,          // the input ends after value of the count's limit times
  TooManyTimes,          // the count (value) is above this procedure's limit
  TooFewTimes,           // fewer than three times: fewer than two base intervals (value: times)
  NoSpan,                // the last time is not after the first
  TooManyBins,           // the span (value) needs the bin limit (limit) or more at a searched width
  TooFewBins,            // the chosen width gives fewer than 11 bins (value) for the statistics
  WidthOutOfRange,       // the chosen width (value) does not fit the binary-series file
  TooShortForLength,     // too few base intervals (value) for embedding length (limit)
  TemplateUnmatched,     // a template matched nothing at embedding length (limit)
  ReadFailure,           // the file could not be read
  WriteFailure,          // the report could not be written
  DecreasingTime,        // warning: a time (value) below the one before it (limit)
  MostlyMerged,          // warning: value of its limit intervals are shorter than the merge threshold
                         // (threshold) and merge into the one before
  FloatPrecision,        // warning: the 32-bit r at lag (value) is off its double value; limit more lags
  RequestOutOfRange,     // a request's field (text) holds a value (measured) outside value to limit
};

struct SeriesDiagnostic {
  SeriesProblem problem = SeriesProblem::None;
  long long ordinal = 0;      // the series' place in the input, from 1; 0 when none was begun
  bool labelsRead = false;    // subject, condition and task hold the series' labels
  std::int16_t subject = 0;
  std::int16_t condition = 0;
  std::int16_t task = 0;
  long long seriesLine = 0;   // the line its header starts on
  long long line = 0;         // the line of the field concerned; 0 when no single field is
  int field = 0;              // the field's place on that line, from 1
  std::string text;           // the field's text, when it matters
  long long value = 0;
  long long limit = 0;
  long long threshold = 0;    // MostlyMerged: the merge threshold
  double measured = 0.0;      // FloatPrecision: the 32-bit value
  double exact = 0.0;         // FloatPrecision: the value in double
  bool warning = false;       // true: the series was still analysed
  // The limits the series breaks, each as the smallest value of its option that lifts it (0: it
  // does not break that limit), beside the value in force: --max-times, and --max-bins of the
  // bin-width search. Any problem may carry them; they are what a note names as admitting it.
  long long neededTimes = 0;
  long long timesLimit = 0;
  long long neededBins = 0;
  long long binsLimit = 0;
};

// What the start of an input that failed to read looks like, when it looks like a table rather
// than an interval data file: a byte-order mark, a header row, a delimiter between its fields,
// numbers with decimals. The shell turns it into the advice to import the table first.
struct InputLook {
  bool examined = false;
  bool byteOrderMark = false;
  bool headerRow = false;            // the first line names its fields
  char delimiter = 0;                // ',', ';' or '\t' between the fields of every line; ' ' between
                                     // the fields of a header row; 0 none of these
  bool decimals = false;             // some number holds a decimal point
  std::vector<std::string> headerNames;  // the header row's fields, when there is one

  // Tabs and blanks separate the numbers of an interval data file too: alone they are no sign.
  bool looksLikeTable() const {
    return byteOrderMark || headerRow || delimiter == ',' || delimiter == ';' || decimals;
  }
};

// Whether limits alone keep the series out, so that the values the note names admit it.
inline bool admittedByLimits(const SeriesDiagnostic& note) {
  return (note.problem == SeriesProblem::TooManyTimes || note.problem == SeriesProblem::TooManyBins) &&
         (note.neededTimes > 0 || note.neededBins > 0);
}

// What a run tells beside its StatusCode: the series read and left out, and the notes in order
// (warnings, each series left out, and the failure that stopped the run, if any).
struct RunDiagnostics {
  long long seriesRead = 0;       // series begun (headers read), the failing one included
  long long seriesLeftOut = 0;    // left out with keep-going
  // Of those, the series that limits alone left out, and the values of --max-times and
  // --max-bins that admit every one of them (0: none broke that limit).
  long long limitsLeftOut = 0;
  long long neededTimes = 0;
  long long neededBins = 0;
  std::vector<SeriesDiagnostic> notes;
  static constexpr std::size_t MaxNotes = 1000;  // further ones are counted, not kept
  long long notesDropped = 0;
  InputLook look;                 // examined at the first failure that a table would explain
};

// Keeps a note unless MaxNotes are kept already.
void addNote(RunDiagnostics& diagnostics, const SeriesDiagnostic& note);

// Counts a series left out (kept or not among the notes): its note, and the limits it breaks.
void countLeftOut(RunDiagnostics& diagnostics, const SeriesDiagnostic& note);
