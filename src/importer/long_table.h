// Long CSV table -> interval series: rows grouped into series by (subject, condition, task) in
// order of first appearance, ids kept or numbered, times converted to whole units.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "importer/import_notes.h"
#include "importer/import_settings.h"
#include "io/status_code.h"

inline constexpr std::int64_t MaxRecordTimes = 32767;   // an interval record's count is 16-bit
inline constexpr std::int64_t MaxTextIds = 32767;       // text ids are numbered 1 .. 32767
inline constexpr std::int64_t MinWholeId = -32768;      // whole-number ids are kept in 16 bits
inline constexpr std::int64_t MaxWholeId = 32767;

struct ImportedSeries {
  std::array<std::int16_t, IdKeyCount> ids{};  // subject, condition, task as written to the file
  std::vector<std::int32_t> times;             // in the order of the rows
};

struct ImportedTable {
  std::vector<ImportedSeries> series;          // in order of first appearance
  // Per id column: true when its ids are text, numbered by first appearance; ids[k][i] is
  // then the text of number i + 1.
  std::array<bool, IdKeyCount> numbered{};
  std::array<std::vector<std::string>, IdKeyCount> numberedIds;
  std::int64_t rows = 0;                       // data rows read
  std::int64_t rowsUsed = 0;                   // of them, the rows whose times were imported
  std::vector<ImportNote> notes;               // every refused header or row, in line order
  std::vector<ImportNote> leftOut;             // --skip-missing: one per column and reason, in column order
  // Of an imported table: what rounding did to its times, whether --where kept no row, and each
  // series whose times go back (in line order).
  std::vector<ImportNote> warnings;
};

// Whether a field says it holds no value: empty, NA, NaN, null or undefined (any letter case,
// blanks at the ends aside), the fields --skip-missing leaves out.
bool isMissingValue(const std::string& field);

// Reads the table at csvPath ("/dev/stdin" reads standard input). Returns StatusSuccess with table filled (and its warnings: when
// rounding to whole units moved over half of the times by more than a tenth of a unit, and when it
// made a time equal to the one before it in its series that was not); StatusBadContent when
// any note was made (table.notes holds one per refused row, or the header's); or
// StatusInputUnreadable when the file cannot be opened or read.
StatusCode importLongTable(const std::string& csvPath, const ImportSettings& settings, ImportedTable& table);
