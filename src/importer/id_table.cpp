/*
 * Turns the text of an ids file into a StudyIds table, or into the first fault met. readCsvText
 * hands the records to IdTableReader::onRow, which takes the first as the header and checks a
 * later one by column name, id and number before storing it. Once refuse has set fault, onRow
 * ignores the records that follow. readIdTable moves the result into the caller's table only after
 * the whole text has passed.
 */
#include "importer/id_table.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "importer/csv_rows.h"
#include "importer/decimal_time.h"

namespace {

const std::vector<std::string> Header = {"column", "id", "number"};

struct IdTableReader {
  StudyIds read;
  IdTableFault fault;
  bool headerSeen = false;
  // Per column, the line that gave each number and each id.
  std::array<std::map<std::int16_t, long>, StudyIdColumns> numberLines;
  std::array<std::map<std::string, long>, StudyIdColumns> idLines;

  void refuse(IdTableCause cause, long line, int column, const std::string& value = {}, long otherLine = 0,
              const std::string& label = {}) {
    // A header with broken quoting leaves headerSeen false, so readIdTable still calls refuse with
    // NoHeader afterwards; this guard keeps BrokenQuoting as the answer.
    if (fault.cause != IdTableCause::None) return;
    fault = IdTableFault{cause, line, column, value, label, otherLine};
  }

  void onRow(long line, const std::vector<std::string>& fields, CsvRowEnd end) {
    if (fault.cause != IdTableCause::None) return;
    if (end == CsvRowEnd::BrokenQuoting) {
      refuse(IdTableCause::BrokenQuoting, line, static_cast<int>(fields.size()) + 1);
      return;
    }
    if (!headerSeen) {
      headerSeen = true;
      if (fields != Header) {
        std::string written;
        for (const std::string& field : fields) written += (written.empty() ? "" : ",") + field;
        refuse(IdTableCause::WrongHeader, line, 0, written);
      }
      return;
    }
    if (fields.size() != Header.size()) {
      // Points at the first absent or first surplus field: 2 fields give min(2, 3) + 1 = column 3,
      // and 5 fields give column 4.
      refuse(IdTableCause::FieldCount, line, static_cast<int>(std::min(fields.size(), Header.size())) + 1,
             std::to_string(fields.size()));
      return;
    }
    int column = -1;
    for (int c = 0; c < StudyIdColumns; ++c) {
      if (fields[0] == studyIdColumnName(c)) column = c;
    }
    if (column < 0) {
      refuse(IdTableCause::UnknownColumn, line, 1, fields[0]);
      return;
    }
    const std::string& id = fields[1];
    if (id.empty()) {
      refuse(IdTableCause::IdEmpty, line, 2);
      return;
    }
    std::int64_t number = 0;
    // The range is checked while number is still 64 bits wide, so the cast to int16_t below cannot
    // change its value.
    if (!readWholeNumber(fields[2], number) || number < -32768 || number > 32767) {
      refuse(IdTableCause::NumberNotWhole, line, 3, fields[2]);
      return;
    }
    const auto index = static_cast<std::size_t>(column);
    const auto small = static_cast<std::int16_t>(number);
    // try_emplace leaves an existing entry alone, so on a repeat numberAt->second is still the
    // line that gave the number first. The maps are per column: subject 1 and task 1 do not clash.
    auto [numberAt, newNumber] = numberLines[index].try_emplace(small, line);
    if (!newNumber) {
      refuse(IdTableCause::NumberRepeated, line, 3, fields[2], numberAt->second, fields[0]);
      return;
    }
    auto [idAt, newId] = idLines[index].try_emplace(id, line);
    if (!newId) {
      refuse(IdTableCause::IdRepeated, line, 2, id, idAt->second, fields[0]);
      return;
    }
    read.numbered[index] = true;
    read.ids[index].emplace(small, id);
  }
};

}  // namespace

std::string idsPathFor(const std::string& intervalPath) { return intervalPath + ".ids.csv"; }

StatusCode readIdTable(std::string_view text, StudyIds& table, IdTableFault& fault) {
  IdTableReader reader;
  (void)readCsvText(text, ',', [&reader](long line, const std::vector<std::string>& fields, CsvRowEnd end) {
    reader.onRow(line, fields, end);
  });
  if (!reader.headerSeen) reader.refuse(IdTableCause::NoHeader, 1, 0);
  if (reader.fault.cause != IdTableCause::None) {
    fault = reader.fault;
    return StatusBadContent;
  }
  reader.read.given = true;
  table = std::move(reader.read);
  fault = IdTableFault{};
  return StatusSuccess;
}
