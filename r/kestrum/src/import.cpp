// The import's side of the package: a long table in memory read by the import's own rules
// (through a scratch CSV file), and the interval file it writes. No R header is included here.
#include "kestrum-bridge.h"

#include <cstdio>
#include <fstream>

#include "importer/imported_files.h"
#include "importer/long_table.h"

namespace bridge {

namespace {

// Any other spelling, "MS" included, returns false and leaves unit as it was, so importTable can
// refuse the table before it writes a file.
bool unitOf(const std::string& name, TimeUnit& unit) {
  if (name == "s") unit = TimeUnit::Seconds;
  else if (name == "ms") unit = TimeUnit::Milliseconds;
  else if (name == "us") unit = TimeUnit::Microseconds;
  else return false;
  return true;
}

// A refused row of the table, or a warning about its times, in the words of an R user: the
// data frame's row (the scratch file's line less its header) and the column's own name.
std::string importNoteText(const ImportNote& note, const LongTable& table) {
  const std::string row = "row " + std::to_string(note.line - 1);
  // The key indexes the four column names and is looked up before the cause is known. It must
  // therefore be 0 to 3 in every note, even one about a whole series whose text leaves the column
  // out.
  const std::string column = "column '" + table.columnNames[static_cast<std::size_t>(note.key)] + "'";
  // The example unit is offered just when the table was read as ms: seconds such as 0.512 taken
  // for ms lose nearly all their detail in rounding.
  const std::string unitAdvice = "if they are not in " + table.unit + ", give their unit with `unit =`" +
                                 (table.unit == "ms" ? " (unit = \"s\")" : "");
  switch (note.cause) {
    case ImportCause::IdEmpty:
      return row + ", " + column + ": the id is empty";
    case ImportCause::IdOutOfRange:
      return row + ", " + column + ": the id " + note.value +
             " is a whole number outside -32768 to 32767 (text ids are numbered instead)";
    case ImportCause::IdsExhausted:
      return row + ", " + column + ": the id '" + note.value + "' is one more than the " +
             std::to_string(note.limit) + " different ids a column may hold";
    case ImportCause::TimeEmpty:
      return row + ", " + column + ": the time is empty";
    case ImportCause::TimeNotNumber:
      return row + ", " + column + ": the time '" + note.value + "' is not a number";
    case ImportCause::TimeOutOfRange:
      return row + ", " + column + ": the time " + note.value + " lies beyond the 32-bit range in whole ms";
    case ImportCause::SeriesTooLong:
      return row + ": the series (" + table.columnNames[0] + " '" + note.seriesIds[0] + "', " + table.columnNames[1] +
             " '" + note.seriesIds[1] + "', " + table.columnNames[2] + " '" + note.seriesIds[2] +
             "') has more than " + std::to_string(note.limit) + " times";
    case ImportCause::RoundingMovesTimes:
      // Here limit is the number of times looked at, not a cap as in the causes above: count 12
      // and limit 400 read as "12 of 400 times".
      return column + ": warning: rounding to whole ms moves " + std::to_string(note.count) + " of " +
             std::to_string(note.limit) + " times by more than a tenth of a ms; " + unitAdvice;
    case ImportCause::RoundingJoinsTimes:
      return row + ", " + column + ": warning: rounding to whole ms makes " + std::to_string(note.count) +
             (note.count == 1 ? " pair" : " pairs") +
             " of different successive times in a series equal (the first pair ends on this row); " + unitAdvice;
    case ImportCause::TimesGoBack:
      return row + ": warning: the times of the series (" + table.columnNames[0] + " '" + note.seriesIds[0] + "', " +
             table.columnNames[1] + " '" + note.seriesIds[1] + "', " + table.columnNames[2] + " '" + note.seriesIds[2] +
             "') go back on this row, from " + std::to_string(note.timeBefore) + " to " + std::to_string(note.timeAfter) +
             " ms" + (note.count == 1 ? " (once in the series)" : " (" + std::to_string(note.count) + " times in the series)") +
             "; two sessions or a clock reset? A column that tells them apart can be made part of the key";
    // A cause without wording of its own still gives a non-empty text, so the refusal reaches the
    // user with its row and column.
    default:
      return row + ", " + column + ": the row cannot be read";
  }
}

}  // namespace

// Inside the quotes a comma or line break needs no escape, so the quote is the one character
// treated specially: a"b becomes "a""b". The text must not be null and ends at its first zero
// byte; an empty text gives "".
void appendQuoted(std::string& csv, const char* text) {
  csv += '"';
  for (const char* c = text; *c != 0; ++c) {
    if (*c == '"') csv += '"';
    csv += *c;
  }
  csv += '"';
}

// Writes the CSV to the scratch path, lets importLongTable read it back, and words its notes. A
// failure is reported through errors with no series filled in; warnings can stand beside either
// outcome. Each path that has opened the scratch file also removes it.
SeriesTable importTable(const LongTable& table, bool forRun) {
  SeriesTable imported;
  ImportSettings settings;
  if (!unitOf(table.unit, settings.timeUnit)) {
    imported.errors.push_back("unit '" + table.unit + "' is none of \"s\", \"ms\", \"us\"");
    return imported;
  }
  const std::string& csv = table.csv;
  {
    // Binary mode keeps the line ends exactly as they stand in csv on every platform, and trunc
    // discards whatever an earlier file at this path held.
    std::ofstream scratch(table.scratchPath, std::ios::binary | std::ios::trunc);
    scratch.write(csv.data(), static_cast<std::streamsize>(csv.size()));
    // Closing comes before the test because buffered bytes may fail to reach the disk until they
    // are flushed. It also lets the import open a complete file.
    scratch.close();
    if (!scratch) {
      (void)std::remove(table.scratchPath.c_str());
      imported.errors.push_back("the scratch file '" + table.scratchPath + "' cannot be written");
      return imported;
    }
  }
  ImportedTable read;
  const StatusCode status = importLongTable(table.scratchPath, settings, read);
  (void)std::remove(table.scratchPath.c_str());
  // From here on the notes, not the status, decide whether the table was refused, so
  // importLongTable has to leave a note for every other refusal.
  if (status == StatusInputUnreadable) {
    imported.errors.push_back("the scratch file '" + table.scratchPath + "' cannot be read back");
    return imported;
  }
  for (const ImportNote& note : read.notes) imported.errors.push_back(importNoteText(note, table));
  for (const ImportNote& note : read.warnings) {
    // A run's own note names a time that goes back, with the series' place and labels.
    if (forRun && note.cause == ImportCause::TimesGoBack) continue;
    imported.warnings.push_back(importNoteText(note, table));
  }
  // One refused row is enough to withhold the whole table. The warnings were gathered first, so
  // the user sees them together with the errors.
  if (!imported.errors.empty()) return imported;
  imported.ids.reserve(read.series.size());
  imported.times.reserve(read.series.size());
  // Both vectors grow in the same step, so index i means the same series in ids and times. The
  // times are moved out, which leaves read.series spent.
  for (ImportedSeries& series : read.series) {
    imported.ids.push_back(series.ids);
    imported.times.push_back(std::move(series.times));
  }
  imported.idsGiven = table.frame;
  imported.numbered = read.numbered;
  imported.numberedIds = std::move(read.numberedIds);
  return imported;
}

// Copies the series into the import's own table type, since the argument is const. The length of
// ids governs, so times must hold at least as many entries. More than one file is written, which
// is why the message names failedPath rather than path.
std::string writeIntervalFile(const SeriesTable& series, const std::string& path) {
  ImportedTable table;
  table.series.resize(series.ids.size());
  for (std::size_t i = 0; i < series.ids.size(); ++i) {
    table.series[i].ids = series.ids[i];
    table.series[i].times = series.times[i];
  }
  table.numbered = series.numbered;
  table.numberedIds = series.numberedIds;
  std::string failedPath;
  if (writeImportedFiles(table, path, failedPath) == StatusSuccess) return {};
  return "Cannot open file '" + failedPath + "' for writing";
}

}  // namespace bridge
