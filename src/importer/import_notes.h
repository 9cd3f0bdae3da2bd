// ImportNote: one refused header or row of a long CSV table, or a warning about its times,
// located by line and column, with its cause and the values the message names. The command line
// words it; nothing here does.
#pragma once

#include <cstdint>
#include <string>

enum class ImportCause {
  NoHeader,               // the file holds no record at all
  HeaderMissingColumn,    // no header field is named columnName (key: which of the four)
  HeaderRepeatedColumn,   // columnName names two header fields (column, and otherColumn)
  HeaderMissingWhere,     // no header field is named columnName, which --where names (value: the condition)
  BrokenQuoting,          // the row's quoting is broken at column
  FieldCount,             // the row has count fields, the header limit
  IdEmpty,                // the id field is empty
  IdOutOfRange,           // a whole-number id column holds value outside -32768 .. 32767
  IdsExhausted,           // a text id column has more different ids than limit
  IdHoldsJoin,            // a field of a key that joins columns (value: the key's name) holds a "+"
  TimeEmpty,              // the time field is empty
  TimeNotNumber,          // the time field value is not a number
  TimeOutOfRange,         // the time value lies beyond the 32-bit range once converted
  SeriesTooLong,          // the row would be time number count of its series, above limit
  // Rows left out by --skip-missing: count rows whose field in column is missing in the way of
  // value ("" empty, "NA", "NaN", "null", "undefined"; line: the first of them).
  RowsLeftOut,
  // Warnings: the table was imported, but its times may be in another unit than --time-unit.
  RoundingMovesTimes,     // rounding to whole --to-unit moved count of the limit times by over a tenth
  RoundingJoinsTimes,     // rounding made count times equal to the time before them in their series
                          // (line: the first of them)
  NoRowKept,              // --where kept none of the count rows read
  TimesGoBack,            // a series' time (timeAfter) is below the one before it (timeBefore) count
                          // times (line: the first; seriesIds: the series)
};

// The array member makes clang-tidy see its implicit copy loop, whose variable is named __i0.
struct ImportNote {  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
  long line = 0;              // from 1
  int column = 0;             // field number from 1; 0 when the note concerns no one field
  std::string columnName;     // the header's name of that field (empty beyond the header)
  ImportCause cause = ImportCause::NoHeader;
  int key = 0;                // the ColumnKey involved, where one is
  std::string value;          // the field's text, where the cause names it
  std::int64_t count = 0;     // the number the cause names (fields, times)
  std::int64_t limit = 0;     // the limit it is measured against (header fields, times, ids)
  int otherColumn = 0;        // HeaderRepeatedColumn: the first field of that name
  std::string seriesIds[3];   // SeriesTooLong, TimesGoBack: the subject, condition and task as written
  std::int64_t timeBefore = 0;  // TimesGoBack: the first time that goes back, and the one before it,
  std::int64_t timeAfter = 0;   // in whole --to-unit
};
