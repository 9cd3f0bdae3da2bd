// ImportSettings: how `kestrum-cli import` reads a long CSV table (one row per response): the
// names of its four columns, the units, the delimiter, and which rows it leaves out.
#pragma once

#include <array>
#include <string>
#include <vector>

enum class TimeUnit { Seconds, Milliseconds, Microseconds };

// The four columns the import reads, in the order of an interval record's header.
enum ColumnKey { KeySubject = 0, KeyCondition = 1, KeyTask = 2, KeyTime = 3 };
inline constexpr int ColumnKeyCount = 4;
inline constexpr int IdKeyCount = 3;  // subject, condition, task

// A --where condition: rows are kept whose field in column is (equal) or is not (!equal) value.
struct RowCondition {
  std::string column;
  std::string value;
  bool equal = true;
};

struct ImportSettings {
  // An id key's name may join columns with '+' ("block+session": one id per combination of values),
  // unless the header has a column of that whole name.
  std::array<std::string, ColumnKeyCount> columnNames{"subject", "condition", "task", "time"};
  TimeUnit timeUnit = TimeUnit::Milliseconds;  // unit of the CSV's times
  TimeUnit toUnit = TimeUnit::Milliseconds;    // unit of the interval file written
  char delimiter = ',';
  // Rows whose id or time field is empty, NA, NaN, null or undefined (any letter case) are left
  // out and counted, instead of refused.
  bool skipMissing = false;
  // A row is kept when, for every column named here, its field is one of the column's equal
  // values (when it has any) and none of its other values; the field's blanks at the ends aside.
  std::vector<RowCondition> conditions;
};

// "subject", "condition", "task", "time".
const char* columnKeyName(ColumnKey key);

// The column names that name joins with '+' ("block+session": block, session; "rt": rt alone).
std::vector<std::string> joinedNames(const std::string& name);
