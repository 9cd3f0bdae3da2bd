/*
 * Words an import note from its cause, its figures and the import's settings. describeImportNote
 * joins the place from importNotePlace with the sentence from importNoteCause, which picks the
 * wording by cause. Option names go through ImportOptionNames, whose function pointers may be
 * null; the helpers then fall back to flag text. The same ImportNote fields (value, count, limit)
 * carry different meanings from cause to cause, so each case must be read with its own cause in
 * mind.
 */
#include "shell/import_words.h"

#include "importer/long_table.h"

namespace {

std::string columnChoice(const ImportOptionNames& names, const std::string& key, const std::string& name) {
  return names.column != nullptr ? names.column(key, name) : "--columns " + key + "=" + name;
}

std::string unitChoice(const ImportOptionNames& names, const std::string& unit) {
  return names.timeUnitValue != nullptr ? names.timeUnitValue(unit) : names.timeUnit + " " + unit;
}

// What a rounding warning suggests: the unit the times may be in, and a finer unit to write.
std::string unitAdvice(const ImportSettings& settings, const ImportOptionNames& names, const char* finerGives) {
  // The next coarser unit is the likelier mistake to name: times read as us may be in ms, those
  // read as ms in s. For seconds there is none, and only the option itself is named.
  const char* coarser = settings.timeUnit == TimeUnit::Microseconds   ? "ms"
                        : settings.timeUnit == TimeUnit::Milliseconds ? "s"
                                                                      : nullptr;
  std::string text = std::string("; if they are not in ") + timeUnitName(settings.timeUnit) + ", give their unit with " +
                     (coarser != nullptr ? names.timeUnit + " (" + unitChoice(names, coarser) + ")" : names.timeUnit);
  // Microseconds are the finest unit, so no finer one can be advised; an empty toUnit means that
  // the front has no such choice to name.
  if (settings.toUnit != TimeUnit::Microseconds && !names.toUnit.empty()) {
    text += std::string(", or ") + finerGives + " with a finer " + names.toUnit;
  }
  return text;
}

}  // namespace

const char* timeUnitName(TimeUnit unit) {
  switch (unit) {
    case TimeUnit::Seconds: return "s";
    case TimeUnit::Milliseconds: return "ms";
    case TimeUnit::Microseconds: return "us";
  }
  // Reached only by a value outside the three enumerators; the switch has no default.
  return "";
}

std::string importNotePlace(const ImportNote& note) {
  // For RowsLeftOut the line is that of the first of possibly many rows, so the cause words it and
  // the place leaves it out.
  const bool ownLine = note.line > 0 && note.cause != ImportCause::RowsLeftOut;
  std::string text = ownLine ? "line " + std::to_string(note.line) : std::string{};
  // Without a line the text starts with "column"; with both, the two parts are joined by a comma.
  // A column of 0 is not named.
  if (note.column > 0) {
    text += (text.empty() ? "column " : ", column ") + std::to_string(note.column) + " ('" + note.columnName + "')";
  }
  return text;
}

std::string importNoteCause(const ImportNote& note, const ImportSettings& settings, const ImportOptionNames& names) {
  // Looked up before the switch, so note.key is converted for causes that never use the key as
  // well.
  const std::string key = columnKeyName(static_cast<ColumnKey>(note.key));
  // Appended without a space in between: the text brings its own leading space, and an empty one
  // adds nothing.
  const std::string skip = names.skipMissing;
  auto seriesNamed = [&note] {
    return "subject '" + note.seriesIds[0] + "', condition '" + note.seriesIds[1] + "', task '" + note.seriesIds[2] + "'";
  };
  switch (note.cause) {
    case ImportCause::NoHeader: return "the file holds no header row";
    case ImportCause::HeaderMissingColumn:
      // A filled value is the whole joined choice, and columnName the part that is missing: with
      // key task, value "task+session" and columnName "session", the note ends "(joined by
      // --columns task=task+session)".
      if (!note.value.empty()) {
        return "the header has no column '" + note.columnName + "' (joined by " + columnChoice(names, key, note.value) +
               ")";
      }
      // The missing column bears the key's own name, so the note shows how to name another, with
      // NAME as the placeholder. Otherwise the last return repeats the choice that named the
      // column.
      if (note.columnName == key) {
        return "the header has no column '" + key + "' (name the " + key + " column with " +
               columnChoice(names, key, "NAME") + ")";
      }
      return "the header has no column '" + note.columnName + "' (named by " +
             columnChoice(names, key, note.columnName) + ")";
    case ImportCause::HeaderMissingWhere:
      return "the header has no column '" + note.columnName + "' (named by --where " + note.value + ")";
    case ImportCause::HeaderRepeatedColumn:
      return "the header names column " + std::to_string(note.otherColumn) + " '" + note.columnName + "' too";
    case ImportCause::BrokenQuoting:
      return "broken quoting: a quote inside an unquoted field, text after a closing quote, or a "
             "quoted field that is never closed";
    case ImportCause::FieldCount:
      return "the row has " + std::to_string(note.count) + " fields, the header " + std::to_string(note.limit);
    case ImportCause::IdEmpty: return "the " + key + " is empty" + skip;
    case ImportCause::IdOutOfRange:
      return "the " + key + " " + note.value + " is outside -32768 to 32767 (a column of whole numbers keeps them)";
    case ImportCause::IdsExhausted:
      // The limit is the count of ids that can be given out, so the refused one is limit + 1: a
      // limit of 32767 reads "32768th".
      return "the " + key + " '" + note.value + "' would be the " + std::to_string(note.limit + 1) +
             "th different one; text ids are numbered 1 to " + std::to_string(note.limit);
    case ImportCause::IdHoldsJoin:
      // note.key indexes columnNames here, so this cause needs a key that is a valid index.
      return "'" + note.value + "' holds a '+', the sign that joins the columns of " +
             columnChoice(names, key, settings.columnNames[static_cast<std::size_t>(note.key)]) + ", so its " + key +
             " would be ambiguous";
    case ImportCause::TimeEmpty: return "the time is empty" + skip;
    case ImportCause::TimeNotNumber:
      // The advice to skip is added only when the text counts as a missing value; for other text
      // that is no number it is left off.
      return "the time '" + note.value + "' is not a number" + (isMissingValue(note.value) ? skip : "");
    case ImportCause::TimeOutOfRange:
      // The value is quoted in the unit it was read in, the range in the unit it is converted to,
      // since the limit applies after conversion.
      return "the time '" + note.value + "' " + timeUnitName(settings.timeUnit) + " lies beyond -2147483648 to " +
             "2147483647 " + timeUnitName(settings.toUnit) + " once converted";
    case ImportCause::SeriesTooLong:
      return "the series of " + seriesNamed() + " reaches " + std::to_string(note.count) +
             " times; a series holds at most " + std::to_string(note.limit);
    case ImportCause::RowsLeftOut:
      return std::to_string(note.count) + (note.count == 1 ? " row" : " rows") + " left out whose " + key + " is " +
             (note.value.empty() ? std::string("empty") : "'" + note.value + "'") +
             (note.count == 1 ? ", on line " : ", the first on line ") + std::to_string(note.line);
    case ImportCause::RoundingMovesTimes:
      // Here count is the number of times moved and limit the number they are counted among.
      return std::string("warning: rounding to whole ") + timeUnitName(settings.toUnit) + " moves " +
             std::to_string(note.count) + " of " + std::to_string(note.limit) + " times by more than a tenth of a " +
             timeUnitName(settings.toUnit) + unitAdvice(settings, names, "keep their fractions");
    case ImportCause::RoundingJoinsTimes:
      return std::string("warning: rounding to whole ") + timeUnitName(settings.toUnit) + " makes " +
             std::to_string(note.count) + (note.count == 1 ? " pair" : " pairs") +
             " of different successive times in a series equal (the first pair ends on this line)" +
             unitAdvice(settings, names, "keep them apart");
    case ImportCause::NoRowKept:
      return "warning: --where keeps none of the " + std::to_string(note.count) + " rows";
    case ImportCause::TimesGoBack:
      // The two times are printed in toUnit, so timeBefore and timeAfter must hold converted
      // values. The closing advice extends the task column's present name: with "task" it suggests
      // "--columns task=task+session".
      return "warning: the times of " + seriesNamed() + " go back on this line, from " +
             std::to_string(note.timeBefore) + " to " + std::to_string(note.timeAfter) + " " +
             timeUnitName(settings.toUnit) +
             (note.count == 1 ? " (once in the series)" : " (" + std::to_string(note.count) + " times in the series)") +
             "; two sessions or a clock reset? A column that tells them apart can join the key, as in " +
             columnChoice(names, "task", settings.columnNames[KeyTask] + "+session");
  }
  // Each cause above returns, so this is for a value outside those listed; a new cause needs its
  // own case or its note has no words.
  return {};
}

std::string describeImportNote(const ImportNote& note, const ImportSettings& settings, const ImportOptionNames& names) {
  const std::string place = importNotePlace(note);
  // A note about the whole file has no place, and then the colon is dropped too.
  return place + (place.empty() ? "" : ": ") + importNoteCause(note, settings, names);
}
