#include "permutation/replication_table.h"

#include <new>

bool obtainReplicationTable(ReplicationTable& table, int rows) {
  table.values = new (std::nothrow) float[static_cast<unsigned>(rows) * ReplicationColumns];
  table.rows = table.values != nullptr ? rows : 0;
  return table.values != nullptr;
}

void releaseReplicationTable(ReplicationTable& table) {
  delete[] table.values;
  table.values = nullptr;
  table.rows = 0;
}

void swapReplicationValues(ReplicationTable& table, int column, int first, int second) {
  float& a = replicationValue(table, first, column);
  float& b = replicationValue(table, second, column);
  const float kept = a;
  a = b;
  b = kept;
}

namespace {

// Puts the value of row last in its final place and returns that row: the rows before it hold
// values not above it, the rows after it values not below it. The scans test "not above" and
// "not below" rather than "at most" and "at least": the same moves for numbers, and a NaN can
// never stop both scans at once, so the loop always ends.
int partitionColumn(ReplicationTable& table, int column, int first, int last) {
  const float pivot = replicationValue(table, last, column);
  int i = first;
  int j = last;
  do {
    while (i < j && !(replicationValue(table, i, column) > pivot)) ++i;
    while (j > i && !(replicationValue(table, j, column) < pivot)) --j;
    if (i < j) swapReplicationValues(table, column, i, j);
  } while (i < j);
  swapReplicationValues(table, column, i, last);
  return i;
}

}  // namespace

void sortReplicationColumn(ReplicationTable& table, int column, int first, int last) {
  while (first < last) {
    const int place = partitionColumn(table, column, first, last);
    if (place - first < last - place) {
      sortReplicationColumn(table, column, first, place - 1);
      first = place + 1;
    } else {
      sortReplicationColumn(table, column, place + 1, last);
      last = place - 1;
    }
  }
}
