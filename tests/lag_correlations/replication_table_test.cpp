/*
 * Checks the sort and the swap on single columns of a replication table. Each test fills a table
 * with known values, overwrites one column where it needs to, calls the function and reads the
 * column back. Whole columns are compared with std::sort, and columns with zeros of both signs
 * with a plain quicksort kept here as the reference. Checks on the other columns and on rows
 * outside the range show that nothing else moved.
 */
#include "lag_correlations/replication_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// A table whose other columns hold values that tell their row and column apart.
struct Filled {
  ReplicationTable table;
  // Row q of column c gets 1000 * c + q, so row 2 of column 3 holds 3002. Values stay distinct
  // across columns up to 1000 rows. The check is an EXPECT because GoogleTest's ASSERT can't be
  // used in a constructor.
  explicit Filled(int rows) {
    EXPECT_TRUE(obtainReplicationTable(table, rows));
    for (int q = 0; q < rows; ++q) {
      for (int c = 0; c < ReplicationColumns; ++c) replicationValue(table, q, c) = 1000.0f * c + q;
    }
  }
  ~Filled() { releaseReplicationTable(table); }
  std::vector<float> column(int c) {
    std::vector<float> values;
    for (int q = 0; q < table.rows; ++q) values.push_back(replicationValue(table, q, c));
    return values;
  }
};

struct SortCase {
  const char* name;
  std::function<float(int)> value;  // the value of row q before sorting
};

TEST(SortReplicationColumn, SortsWholeColumnsOf1000Rows) {
  // These orders are hard on a quicksort that takes its pivot from the end of the range. The
  // scattered case has 101 different values in 1000 rows, and the organ pipe climbs to 499 and
  // back down to 0, so each of its values occurs twice.
  const SortCase cases[] = {
      {"ascending", [](int q) { return -1.0f + q * 0.002f; }},
      {"descending", [](int q) { return 1.0f - q * 0.002f; }},
      {"all equal", [](int) { return 0.0f; }},
      {"two values", [](int q) { return q % 2 == 0 ? 0.25f : -0.25f; }},
      {"scattered with repeats", [](int q) { return static_cast<float>((q * 7919) % 101) / 100.0f - 0.5f; }},
      {"organ pipe", [](int q) { return static_cast<float>(q < 500 ? q : 999 - q); }},
  };
  const int column = 4;
  for (const SortCase& c : cases) {
    Filled filled(MaxReplications);
    for (int q = 0; q < MaxReplications; ++q) replicationValue(filled.table, q, column) = c.value(q);
    std::vector<float> expected = filled.column(column);
    std::sort(expected.begin(), expected.end());
    // Both row bounds are inclusive, hence the 1 taken off.
    sortReplicationColumn(filled.table, column, 0, MaxReplications - 1);
    EXPECT_EQ(filled.column(column), expected) << c.name;
    for (int other = 0; other < ReplicationColumns; ++other) {
      if (other == column) continue;
      for (int q = 0; q < MaxReplications; ++q) {
        ASSERT_EQ(replicationValue(filled.table, q, other), 1000.0f * other + q) << c.name << " column " << other;
      }
    }
  }
}

TEST(SortReplicationColumn, SortsOnlyTheGivenRows) {
  Filled filled(8);
  const float values[8] = {5, 4, 3, 2, 1, 0, -1, -2};
  for (int q = 0; q < 8; ++q) replicationValue(filled.table, q, 0) = values[q];
  sortReplicationColumn(filled.table, 0, 2, 5);
  EXPECT_EQ(filled.column(0), (std::vector<float>{5, 4, 0, 1, 2, 3, -1, -2}));
}

TEST(SortReplicationColumn, EmptyAndOneRowRangesStayAsTheyAre) {
  struct Range { int first, last; };
  // One row, then ranges whose last row lies before the first. A quicksort makes such ranges
  // itself when the pivot ends at an edge, so they must be left alone.
  for (Range range : {Range{3, 3}, Range{4, 3}, Range{5, 0}, Range{0, 0}}) {
    Filled filled(6);
    const float values[6] = {9, 7, 8, 1, 3, 2};
    for (int q = 0; q < 6; ++q) replicationValue(filled.table, q, 9) = values[q];
    sortReplicationColumn(filled.table, 9, range.first, range.last);
    EXPECT_EQ(filled.column(9), (std::vector<float>{9, 7, 8, 1, 3, 2})) << range.first << ".." << range.last;
  }
}

TEST(SwapReplicationValues, ExchangesOneColumnOnly) {
  Filled filled(3);
  swapReplicationValues(filled.table, 2, 0, 2);
  EXPECT_EQ(filled.column(2), (std::vector<float>{2002, 2001, 2000}));
  EXPECT_EQ(filled.column(1), (std::vector<float>{1000, 1001, 1002}));
  EXPECT_EQ(filled.column(3), (std::vector<float>{3000, 3001, 3002}));
}

// The quicksort as it runs on the table itself, row by row in the column: the moves that a
// sorted run of the column must repeat.
void sortInTable(ReplicationTable& table, int column, int first, int last) {
  while (first < last) {
    const float pivot = replicationValue(table, last, column);
    int i = first;
    int j = last;
    do {
      while (i < j && !(replicationValue(table, i, column) > pivot)) ++i;
      while (j > i && !(replicationValue(table, j, column) < pivot)) --j;
      if (i < j) swapReplicationValues(table, column, i, j);
    } while (i < j);
    swapReplicationValues(table, column, i, last);
    // Recursing into the smaller side and looping on the larger one keeps the stack shallow: each
    // nested call gets less than half of the rows, even for a sorted column.
    if (i - first < last - i) {
      sortInTable(table, column, first, i - 1);
      first = i + 1;
    } else {
      sortInTable(table, column, i + 1, last);
      last = i - 1;
    }
  }
}

// 0 and -0 compare equal, so only the moves decide where each ends, and the report prints them
// differently (0.0000 and -0.0000): the column must end bit for bit as the sort in the table
// leaves it, also for subranges.
TEST(SortReplicationColumn, ZerosOfBothSignsEndWhereTheSortInTheTableLeavesThem) {
  struct Range { int rows, first, last; };
  for (Range range : {Range{1000, 0, 999}, Range{37, 0, 36}, Range{50, 7, 41}, Range{2, 0, 1}}) {
    for (int pattern = 0; pattern < 4; ++pattern) {
      Filled sorted(range.rows);
      Filled reference(range.rows);
      for (int q = 0; q < range.rows; ++q) {
        // Codes 0 to 12 give many equal values: 0 to 3 and 10 become 0, 4 to 7 become -0, and the
        // other four become -0.5, -0.25, 0.25 and 0.5. The pattern shifts where the codes start.
        const int code = (q * 7919 + pattern * 31) % 13;
        const float value = code < 4 ? 0.0f : code < 8 ? -0.0f : static_cast<float>(code - 10) / 4.0f;
        replicationValue(sorted.table, q, 3) = value;
        replicationValue(reference.table, q, 3) = value;
      }
      sortReplicationColumn(sorted.table, 3, range.first, range.last);
      sortInTable(reference.table, 3, range.first, range.last);
      for (int q = 0; q < range.rows; ++q) {
        // Comparing as floats would accept 0 for -0, so the bits are compared. The loop covers all
        // rows, including those outside a range such as 7 to 41.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(replicationValue(sorted.table, q, 3)),
                  std::bit_cast<std::uint32_t>(replicationValue(reference.table, q, 3)))
            << "rows " << range.rows << " pattern " << pattern << " row " << q;
      }
    }
  }
}

}  // namespace
