#include "convert/interval_clusters.h"

namespace {

// |a - b| with the difference truncated toward zero to an integer before its absolute value is taken.
std::int64_t truncatedDistance(double a, double b) {
  const std::int64_t difference = static_cast<std::int64_t>(a - b);
  return difference < 0 ? -difference : difference;
}

std::int64_t clusterDistance(const IntervalCluster& first, const IntervalCluster& second) {
  return truncatedDistance(first.mean, second.mean);
}

void absorbCluster(IntervalCluster& into, IntervalCluster& from) {
  into.sum = into.sum + from.sum;
  into.size = into.size + from.size;
  into.mean = into.sum / into.size;
  from.active = false;
}

// Finds the first active partner j > i at the strictly smallest distance below the bound.
void findPartner(ClusterTable& table, int i, int m) {
  table.partner[i] = 0;
  table.partnerDistance[i] = ClusterSearchBound;
  for (int j = i + 1; j < m; ++j) {
    if (!table.clusters[j].active) continue;
    const std::int64_t distance = clusterDistance(table.clusters[i], table.clusters[j]);
    if (distance < table.partnerDistance[i]) {
      table.partner[i] = j;
      table.partnerDistance[i] = distance;
    }
  }
}

// After cluster `absorbed` went into `kept`, brings every row's partner up to date. Only rows whose
// partner was one of the two, and rows before `kept` (whose distance to it changed), can change.
void updatePartners(ClusterTable& table, int kept, int absorbed, int m) {
  for (int i = 1; i < m; ++i) {
    if (i == kept || !table.clusters[i].active) continue;
    if (table.partner[i] == kept || table.partner[i] == absorbed) {
      findPartner(table, i, m);
    } else if (i < kept) {
      const std::int64_t distance = clusterDistance(table.clusters[i], table.clusters[kept]);
      // Of equal distances the lower-numbered partner comes first in the pair order.
      if (distance < table.partnerDistance[i] ||
          (distance == table.partnerDistance[i] && table.partner[i] != 0 && kept < table.partner[i])) {
        table.partner[i] = kept;
        table.partnerDistance[i] = distance;
      }
    }
  }
  findPartner(table, kept, m);
}

// The closest pair in pair order (i ascending, then j): the first row holding the strictly
// smallest partner distance. Returns its row, or 0 when no pair lies below the search bound.
int closestPair(const ClusterTable& table, int m) {
  int best = 0;
  std::int64_t smallest = ClusterSearchBound;
  for (int i = 1; i < m; ++i) {
    if (table.clusters[i].active && table.partner[i] != 0 && table.partnerDistance[i] < smallest) {
      best = i;
      smallest = table.partnerDistance[i];
    }
  }
  return best;
}

}  // namespace

std::int64_t clusterBaseInterval(const double* base, int m, ClusterTable& table) {
  // Spread test over base[1 .. m-1].
  double sum = 0.0;
  double sumOfSquares = 0.0;
  for (int i = 1; i < m; ++i) {
    sum = sum + base[i];
    sumOfSquares = sumOfSquares + base[i] * base[i];
  }
  const double spread = sumOfSquares - sum * sum / static_cast<double>(m - 1);
  if (!(spread > 0.0)) return static_cast<std::int64_t>(base[1] / 2.0);

  IntervalCluster* clusters = table.clusters;
  for (int i = 1; i < m; ++i) clusters[i] = IntervalCluster{base[i], 1, base[i], true};
  int activeCount = m - 1;

  // Equal means first.
  for (int i = 1; i < m - 1; ++i) {
    if (!clusters[i].active) continue;
    for (int j = i + 1; j < m; ++j) {
      if (clusters[j].active && clusters[j].mean == clusters[i].mean) {
        absorbCluster(clusters[i], clusters[j]);
        --activeCount;
      }
    }
  }

  // Agglomeration: the closest pair merges while it lies less than ClusterMergeDistance apart.
  for (int i = 1; i < m; ++i) {
    if (clusters[i].active) findPartner(table, i, m);
  }
  for (;;) {
    if (activeCount < 2) return static_cast<std::int64_t>(clusters[1].mean / 2.0 + 0.5);
    const int first = closestPair(table, m);
    if (first == 0 || table.partnerDistance[first] >= ClusterMergeDistance) break;
    const int second = table.partner[first];
    absorbCluster(clusters[first], clusters[second]);
    --activeCount;
    updatePartners(table, first, second, m);
  }

  // Smallest step along the chain of groups in the order they first occur.
  double step = clusters[1].mean;
  double reference = clusters[1].mean;
  for (int k = 2; k < m; ++k) {
    if (!clusters[k].active) continue;
    const std::int64_t distance = truncatedDistance(clusters[k].mean, reference);
    if (static_cast<double>(distance) < step) {
      step = static_cast<double>(distance);
      reference = clusters[k].mean;
    }
  }
  return static_cast<std::int64_t>(step + 0.5);
}
