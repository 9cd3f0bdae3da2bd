// StudyIds: the study's own ids of the label columns (subject, condition, task), as the import lists
// them beside an interval file (column,id,number), and the look-up from a series' numbers to them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

struct SeriesLabels;

inline constexpr int StudyIdColumns = 3;  // subject, condition, task

struct StudyIds {
  bool given = false;                                   // an ids file was read: our formats carry the ids
  std::array<bool, StudyIdColumns> numbered{};          // the column's numbers stand for the ids below
  std::array<std::map<std::int16_t, std::string>, StudyIdColumns> ids;  // per column: number -> id
};

// The series whose numbers the study's ids table gives no id, in a column where it gives ids:
// how many, and the first of them (its place, the column and the number).
struct UnnamedIds {
  long long series = 0;
  long long ordinal = 0;
  int column = 0;
  std::int16_t number = 0;
};

// "subject", "condition", "task" for columns 0, 1, 2.
const char* studyIdColumnName(int column);

// The series' number in column 0, 1 or 2 (subject, condition, task).
std::int16_t labelNumber(const SeriesLabels& labels, int column);

// The id of number in column: in a numbered column the id the table gives it (false when it gives
// none), in any other the number itself in digits.
bool findStudyId(const StudyIds& table, int column, std::int16_t number, std::string& id);
