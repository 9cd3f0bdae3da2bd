// ReplicationTable: the lag correlations of every shuffled copy of one record, one row per copy
// and one column per lag, with the column swap and the in-place ascending column sort.
#pragma once

#include <cstdint>

inline constexpr int ReplicationColumns = 10;  // lags 1 to 10; column j holds lag j + 1
inline constexpr int MaxReplications = 1000;

// rows rows of ReplicationColumns floats, stored row by row.
struct ReplicationTable {
  float* values = nullptr;
  int rows = 0;
};

// Obtains storage for rows rows (columns left unset); false when it cannot be obtained, and
// then the table stays empty. Requires: 1 <= rows <= MaxReplications.
bool obtainReplicationTable(ReplicationTable& table, int rows);
// Gives the storage back; safe on a table never obtained or already released.
void releaseReplicationTable(ReplicationTable& table);

// Requires: 0 <= row < table.rows and 0 <= column < ReplicationColumns.
inline float& replicationValue(ReplicationTable& table, int row, int column) {
  return table.values[row * ReplicationColumns + column];
}

// Exchanges the values of column in rows first and second. Requires: both rows in the table.
void swapReplicationValues(ReplicationTable& table, int column, int first, int second);

// Sorts column over rows first .. last into ascending order in place; other columns and rows
// keep their values, and first >= last leaves everything as it is. Quicksort on the last value,
// recursing only into the smaller side, so the depth stays below log2 of the rows.
// Requires: 0 <= first and last < table.rows whenever first < last.
void sortReplicationColumn(ReplicationTable& table, int column, int first, int last);
