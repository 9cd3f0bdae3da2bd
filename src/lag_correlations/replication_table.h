// ReplicationTable: the lag correlations of every shuffled copy of one record, one row per copy
// and one column per lag, with the column swap and the in-place ascending column sort.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int ReplicationColumns = 10;  // lags 1 to 10; column j holds lag j + 1
inline constexpr int MaxReplications = 1000;   // the classic run's most
inline constexpr int MaxGivenReplications = 32767;  // the most a run may ask for and have

// rows rows of `columns` values, stored row by row; scratch holds one column while it is sorted.
// The classic table has 32-bit floats and ten columns; a run in double precision, or one that
// tests lags above 10, has a table of its own kind and width.
template <typename Value>
struct ReplicationTableOf {
  Value* values = nullptr;
  Value* scratch = nullptr;
  int rows = 0;
  int columns = ReplicationColumns;
};
using ReplicationTable = ReplicationTableOf<float>;
using ReplicationTableDouble = ReplicationTableOf<double>;

// The bytes a table of rows rows and `columns` columns obtains (its scratch column included).
template <typename Value>
constexpr long long replicationTableBytes(int rows, int columns) {
  return static_cast<long long>(rows) * (columns + 1) * static_cast<long long>(sizeof(Value));
}

// Obtains storage for rows rows of `columns` columns (values left unset); false when it cannot be
// obtained, and then the table stays empty. Requires: 1 <= rows <= MaxGivenReplications and
// 1 <= columns.
template <typename Value>
bool obtainReplicationTable(ReplicationTableOf<Value>& table, int rows, int columns = ReplicationColumns);
// Gives the storage back; safe on a table never obtained or already released.
template <typename Value>
void releaseReplicationTable(ReplicationTableOf<Value>& table);

// Requires: 0 <= row < table.rows and 0 <= column < table.columns.
template <typename Value>
inline Value& replicationValue(ReplicationTableOf<Value>& table, int row, int column) {
  return table.values[static_cast<std::size_t>(row) * static_cast<std::size_t>(table.columns) +
                      static_cast<std::size_t>(column)];
}

// Exchanges the values of column in rows first and second. Requires: both rows in the table.
template <typename Value>
void swapReplicationValues(ReplicationTableOf<Value>& table, int column, int first, int second);

// Sorts column over rows first .. last into ascending order in place; other columns and rows
// keep their values, and first >= last leaves everything as it is. Quicksort on the last value,
// recursing only into the smaller side, so the depth stays below log2 of the rows.
// Requires: 0 <= first and last < table.rows whenever first < last.
template <typename Value>
void sortReplicationColumn(ReplicationTableOf<Value>& table, int column, int first, int last);
