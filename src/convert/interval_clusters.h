// Base interval by clustering: groups the base intervals after the first by value, closest groups
// first while group means lie less than 100 apart, and returns the smallest step in a chain of groups.
#pragma once

#include <cstdint>
#include <vector>

// Clusters whose distance is below this are merged.
inline constexpr std::int64_t ClusterMergeDistance = 100;
// The smallest distance of each pair scan starts here; a pair this far apart is never merged.
inline constexpr std::int64_t ClusterSearchBound = 30000;

// One group of base intervals; its number is the position of its first base interval.
struct IntervalCluster {
  double sum = 0.0;
  int size = 0;
  double mean = 0.0;
  bool active = false;
};

// Working storage of the clustering, sized once per run for the longest series. clusters[] is numbered 1 .. m-1 like the base
// intervals it groups; the active clusters are also listed in ascending order of number, with
// their means and nearest partners beside them, so that every scan runs over contiguous arrays.
// partner is the number of the first active cluster after it at the smallest distance below
// ClusterSearchBound (0: none; its distance is then ClusterSearchBound).
struct ClusterTable {
  std::vector<IntervalCluster> clusters;
  int activeCount = 0;
  std::vector<int> number;
  std::vector<double> mean;
  std::vector<int> partner;
  std::vector<std::int64_t> partnerDistance;
};

// Gives every array of table room for `capacity` clusters.
void sizeClusterTable(ClusterTable& table, int capacity);

// The base interval of base[0 .. m-1] (base[0] takes no part): half of base[1] truncated when the
// values base[1 .. m-1] do not spread, half the mean rounded up when they form one group, otherwise
// the smallest step between group means plus 0.5, truncated. Requires: 2 <= m <= the table's capacity.
std::int64_t clusterBaseInterval(const double* base, int m, ClusterTable& table);
