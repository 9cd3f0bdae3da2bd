// ImportSettings: how `kestrum-cli import` reads a long CSV table (one row per response):
// the names of its four columns, the unit of its times and of the file written, its delimiter.
#pragma once

#include <array>
#include <string>

enum class TimeUnit { Seconds, Milliseconds, Microseconds };

// The four columns the import reads, in the order of an interval record's header.
enum ColumnKey { KeySubject = 0, KeyCondition = 1, KeyTask = 2, KeyTime = 3 };
inline constexpr int ColumnKeyCount = 4;
inline constexpr int IdKeyCount = 3;  // subject, condition, task

struct ImportSettings {
  std::array<std::string, ColumnKeyCount> columnNames{"subject", "condition", "task", "time"};
  TimeUnit timeUnit = TimeUnit::Milliseconds;  // unit of the CSV's times
  TimeUnit toUnit = TimeUnit::Milliseconds;    // unit of the interval file written
  char delimiter = ',';
};

// "subject", "condition", "task", "time".
const char* columnKeyName(ColumnKey key);
