#include "permutation/replication_table.h"

#include <new>
#include <utility>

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
// never stop both scans at once, so the loop always ends. a[q] is the value of row q.
int partitionValues(float* a, int first, int last) {
  const float pivot = a[last];
  int i = first;
  int j = last;
  do {
    while (i < j && !(a[i] > pivot)) ++i;
    while (j > i && !(a[j] < pivot)) --j;
    if (i < j) std::swap(a[i], a[j]);
  } while (i < j);
  std::swap(a[i], a[last]);
  return i;
}

// Quicksort on the last value, recursing only into the smaller side.
void sortValues(float* a, int first, int last) {
  while (first < last) {
    const int place = partitionValues(a, first, last);
    if (place - first < last - place) {
      sortValues(a, first, place - 1);
      first = place + 1;
    } else {
      sortValues(a, place + 1, last);
      last = place - 1;
    }
  }
}

}  // namespace

// The column is sorted as one run of floats, and put back: the moves are those the sort would
// make in the table itself, so equal values that differ in their bits (0 and -0) end where they
// would have ended there.
void sortReplicationColumn(ReplicationTable& table, int column, int first, int last) {
  if (first >= last) return;
  float values[MaxReplications];
  const int count = last - first + 1;
  for (int q = 0; q < count; ++q) values[q] = replicationValue(table, first + q, column);
  sortValues(values, 0, count - 1);
  for (int q = 0; q < count; ++q) replicationValue(table, first + q, column) = values[q];
}
