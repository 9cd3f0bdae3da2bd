/*
 * Reads a long CSV table and groups its response times into one series per combination of three
 * ids. onRow takes the first record as the header, which fixes the field positions, and later ones
 * are checked, filtered and parked as PendingRows. groupSeries runs only after the last row, since
 * whether an id column keeps its own numbers or is numbered afresh depends on all the ids in it.
 * Faults in the content are collected as notes instead of ending the read; importLongTable sorts
 * them by line, and a single one makes the result StatusBadContent.
 */
#include "importer/long_table.h"

#include <algorithm>
#include <unordered_map>

#include "importer/csv_rows.h"
#include "importer/decimal_time.h"

namespace {

std::string trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  // Text made of blanks alone becomes empty. Only spaces and tabs count as blanks, so a line break
  // inside a quoted field stays.
  if (first == std::string::npos) return {};
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Ignores case for the letters A to Z only, without asking the locale. Both texts must also end
// together: "na" matches "NA", but "nap" does not.
bool sameLetters(const std::string& text, const char* word) {
  std::size_t i = 0;
  for (; i < text.size() && word[i] != '\0'; ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    char w = word[i];
    if (w >= 'A' && w <= 'Z') w = static_cast<char>(w - 'A' + 'a');
    if (c != w) return false;
  }
  return i == text.size() && word[i] == '\0';
}

// The ways a field can say that it holds no value, as the notes name them.
const char* const MissingMarkers[] = {"", "NA", "NaN", "null", "undefined"};
// Must equal the number of entries in MissingMarkers; it also sizes the per-field counters in
// missingCount and missingLine.
constexpr int MissingMarkerCount = 5;

// Which of MissingMarkers the trimmed text is (any letter case), or -1.
int missingMarker(const std::string& text) {
  for (int marker = 0; marker < MissingMarkerCount; ++marker) {
    if (sameLetters(text, MissingMarkers[marker])) return marker;
  }
  return -1;
}

// The different ids of one column, in order of first appearance.
struct IdColumn {
  std::unordered_map<std::string, std::int32_t> index;
  std::vector<std::string> texts;

  // Gives the index of text in texts, adding it when new. The index offered is texts.size() before
  // the push, which keeps the map and the vector in step: ids b, a, b give 0, 1, 0.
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

// Holds the state of one import. settings and table are references, so both must outlive the
// reader, and table fills up as rows arrive, even when the import is refused in the end.
struct TableReader {
  TableReader(const ImportSettings& chosen, ImportedTable& filled) : settings(chosen), table(filled) {}
  const ImportSettings& settings;
  ImportedTable& table;
  bool headerSeen = false;
  bool headerRefused = false;
  std::vector<std::string> header;
  std::array<std::size_t, ColumnKeyCount> fieldOf{};  // header field of each key (its first part), from 0
  std::array<std::vector<std::size_t>, ColumnKeyCount> partsOf;  // every header field of each key
  std::array<bool, ColumnKeyCount> joined{};          // the key joins several columns
  // The --where conditions by header field: the values the field must be one of (when any), and
  // those it must not be.
  struct FieldTest {
    std::size_t field = 0;
    std::vector<std::string> oneOf;
    std::vector<std::string> noneOf;
  };
  std::vector<FieldTest> fieldTests;
  std::vector<std::size_t> usedFields;                // the fields of every key, in header order
  std::array<IdColumn, IdKeyCount> ids;
  std::vector<PendingRow> rows;
  std::int64_t rowsFiltered = 0;                      // rows --where left out
  // --skip-missing: per header field and marker, the rows left out and the first line of them.
  std::vector<std::array<std::int64_t, MissingMarkerCount>> missingCount;
  std::vector<std::array<long, MissingMarkerCount>> missingLine;

  // column counts from 1. One past the header, as for a row with too many fields, leaves
  // columnName empty. Callers fill in the rest through the returned reference before they add
  // another note, which may move the elements.
  ImportNote& note(long line, std::size_t column, ImportCause cause) {
    ImportNote& added = table.notes.emplace_back();
    added.line = line;
    added.column = static_cast<int>(column);
    if (column >= 1 && column <= header.size()) added.columnName = header[column - 1];
    added.cause = cause;
    return added;
  }

  // Here column must be 0 or a field of the header: the name is looked up without the upper bound
  // that note has.
  ImportNote& warning(long line, std::size_t column, ImportCause cause) {
    ImportNote& added = table.warnings.emplace_back();
    added.line = line;
    added.column = static_cast<int>(column);
    if (column >= 1) added.columnName = header[column - 1];
    added.key = KeyTime;
    added.cause = cause;
    return added;
  }

  // The header field named name, or header.size(); a repeated name is noted against key.
  std::size_t findColumn(long line, const std::string& name, int key) {
    std::size_t first = header.size();
    for (std::size_t field = 0; field < header.size(); ++field) {
      if (header[field] != name) continue;
      if (first == header.size()) {
        first = field;
        continue;
      }
      // One repeat is enough to refuse the header: for x, rt, rt, rt the note has column 3 and
      // otherColumn 2, and the break leaves the fourth field unmentioned.
      ImportNote& repeated = note(line, field + 1, ImportCause::HeaderRepeatedColumn);
      repeated.key = key;
      repeated.otherColumn = static_cast<int>(first + 1);
      headerRefused = true;
      break;
    }
    return first;
  }

  // The column names of a key: its whole name when the header has it (or for the time), else the
  // names its '+' joins.
  std::vector<std::string> partNames(int key) const {
    const std::string& name = settings.columnNames[static_cast<std::size_t>(key)];
    if (key == KeyTime || name.find('+') == std::string::npos ||
        std::find(header.begin(), header.end(), name) != header.end()) {
      return {name};
    }
    return joinedNames(name);
  }

  void readHeader(long line, const std::vector<std::string>& fields, CsvRowEnd end) {
    headerSeen = true;
    // Set before the checks because note, partNames and findColumn all read header.
    header = fields;
    if (end == CsvRowEnd::BrokenQuoting) {
      note(line, fields.size() + 1, ImportCause::BrokenQuoting);
      headerRefused = true;
      return;
    }
    // A missing or repeated column sets headerRefused but does not end the loop, so one run notes
    // the trouble with every key.
    for (int key = 0; key < ColumnKeyCount; ++key) {
      const auto k = static_cast<std::size_t>(key);
      const std::vector<std::string> names = partNames(key);
      joined[k] = names.size() > 1;
      for (const std::string& name : names) {
        const std::size_t found = findColumn(line, name, key);
        if (found == header.size()) {
          ImportNote& missing = note(line, 0, ImportCause::HeaderMissingColumn);
          missing.columnName = name;
          missing.key = key;
          if (joined[k]) missing.value = settings.columnNames[k];
          headerRefused = true;
        }
        // A missing name is stored as header.size(), an index past the end, which gives front()
        // below an element. headerRefused keeps readRow and groupSeries from ever using it as a
        // field.
        partsOf[k].push_back(found);
        if (found != header.size() && std::find(usedFields.begin(), usedFields.end(), found) == usedFields.end()) {
          usedFields.push_back(found);
        }
      }
      fieldOf[k] = partsOf[k].front();
    }
    // Keys may stand in any order in the header; sorting makes leftOutAsMissing count a row under
    // its leftmost missing field.
    std::sort(usedFields.begin(), usedFields.end());
    for (const RowCondition& condition : settings.conditions) {
      const auto found = static_cast<std::size_t>(std::find(header.begin(), header.end(), condition.column) - header.begin());
      if (found == header.size()) {
        ImportNote& missing = note(line, 0, ImportCause::HeaderMissingWhere);
        missing.columnName = condition.column;
        missing.value = condition.column + (condition.equal ? "=" : "!=") + condition.value;
        headerRefused = true;
        continue;
      }
      // Conditions on the same column share one FieldTest: task=a, task=b and task!=c become oneOf
      // {a, b} and noneOf {c}, so equal values are alternatives while different columns must all
      // agree.
      auto test = std::find_if(fieldTests.begin(), fieldTests.end(), [found](const FieldTest& t) { return t.field == found; });
      if (test == fieldTests.end()) {
        fieldTests.push_back(FieldTest{found, {}, {}});
        // push_back may have moved the elements, so the iterator is taken anew.
        test = fieldTests.end() - 1;
      }
      (condition.equal ? test->oneOf : test->noneOf).push_back(condition.value);
    }
    missingCount.assign(header.size(), {});
    missingLine.assign(header.size(), {});
  }

  // Whether the row's fields meet every --where condition.
  bool kept(const std::vector<std::string>& fields) const {
    for (const FieldTest& test : fieldTests) {
      const std::string text = trimmed(fields[test.field]);
      auto holds = [&text](const std::vector<std::string>& values) {
        return std::find(values.begin(), values.end(), text) != values.end();
      };
      // An empty oneOf asks for nothing, so a column with only != conditions lets through whatever
      // noneOf does not list.
      if (!test.oneOf.empty() && !holds(test.oneOf)) return false;
      if (holds(test.noneOf)) return false;
    }
    return true;
  }

  // --skip-missing: true when the row is left out, counted under its first missing field.
  bool leftOutAsMissing(long line, const std::vector<std::string>& fields) {
    // Returns at the first missing field, so a row that lacks several is counted once and the
    // counts add up to the rows left out.
    for (std::size_t field : usedFields) {
      const int marker = missingMarker(trimmed(fields[field]));
      if (marker < 0) continue;
      const auto m = static_cast<std::size_t>(marker);
      // The count before the increment is 0 only for the first row with this field and marker, so
      // missingLine keeps that row's line.
      if (missingCount[field][m]++ == 0) missingLine[field][m] = line;
      return true;
    }
    return false;
  }

  // The id of key in the row: its field, or its parts' fields joined by '+'. False after a note.
  bool readId(long line, const std::vector<std::string>& fields, int key, std::string& id) {
    const auto k = static_cast<std::size_t>(key);
    id.clear();
    for (std::size_t part = 0; part < partsOf[k].size(); ++part) {
      const std::size_t field = partsOf[k][part];
      std::string text = trimmed(fields[field]);
      if (text.empty()) {
        note(line, field + 1, ImportCause::IdEmpty).key = key;
        return false;
      }
      // A "+" inside a part would make different combinations look alike: "a+b" with "c" and "a"
      // with "b+c" would both give the id "a+b+c".
      if (joined[k] && text.find('+') != std::string::npos) {
        ImportNote& refused = note(line, field + 1, ImportCause::IdHoldsJoin);
        refused.key = key;
        refused.value = text;
        return false;
      }
      id += (part == 0 ? "" : "+") + text;
    }
    return true;
  }

  void readRow(long line, const std::vector<std::string>& fields, CsvRowEnd end) {
    // Counts refused and filtered rows too, since groupSeries compares this total with
    // rowsFiltered.
    ++table.rows;
    if (end == CsvRowEnd::BrokenQuoting) {
      note(line, fields.size() + 1, ImportCause::BrokenQuoting);
      return;
    }
    // This check has to come before kept, leftOutAsMissing and readId, which index fields by
    // header position without a bounds check.
    if (fields.size() != header.size()) {
      ImportNote& count = note(line, std::min(fields.size(), header.size()) + 1, ImportCause::FieldCount);
      count.count = static_cast<std::int64_t>(fields.size());
      count.limit = static_cast<std::int64_t>(header.size());
      return;
    }
    // Filtering comes before the ids and time are read, so a row that --where leaves out may hold
    // an empty id or an unreadable time without causing a note.
    if (!kept(fields)) {
      ++rowsFiltered;
      return;
    }
    if (settings.skipMissing && leftOutAsMissing(line, fields)) return;
    PendingRow row;
    row.line = line;
    std::string id;
    for (int key = 0; key < IdKeyCount; ++key) {
      // A row refused at a later key or at its time leaves its earlier ids interned. That cannot
      // disturb the numbering of an accepted import, because the note such a row adds refuses the
      // whole table.
      if (!readId(line, fields, key, id)) return;
      row.id[static_cast<std::size_t>(key)] = ids[static_cast<std::size_t>(key)].intern(id);
    }
    std::size_t timeField = fieldOf[KeyTime];
    const std::string& text = fields[timeField];
    TimeConversion converted = convertTime(text, settings.timeUnit, settings.toUnit, row.time, &row.rounding);
    if (converted != TimeConversion::Converted) {
      // The last branch takes whatever is neither Empty nor NotNumeric, so a value added to
      // TimeConversion would be reported as TimeOutOfRange until it gets a branch here.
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

  // The notes of the rows --skip-missing left out, one per field and marker, in field order.
  void noteLeftOut() {
    for (std::size_t field = 0; field < missingCount.size(); ++field) {
      for (int marker = 0; marker < MissingMarkerCount; ++marker) {
        const auto m = static_cast<std::size_t>(marker);
        if (missingCount[field][m] == 0) continue;
        ImportNote& left = table.leftOut.emplace_back();
        left.line = missingLine[field][m];
        left.column = static_cast<int>(field + 1);
        left.columnName = header[field];
        left.cause = ImportCause::RowsLeftOut;
        // Runs from the last key down, each match overwriting the one before, so a field that
        // serves several keys is credited to the lowest: subject wins over time.
        for (int key = ColumnKeyCount - 1; key >= 0; --key) {
          const std::vector<std::size_t>& parts = partsOf[static_cast<std::size_t>(key)];
          if (std::find(parts.begin(), parts.end(), field) != parts.end()) left.key = key;
        }
        left.value = MissingMarkers[marker];
        left.count = missingCount[field][m];
      }
    }
  }

  void onRow(long line, const std::vector<std::string>& fields, CsvRowEnd end) {
    // After a refused header the remaining records are passed over, and table.rows does not count
    // them.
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
      // One text that is not a whole number decides for the whole column: ids "7" and "3" stay 7
      // and 3, but "7" and "x" become 1 and 2. A column without ids counts as whole and is not
      // marked as numbered.
      for (std::size_t i = 0; i < texts.size() && allWhole; ++i) allWhole = readWholeNumber(texts[i], whole[i]);
      table.numbered[key] = !allWhole;
      numbers[key].resize(texts.size());
      valid[key].resize(texts.size());
      for (std::size_t i = 0; i < texts.size(); ++i) {
        std::int64_t number = allWhole ? whole[i] : static_cast<std::int64_t>(i) + 1;
        valid[key][i] = allWhole ? (number >= MinWholeId && number <= MaxWholeId) : number <= MaxTextIds;
        // An id that cannot be written gets 0 as a filler; groupSeries looks at valid first and
        // skips the row, so the 0 never reaches a series.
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
    std::vector<std::size_t> goesBack;       // of each series, its note among goingBack plus one (0: none)
    std::vector<ImportNote> goingBack;
    std::int64_t timesKept = 0;
    std::int64_t timesMoved = 0;
    std::int64_t timesJoined = 0;
    long firstJoined = 0;
    for (const PendingRow& row : rows) {
      bool usable = true;
      std::uint64_t packed = 0;
      // Ends at the first unusable id, so a row gets at most one note from this loop.
      for (std::size_t key = 0; key < IdKeyCount && usable; ++key) {
        std::int32_t index = row.id[key];
        if (!valid[key][static_cast<std::size_t>(index)]) {
          // A joined key spans several fields: the note points at the first of them, while value
          // holds the whole joined text.
          ImportNote& refused = note(row.line, fieldOf[key] + 1,
                                     table.numbered[key] ? ImportCause::IdsExhausted : ImportCause::IdOutOfRange);
          refused.key = static_cast<int>(key);
          refused.value = ids[key].texts[static_cast<std::size_t>(index)];
          refused.limit = table.numbered[key] ? MaxTextIds : MaxWholeId;
          usable = false;
        }
        // Three ids of 16 bits make a 48-bit key. The cast to uint16_t keeps the sign of a
        // negative id from spilling into the others: 1, -1, 2 pack to 0x0001FFFF0002. Ids wider
        // than 16 bits would make different series share a key.
        packed = (packed << 16) | static_cast<std::uint16_t>(numbers[key][static_cast<std::size_t>(index)]);
      }
      if (!usable) continue;
      // The value offered is the index the new series is about to take in table.series, so it must
      // be read before the emplace_back below.
      auto [found, added] = seriesOf.try_emplace(packed, table.series.size());
      if (added) {
        ImportedSeries& series = table.series.emplace_back();
        for (std::size_t key = 0; key < IdKeyCount; ++key) {
          series.ids[key] = static_cast<std::int16_t>(numbers[key][static_cast<std::size_t>(row.id[key])]);
        }
        // tooLongNoted, lastRow and goesBack grow together with table.series, because
        // found->second indexes all four.
        tooLongNoted.push_back(false);
        lastRow.push_back(nullptr);
        goesBack.push_back(0);
      }
      ImportedSeries& series = table.series[found->second];
      // The first row beyond the limit gets the note and tooLongNoted silences the rest of that
      // series. The continue keeps surplus rows out of timesKept and lastRow, so they play no part
      // in the warnings.
      if (static_cast<std::int64_t>(series.times.size()) >= MaxRecordTimes) {
        if (!tooLongNoted[found->second]) {
          tooLongNoted[found->second] = true;
          ImportNote& refused = note(row.line, fieldOf[KeyTime] + 1, ImportCause::SeriesTooLong);
          refused.key = KeyTime;
          refused.count = MaxRecordTimes + 1;
          refused.limit = MaxRecordTimes;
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
      // Equal whole times count as joined only when the exact times differ: 10.2 and 10.4 both
      // rounded to 10 do, while 10 written twice owes nothing to rounding.
      if (before != nullptr && before->time == row.time &&
          !sameExactTime(before->time, before->rounding, row.time, row.rounding)) {
        if (timesJoined++ == 0) firstJoined = row.line;
      }
      // Compares with the time just before, not with the highest so far: 5, 3, 4, 2 goes back
      // twice, at 3 and at 2.
      if (before != nullptr && row.time < before->time) {
        std::size_t& noted = goesBack[found->second];
        if (noted == 0) {
          ImportNote& back = goingBack.emplace_back();
          back.line = row.line;
          back.column = static_cast<int>(fieldOf[KeyTime] + 1);
          back.columnName = header[fieldOf[KeyTime]];
          back.key = KeyTime;
          back.cause = ImportCause::TimesGoBack;
          back.timeBefore = before->time;
          back.timeAfter = row.time;
          for (std::size_t key = 0; key < IdKeyCount; ++key) {
            back.seriesIds[key] = ids[key].texts[static_cast<std::size_t>(row.id[key])];
          }
          // The size after the emplace is the note's position plus one, so the first note stores 1
          // and 0 still means none. An index stays good when goingBack grows, where a pointer
          // might not.
          noted = goingBack.size();
        }
        ++goingBack[noted - 1].count;
      }
      // The pointer stays valid because rows is not changed while this loop runs.
      lastRow[found->second] = &row;
    }
    const std::size_t timeColumn = fieldOf[KeyTime] + 1;
    // Asks for more than half without a division: 3 of 5 moved times warn (6 > 5), 2 of 4 do not,
    // and with no times kept 0 > 0 is false.
    if (2 * timesMoved > timesKept) {
      ImportNote& moved = warning(0, timeColumn, ImportCause::RoundingMovesTimes);
      moved.count = timesMoved;
      moved.limit = timesKept;
    }
    if (timesJoined > 0) {
      ImportNote& joined = warning(firstJoined, timeColumn, ImportCause::RoundingJoinsTimes);
      joined.count = timesJoined;
    }
    // Without the test for rows, a table that has only a header would be reported as filtered down
    // to nothing.
    if (table.rows > 0 && rowsFiltered == table.rows) warning(0, 0, ImportCause::NoRowKept).count = table.rows;
    // Held back until now so that these warnings follow the rounding ones; among themselves they
    // are ordered by where a series first goes back.
    table.warnings.insert(table.warnings.end(), goingBack.begin(), goingBack.end());
    table.rowsUsed = timesKept;
  }
};

}  // namespace

// Uses the same trimming and markers as leftOutAsMissing, so the answer here agrees with what
// --skip-missing leaves out.
bool isMissingValue(const std::string& field) { return missingMarker(trimmed(field)) >= 0; }

StatusCode importLongTable(const std::string& csvPath, const ImportSettings& settings, ImportedTable& table) {
  // The reader appends to table, so results of an earlier call must go first. When the read itself
  // fails, table may still hold notes from the rows before the failure.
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
  // Both steps index by field positions that only an accepted header supplies.
  if (reader.headerSeen && !reader.headerRefused) {
    reader.noteLeftOut();
    reader.groupSeries();
  }
  // groupSeries adds its notes after the whole read, so they have to be merged with the row notes
  // by line. The stable sort keeps notes of the same line in the order they were made.
  std::stable_sort(table.notes.begin(), table.notes.end(),
                   [](const ImportNote& a, const ImportNote& b) { return a.line < b.line; });
  // Warnings and left-out rows do not refuse the import; at this point table.notes alone decides.
  return table.notes.empty() ? StatusSuccess : StatusBadContent;
}
