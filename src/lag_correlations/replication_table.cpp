#include "lag_correlations/replication_table.h"

#include <new>
#include <utility>

template <typename Value>
bool obtainReplicationTable(ReplicationTableOf<Value>& table, int rows, int columns) {
  const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
  table.values = new (std::nothrow) Value[count];
  table.scratch = table.values != nullptr ? new (std::nothrow) Value[static_cast<std::size_t>(rows)] : nullptr;
  if (table.scratch == nullptr) {
    delete[] table.values;
    table.values = nullptr;
  }
  table.rows = table.values != nullptr ? rows : 0;
  table.columns = columns;
  return table.values != nullptr;
}

template <typename Value>
void releaseReplicationTable(ReplicationTableOf<Value>& table) {
  delete[] table.values;
  delete[] table.scratch;
  table.values = nullptr;
  table.scratch = nullptr;
  table.rows = 0;
}

template <typename Value>
void swapReplicationValues(ReplicationTableOf<Value>& table, int column, int first, int second) {
  Value& a = replicationValue(table, first, column);
  Value& b = replicationValue(table, second, column);
  const Value kept = a;
  a = b;
  b = kept;
}

namespace {

// Puts the value of row last in its final place and returns that row: the rows before it hold
// values not above it, the rows after it values not below it. The scans test "not above" and
// "not below" rather than "at most" and "at least": the same moves for numbers, and a NaN can
// never stop both scans at once, so the loop always ends. a[q] is the value of row q.
template <typename Value>
int partitionValues(Value* a, int first, int last) {
  const Value pivot = a[last];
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
template <typename Value>
void sortValues(Value* a, int first, int last) {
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

// The column is sorted as one run of values in the table's scratch column, and put back: the
// moves are those the sort would make in the table itself, so equal values that differ in their
// bits (0 and -0) end where they would have ended there.
template <typename Value>
void sortReplicationColumn(ReplicationTableOf<Value>& table, int column, int first, int last) {
  if (first >= last) return;
  Value* values = table.scratch;
  const int count = last - first + 1;
  for (int q = 0; q < count; ++q) values[q] = replicationValue(table, first + q, column);
  sortValues(values, 0, count - 1);
  for (int q = 0; q < count; ++q) replicationValue(table, first + q, column) = values[q];
}

template bool obtainReplicationTable(ReplicationTableOf<float>&, int, int);
template bool obtainReplicationTable(ReplicationTableOf<double>&, int, int);
template void releaseReplicationTable(ReplicationTableOf<float>&);
template void releaseReplicationTable(ReplicationTableOf<double>&);
template void swapReplicationValues(ReplicationTableOf<float>&, int, int, int);
template void swapReplicationValues(ReplicationTableOf<double>&, int, int, int);
template void sortReplicationColumn(ReplicationTableOf<float>&, int, int, int);
template void sortReplicationColumn(ReplicationTableOf<double>&, int, int, int);
