#include "importer/long_table.h"

#include <algorithm>
#include <unordered_map>

#include "importer/csv_rows.h"
#include "importer/decimal_time.h"

namespace {

std::string trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The different ids of one column, in order of first appearance.
struct IdColumn {
  std::unordered_map<std::string, std::int32_t> index;
  std::vector<std::string> texts;

  std::int32_t intern(const std::string& text) {
    auto [found, added] = index.try_emplace(text, static_cast<std::int32_t>(texts.size()));
    if (added) texts.push_back(text);
    return found->second;
  }
};

// A data row that passed every check that needs no other row.
struct PendingRow {
  long line = 0;
  std::array<std::int32_t, IdKeyCount> id{};  // index into the column's IdColumn
  std::int32_t time = 0;
  TimeRounding rounding;                       // what rounding to whole units did to the time
};

struct TableReader {
  TableReader(const ImportSettings& chosen, ImportedTable& filled) : settings(chosen), table(filled) {}
  const ImportSettings& settings;
  ImportedTable& table;
  bool headerSeen = false;
  bool headerRefused = false;
  std::vector<std::string> header;
  std::array<std::size_t, ColumnKeyCount> fieldOf{};  // header field of each key, from 0
  std::array<IdColumn, IdKeyCount> ids;
  std::vector<PendingRow> rows;

  ImportNote& note(long line, std::size_t column, ImportCause cause) {
    ImportNote& added = table.notes.emplace_back();
    added.line = line;
    added.column = static_cast<int>(column);
    if (column >= 1 && column <= header.size()) added.columnName = header[column - 1];
    added.cause = cause;
    return added;
  }

  ImportNote& warning(long line, std::size_t column, ImportCause cause) {
    ImportNote& added = table.warnings.emplace_back();
    added.line = line;
    added.column = static_cast<int>(column);
    added.columnName = header[column - 1];
    added.key = KeyTime;
    added.cause = cause;
    return added;
  }

  void readHeader(long line, const std::vector<std::string>& fields, CsvRowEnd end) {
    headerSeen = true;
    header = fields;
    if (end == CsvRowEnd::BrokenQuoting) {
      note(line, fields.size() + 1, ImportCause::BrokenQuoting);
      headerRefused = true;
      return;
    }
    for (int key = 0; key < ColumnKeyCount; ++key) {
      const std::string& name = settings.columnNames[static_cast<std::size_t>(key)];
      std::size_t first = header.size();
      for (std::size_t field = 0; field < header.size(); ++field) {
        if (header[field] != name) continue;
        if (first == header.size()) {
          first = field;
          continue;
        }
        ImportNote& repeated = note(line, field + 1, ImportCause::HeaderRepeatedColumn);
        repeated.key = key;
        repeated.otherColumn = static_cast<int>(first + 1);
        headerRefused = true;
        break;
      }
      if (first == header.size()) {
        ImportNote& missing = note(line, 0, ImportCause::HeaderMissingColumn);
        missing.columnName = name;
        missing.key = key;
        headerRefused = true;
      }
      fieldOf[static_cast<std::size_t>(key)] = first;
    }
  }

  void readRow(long line, const std::vector<std::string>& fields, CsvRowEnd end) {
    ++table.rows;
    if (end == CsvRowEnd::BrokenQuoting) {
      note(line, fields.size() + 1, ImportCause::BrokenQuoting);
      return;
    }
    if (fields.size() != header.size()) {
      ImportNote& count = note(line, std::min(fields.size(), header.size()) + 1, ImportCause::FieldCount);
      count.count = static_cast<std::int64_t>(fields.size());
      count.limit = static_cast<std::int64_t>(header.size());
      return;
    }
    PendingRow row;
    row.line = line;
    for (int key = 0; key < IdKeyCount; ++key) {
      std::size_t field = fieldOf[static_cast<std::size_t>(key)];
      std::string text = trimmed(fields[field]);
      if (text.empty()) {
        note(line, field + 1, ImportCause::IdEmpty).key = key;
        return;
      }
      row.id[static_cast<std::size_t>(key)] = ids[static_cast<std::size_t>(key)].intern(text);
    }
    std::size_t timeField = fieldOf[KeyTime];
    const std::string& text = fields[timeField];
    TimeConversion converted = convertTime(text, settings.timeUnit, settings.toUnit, row.time, &row.rounding);
    if (converted != TimeConversion::Converted) {
      ImportCause cause = converted == TimeConversion::Empty        ? ImportCause::TimeEmpty
                          : converted == TimeConversion::NotNumeric ? ImportCause::TimeNotNumber
                                                                    : ImportCause::TimeOutOfRange;
      ImportNote& refused = note(line, timeField + 1, cause);
      refused.key = KeyTime;
      refused.value = text;
      return;
    }
    rows.push_back(row);
  }

  void onRow(long line, const std::vector<std::string>& fields, CsvRowEnd end) {
    if (!headerSeen) {
      readHeader(line, fields, end);
    } else if (!headerRefused) {
      readRow(line, fields, end);
    }
  }

  // The ids as written to the file: a column of whole numbers keeps them, any other is
  // numbered 1, 2, 3 ... by first appearance. valid is false for an id that cannot be written.
  void numberIds(std::array<std::vector<std::int32_t>, IdKeyCount>& numbers,
                 std::array<std::vector<bool>, IdKeyCount>& valid) {
    for (std::size_t key = 0; key < IdKeyCount; ++key) {
      const std::vector<std::string>& texts = ids[key].texts;
      std::vector<std::int64_t> whole(texts.size());
      bool allWhole = true;
      for (std::size_t i = 0; i < texts.size() && allWhole; ++i) allWhole = readWholeNumber(texts[i], whole[i]);
      table.numbered[key] = !allWhole;
      numbers[key].resize(texts.size());
      valid[key].resize(texts.size());
      for (std::size_t i = 0; i < texts.size(); ++i) {
        std::int64_t number = allWhole ? whole[i] : static_cast<std::int64_t>(i) + 1;
        valid[key][i] = allWhole ? (number >= MinWholeId && number <= MaxWholeId) : number <= MaxTextIds;
        numbers[key][i] = static_cast<std::int32_t>(valid[key][i] ? number : 0);
      }
      if (table.numbered[key]) table.numberedIds[key] = texts;
    }
  }

  void groupSeries() {
    std::array<std::vector<std::int32_t>, IdKeyCount> numbers;
    std::array<std::vector<bool>, IdKeyCount> valid;
    numberIds(numbers, valid);
    std::unordered_map<std::uint64_t, std::size_t> seriesOf;
    std::vector<bool> tooLongNoted;
    std::vector<const PendingRow*> lastRow;  // of each series, the row of its latest time
    std::int64_t timesKept = 0;
    std::int64_t timesMoved = 0;
    std::int64_t timesJoined = 0;
    long firstJoined = 0;
    for (const PendingRow& row : rows) {
      bool usable = true;
      std::uint64_t packed = 0;
      for (std::size_t key = 0; key < IdKeyCount && usable; ++key) {
        std::int32_t index = row.id[key];
        if (!valid[key][static_cast<std::size_t>(index)]) {
          ImportNote& refused = note(row.line, fieldOf[key] + 1,
                                     table.numbered[key] ? ImportCause::IdsExhausted : ImportCause::IdOutOfRange);
          refused.key = static_cast<int>(key);
          refused.value = ids[key].texts[static_cast<std::size_t>(index)];
          refused.limit = table.numbered[key] ? MaxTextIds : MaxWholeId;
          usable = false;
        }
        packed = (packed << 16) | static_cast<std::uint16_t>(numbers[key][static_cast<std::size_t>(index)]);
      }
      if (!usable) continue;
      auto [found, added] = seriesOf.try_emplace(packed, table.series.size());
      if (added) {
        ImportedSeries& series = table.series.emplace_back();
        for (std::size_t key = 0; key < IdKeyCount; ++key) {
          series.ids[key] = static_cast<std::int16_t>(numbers[key][static_cast<std::size_t>(row.id[key])]);
        }
        tooLongNoted.push_back(false);
        lastRow.push_back(nullptr);
      }
      ImportedSeries& series = table.series[found->second];
      if (static_cast<std::int64_t>(series.times.size()) >= MaxSeriesTimes) {
        if (!tooLongNoted[found->second]) {
          tooLongNoted[found->second] = true;
          ImportNote& refused = note(row.line, fieldOf[KeyTime] + 1, ImportCause::SeriesTooLong);
          refused.key = KeyTime;
          refused.count = MaxSeriesTimes + 1;
          refused.limit = MaxSeriesTimes;
          for (std::size_t key = 0; key < IdKeyCount; ++key) {
            refused.seriesIds[key] = ids[key].texts[static_cast<std::size_t>(row.id[key])];
          }
        }
        continue;
      }
      series.times.push_back(row.time);
      ++timesKept;
      timesMoved += movedOverATenth(row.rounding) ? 1 : 0;
      const PendingRow* before = lastRow[found->second];
      if (before != nullptr && before->time == row.time &&
          !sameExactTime(before->time, before->rounding, row.time, row.rounding)) {
        if (timesJoined++ == 0) firstJoined = row.line;
      }
      lastRow[found->second] = &row;
    }
    const std::size_t timeColumn = fieldOf[KeyTime] + 1;
    if (2 * timesMoved > timesKept) {
      ImportNote& moved = warning(0, timeColumn, ImportCause::RoundingMovesTimes);
      moved.count = timesMoved;
      moved.limit = timesKept;
    }
    if (timesJoined > 0) {
      ImportNote& joined = warning(firstJoined, timeColumn, ImportCause::RoundingJoinsTimes);
      joined.count = timesJoined;
    }
  }
};

}  // namespace

StatusCode importLongTable(const std::string& csvPath, const ImportSettings& settings, ImportedTable& table) {
  table = ImportedTable{};
  TableReader reader(settings, table);
  StatusCode read = readCsvRows(csvPath, settings.delimiter,
                                [&reader](long line, const std::vector<std::string>& fields, CsvRowEnd end) {
                                  reader.onRow(line, fields, end);
                                });
  if (read != StatusSuccess) return read;
  if (!reader.headerSeen) {
    ImportNote& none = table.notes.emplace_back();
    none.line = 1;
    none.cause = ImportCause::NoHeader;
  }
  if (reader.headerSeen && !reader.headerRefused) reader.groupSeries();
  std::stable_sort(table.notes.begin(), table.notes.end(),
                   [](const ImportNote& a, const ImportNote& b) { return a.line < b.line; });
  return table.notes.empty() ? StatusSuccess : StatusBadContent;
}
