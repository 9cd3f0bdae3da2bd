// Base interval by clustering: groups the base intervals after the first by value, closest groups
// first while group means lie less than 100 apart, and returns the smallest step in a chain of groups.
#pragma once

#include <cstdint>
#include <vector>

// Clusters whose distance is below this are merged.
inline constexpr std::int64_t ClusterMergeDistance = 100;

// One group of base intervals; its number is the position of its first base interval.
struct IntervalCluster {
  double sum = 0.0;
  int size = 0;
  double mean = 0.0;
  bool active = false;
};

// Working storage of the clustering, sized once per run for the longest series. clusters[] is
// numbered 1 .. m-1 like the base intervals it groups. The active clusters also sit in slots in
// ascending order of mean (a merged cluster's mean lies between the two it came from, so the
// order holds with little moving), linked past the slots of absorbed clusters. Each slot keeps
// the first pair, in pair order, that its cluster forms with the clusters after it in that order
// at the distance of the next one, when that distance is below ClusterMergeDistance; the closest
// pair of all is the least of these, found through the least of each block of slots.
struct ClusterTable {
  std::vector<IntervalCluster> clusters;
  int activeCount = 0;
  int slotCount = 0;
  std::vector<int> slotNumber;          // the cluster in each slot
  std::vector<double> slotMean;         // its mean
  std::vector<int> nextSlot;            // the next slot in use (slotCount: none)
  std::vector<int> previousSlot;        // the one before (-1: none)
  std::vector<int> slotOfNumber;        // the slot of each active cluster
  std::vector<std::uint64_t> pairKey;   // distance, first number, second number; NoPair: none
  std::vector<std::uint64_t> blockLeast;
  struct ValueAt {
    double value = 0.0;
    int number = 0;
  };
  std::vector<ValueAt> order;           // working room for grouping values and for a merge
  std::vector<std::int64_t> packed;     // working room for sorting whole values
};

// Gives every array of table room for `capacity` clusters.
void sizeClusterTable(ClusterTable& table, int capacity);

// The base interval of base[0 .. m-1] (base[0] takes no part): half of base[1] truncated when the
// values base[1 .. m-1] do not spread, half the mean rounded up when they form one group, otherwise
// the smallest step between group means plus 0.5, truncated. Leaves the groups in table.clusters.
// Requires: 2 <= m <= the table's capacity, m < 2^20.
std::int64_t clusterBaseInterval(const double* base, int m, ClusterTable& table);
