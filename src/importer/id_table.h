// The ids file an import writes beside its interval file (column,id,number), read back from its
// text: a pure function from the text to the table of the study's own ids, or the fault in it.
#pragma once

#include <string>
#include <string_view>

#include "io/status_code.h"
#include "io/study_ids.h"

// The ids file beside an interval file: intervalPath + ".ids.csv".
std::string idsPathFor(const std::string& intervalPath);

enum class IdTableCause {
  None,
  NoHeader,         // the text holds no record at all
  WrongHeader,      // the first record is not column,id,number (value: it, as read)
  BrokenQuoting,    // the row's quoting is broken at column
  FieldCount,       // the row has count fields, not 3
  UnknownColumn,    // the column field is none of subject, condition, task (value)
  IdEmpty,          // the id field is empty
  NumberNotWhole,   // the number (value) is not a whole number from -32768 to 32767
  NumberRepeated,   // the column gives the number (value) an id on otherLine already
  IdRepeated,       // the column gives the id (value) a number on otherLine already
};

struct IdTableFault {
  IdTableCause cause = IdTableCause::None;
  long line = 0;       // from 1
  int column = 0;      // field from 1; 0 when the fault concerns no one field
  std::string value;   // the text the cause names
  std::string label;   // NumberRepeated, IdRepeated: the row's column (subject, condition, task)
  long otherLine = 0;  // NumberRepeated, IdRepeated: the line that gave it first
};

// Reads the ids file's text. Returns StatusSuccess with table filled (given set; a column is
// numbered when any row names it), or StatusBadContent with fault naming the first fault in file
// order and table left as it was. A byte-order mark, CRLF line ends and blank lines are fine.
StatusCode readIdTable(std::string_view text, StudyIds& table, IdTableFault& fault);
