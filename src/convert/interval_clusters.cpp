#include "convert/interval_clusters.h"

#include <algorithm>

namespace {

// |a - b| with the difference truncated toward zero to an integer before its absolute value is taken.
std::int64_t truncatedDistance(double a, double b) {
  const std::int64_t difference = static_cast<std::int64_t>(a - b);
  return difference < 0 ? -difference : difference;
}

// Merges the cluster listed at `absorbed` into the one listed at `kept` (kept < absorbed) and
// takes it off the list; the entries after it move up by one.
void absorbCluster(ClusterTable& table, int kept, int absorbed) {
  IntervalCluster& into = table.clusters[table.number[kept]];
  IntervalCluster& from = table.clusters[table.number[absorbed]];
  into.sum = into.sum + from.sum;
  into.size = into.size + from.size;
  into.mean = into.sum / into.size;
  from.active = false;
  table.mean[kept] = into.mean;
  const int count = table.activeCount;
  std::copy(table.number.begin() + absorbed + 1, table.number.begin() + count, table.number.begin() + absorbed);
  std::copy(table.mean.begin() + absorbed + 1, table.mean.begin() + count, table.mean.begin() + absorbed);
  std::copy(table.partner.begin() + absorbed + 1, table.partner.begin() + count, table.partner.begin() + absorbed);
  std::copy(table.partnerDistance.begin() + absorbed + 1, table.partnerDistance.begin() + count, table.partnerDistance.begin() + absorbed);
  table.activeCount = count - 1;
}

// Finds, for the entry at `row`, the first later entry at the strictly smallest distance below
// the bound.
void findPartner(ClusterTable& table, int row) {
  const double mean = table.mean[row];
  int partner = 0;
  std::int64_t smallest = ClusterSearchBound;
  for (int later = row + 1; later < table.activeCount; ++later) {
    const std::int64_t distance = truncatedDistance(mean, table.mean[later]);
    if (distance < smallest) {
      smallest = distance;
      partner = table.number[later];
    }
  }
  table.partner[row] = partner;
  table.partnerDistance[row] = smallest;
}

// After cluster number `absorbed` went into the entry at `kept`, brings every partner up to date.
// Entries after `kept` see only the loss of `absorbed`; entries before it also see the new mean of
// `kept`, which stays or becomes their partner when it is at least as close as the old one (every
// other candidate was at least that far, and of equal ones `kept` comes first in pair order).
void updatePartners(ClusterTable& table, int kept, int absorbed) {
  const int keptNumber = table.number[kept];
  const double keptMean = table.mean[kept];
  for (int row = 0; row < kept; ++row) {
    const std::int64_t distance = truncatedDistance(table.mean[row], keptMean);
    const int partner = table.partner[row];
    if (partner == keptNumber || partner == absorbed) {
      if (distance <= table.partnerDistance[row]) {
        table.partner[row] = keptNumber;
        table.partnerDistance[row] = distance;
      } else {
        findPartner(table, row);
      }
    } else if (distance < table.partnerDistance[row] ||
               (distance == table.partnerDistance[row] && partner != 0 && keptNumber < partner)) {
      table.partner[row] = keptNumber;
      table.partnerDistance[row] = distance;
    }
  }
  findPartner(table, kept);
  for (int row = kept + 1; row < table.activeCount && table.number[row] < absorbed; ++row) {
    if (table.partner[row] == absorbed) findPartner(table, row);
  }
}

// The closest pair in pair order (i ascending, then j): the first entry holding the strictly
// smallest partner distance. Returns its position, or -1 when no pair lies below the bound.
int closestPair(const ClusterTable& table) {
  // The smallest distance first, in four independent runs, then the first row that holds it.
  const std::int64_t* distance = table.partnerDistance.data();
  const int count = table.activeCount;
  std::int64_t smallest[4] = {ClusterSearchBound, ClusterSearchBound, ClusterSearchBound, ClusterSearchBound};
  int row = 0;
  for (; row + 4 <= count; row += 4) {
    for (int lane = 0; lane < 4; ++lane) smallest[lane] = std::min(smallest[lane], distance[row + lane]);
  }
  for (; row < count; ++row) smallest[0] = std::min(smallest[0], distance[row]);
  const std::int64_t least = std::min(std::min(smallest[0], smallest[1]), std::min(smallest[2], smallest[3]));
  if (least >= ClusterSearchBound) return -1;
  for (row = 0; distance[row] != least; ++row) {
  }
  return row;
}

// Leaves one active cluster per distinct value of base[1 .. m-1], numbered by its first
// occurrence, holding all base intervals of that value, and lists them in order of number.
void groupEqualValues(const double* base, int m, ClusterTable& table) {
  std::vector<int>& order = table.partner;  // working room until the partners are found
  for (int i = 1; i < m; ++i) order[i - 1] = i;
  std::sort(order.begin(), order.begin() + (m - 1),
            [base](int a, int b) { return base[a] < base[b] || (base[a] == base[b] && a < b); });
  for (int i = 1; i < m; ++i) table.clusters[i].active = false;
  for (int place = 0; place < m - 1;) {
    const int first = order[place];
    int end = place + 1;
    while (end < m - 1 && base[order[end]] == base[first]) ++end;
    const int size = end - place;
    table.clusters[first] = IntervalCluster{base[first] * size, size, base[first], true};
    place = end;
  }
  table.activeCount = 0;
  for (int i = 1; i < m; ++i) {
    if (!table.clusters[i].active) continue;
    table.number[table.activeCount] = i;
    table.mean[table.activeCount] = table.clusters[i].mean;
    ++table.activeCount;
  }
  for (int row = 0; row < table.activeCount; ++row) {
    table.partner[row] = 0;
    table.partnerDistance[row] = ClusterSearchBound;
  }
}

}  // namespace

void sizeClusterTable(ClusterTable& table, int capacity) {
  const std::size_t size = capacity < 1 ? 1 : static_cast<std::size_t>(capacity);
  table.clusters.assign(size, IntervalCluster{});
  table.number.assign(size, 0);
  table.mean.assign(size, 0.0);
  table.partner.assign(size, 0);
  table.partnerDistance.assign(size, 0);
}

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

  // Equal means first: every cluster joins the first one of its value. The values are whole
  // numbers held exactly, so the sums the merges add up one by one are exactly value * size and
  // the mean stays the value. The values are put in order (ties by number) to find the groups.
  groupEqualValues(base, m, table);

  // Agglomeration: the closest pair merges while it lies less than ClusterMergeDistance apart.
  for (int row = 0; row < table.activeCount; ++row) findPartner(table, row);
  for (;;) {
    if (table.activeCount < 2) return static_cast<std::int64_t>(table.clusters[1].mean / 2.0 + 0.5);
    const int first = closestPair(table);
    if (first < 0 || table.partnerDistance[first] >= ClusterMergeDistance) break;
    const int absorbed = table.partner[first];
    const int* found = std::lower_bound(table.number.data() + first + 1, table.number.data() + table.activeCount, absorbed);
    absorbCluster(table, first, static_cast<int>(found - table.number.data()));
    updatePartners(table, first, absorbed);
  }

  // Smallest step along the chain of groups in the order they first occur.
  double step = table.mean[0];
  double reference = table.mean[0];
  for (int row = 1; row < table.activeCount; ++row) {
    const std::int64_t distance = truncatedDistance(table.mean[row], reference);
    if (static_cast<double>(distance) < step) {
      step = static_cast<double>(distance);
      reference = table.mean[row];
    }
  }
  return static_cast<std::int64_t>(step + 0.5);
}
